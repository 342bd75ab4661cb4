#include "common/SafePath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Used when nothing usable is left of a name.
const QString kFallbackName = QStringLiteral("file");

// Most Linux file systems allow at most 255 bytes per name.
constexpr int kMaxNameBytes = 255;

// Shortens the stem (never the suffix) until the UTF-8 form fits.
QString fitNameLength(const QString &name)
{
    if (name.toUtf8().size() <= kMaxNameBytes)
        return name;
    const QString suffix = QFileInfo(name).suffix();
    // A "suffix" as long as a whole name is no real extension: cut the name itself.
    const QString tail = (suffix.isEmpty() || suffix.size() > 16) ? QString() : QLatin1Char('.') + suffix;
    QString stem = name.left(name.size() - tail.size());
    while (!stem.isEmpty() && (stem + tail).toUtf8().size() > kMaxNameBytes) {
        stem.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!stem.isEmpty() && stem.at(stem.size() - 1).isHighSurrogate())
            stem.chop(1);
    }
    return stem + tail;
}

} // namespace

namespace SafePath {

QString safeFileName(const QString &name)
{
    // Names from Windows peers may carry backslashes as separators.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    static const QRegularExpression controls(QStringLiteral("[\\x{0000}-\\x{001F}\\x{007F}-\\x{009F}]"));
    QString base = name.section(separators, -1);
    base.remove(controls);
    base = base.trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return kFallbackName;
    return fitNameLength(base);
}

bool isInside(const QString &dir, const QString &path)
{
    if (dir.isEmpty() || path.isEmpty())
        return false;
    const QString root = QDir::cleanPath(dir);
    const QString cleaned = QDir::cleanPath(path);
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return cleaned.startsWith(prefix) && cleaned.size() > prefix.size();
}

QString joinInside(const QString &dir, const QString &name)
{
    if (dir.isEmpty())
        return QString();
    const QString joined = QDir::cleanPath(dir + QLatin1Char('/') + safeFileName(name));
    return isInside(dir, joined) ? joined : QString();
}

} // namespace SafePath
