#include "common/SafePath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Used when nothing usable is left of a name.
const QString kFallbackName = QStringLiteral("file");

// Most Linux file systems allow at most 255 bytes per name.
constexpr int kMaxNameBytes = 255;

// The longest ending, in characters with its dot, that a numbered name keeps whole.
constexpr int kLongestNumberedEnding = 32;

bool isControl(QChar c)
{
    const ushort u = c.unicode();
    // C0 and C1 controls, and the bidirectional overrides that could make a
    // name show another extension than the one it has.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

// Makes the text valid UTF-16 without control characters. This runs before
// anything else looks at the name: a lone surrogate makes text matching
// (regular expressions, encoders) fail silently, which would let separators
// and control characters through the later steps.
QString plainText(const QString &name)
{
    QString text;
    text.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            text.append(c);
            text.append(name.at(++i));
        } else if (c.isSurrogate()) {
            text.append(QChar(QChar::ReplacementCharacter));
        } else if (!isControl(c)) {
            text.append(c);
        }
    }
    return text;
}

// Blanks and dots at the end of a name are dropped by some file systems and
// hide the real end of the name from the user.
QString withoutTrailingBlanksAndDots(QString name)
{
    while (!name.isEmpty() && (name.back().isSpace() || name.back() == QLatin1Char('.')))
        name.chop(1);
    return name;
}

// Drops whole characters from the end of text, never half of a surrogate pair.
void chopLastCharacter(QString &text)
{
    text.chop(1);
    if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate())
        text.chop(1);
}

// Shortens the stem (never the suffix) until the UTF-8 form fits.
QString fitNameLength(const QString &name)
{
    if (name.toUtf8().size() <= kMaxNameBytes)
        return name;
    const QString suffix = QFileInfo(name).suffix();
    // A "suffix" as long as a whole name is no real extension: cut the name itself.
    const QString tail = (suffix.isEmpty() || suffix.size() > 16) ? QString() : QLatin1Char('.') + suffix;
    QString stem = name.left(name.size() - tail.size());
    while (!stem.isEmpty() && (stem + tail).toUtf8().size() > kMaxNameBytes)
        chopLastCharacter(stem);
    // The cut may have ended the stem in a blank or a dot.
    stem = withoutTrailingBlanksAndDots(stem);
    return stem.isEmpty() ? QString() : stem + tail;
}

} // namespace

namespace SafePath {

QString safeFileName(const QString &name)
{
    QString base = plainText(name);
    // Names from Windows peers may carry backslashes as separators.
    const int separator = qMax(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    base = withoutTrailingBlanksAndDots(base.mid(separator + 1).trimmed());
    if (base.isEmpty())
        return kFallbackName;
    base = fitNameLength(base);
    return base.isEmpty() ? kFallbackName : base;
}

QString numberedName(const QString &name, int number)
{
    const QString safe = safeFileName(name);
    if (number <= 0)
        return safe;
    const QString mark = QStringLiteral("(%1)").arg(number);
    // The whole ending, unless it is too long to be one ("v1.2 minutes of the
    // hearing.docx"): then the last ending alone, as long as it is short.
    int dot = safe.indexOf(QLatin1Char('.'));
    if (dot >= 0 && safe.size() - dot > kLongestNumberedEnding) {
        dot = safe.lastIndexOf(QLatin1Char('.'));
        if (safe.size() - dot > kLongestNumberedEnding)
            dot = -1;
    }
    QString stem = dot < 0 ? safe : safe.left(dot);
    const QString ending = dot < 0 ? QString() : safe.mid(dot);
    while (!stem.isEmpty() && (stem + mark + ending).toUtf8().size() > kMaxNameBytes)
        chopLastCharacter(stem);
    return stem + mark + ending;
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
