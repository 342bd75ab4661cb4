#include "network/net/DownloadTarget.h"

#include "common/Constants.h"
#include "common/SafePath.h"

#include <QDir>
#include <QStringList>

namespace {

// The parts before the name, each reduced to a safe name ("" and "." dropped),
// then the name: the last part, or everything from the first "..".
QStringList safeParts(const QStringList &parts)
{
    const int up = parts.indexOf(QStringLiteral(".."));
    const int nameStart = up < 0 ? parts.size() - 1 : up;
    QStringList safe;
    for (int i = 0; i < nameStart; ++i) {
        if (!parts.at(i).isEmpty() && parts.at(i) != QLatin1String("."))
            safe.append(SafePath::safeFileName(parts.at(i)));
    }
    safe.append(SafePath::safeFileName(parts.mid(nameStart).join(QLatin1Char('/'))));
    return safe;
}

// base + every part of relative made safe, "" when it would leave base.
QString joinedBelow(const QString &base, const QString &relative)
{
    const QString joined = safeParts(relative.split(QLatin1Char('/'))).join(QLatin1Char('/'));
    return SafePath::isInside(base, base + QLatin1Char('/') + joined) ? joined : QString();
}

} // namespace

namespace DownloadTarget {

QString folder()
{
    return QDir::cleanPath(fileDirSetting());
}

bool isInsideFolder(const QString &path)
{
    return SafePath::isInside(folder(), path);
}

} // namespace DownloadTarget

QString safeDownloadTarget(const QString &localPath)
{
    if (localPath.isEmpty())
        return QString();
    if (QDir::isRelativePath(localPath)) {
        const QString joined = joinedBelow(QDir::currentPath(), localPath);
        return joined == localPath ? localPath : joined;
    }
    const QString root = DownloadTarget::folder();
    if (root != QLatin1String("/") && localPath.startsWith(root + QLatin1Char('/'))) {
        const QString joined = joinedBelow(root, localPath.mid(root.size() + 1));
        if (joined.isEmpty())
            return QString();
        const QString target = root + QLatin1Char('/') + joined;
        return target == localPath ? localPath : target;
    }
    // A folder the caller chose: only the name is made safe.
    const QStringList parts = localPath.split(QLatin1Char('/'));
    const int up = parts.indexOf(QStringLiteral(".."));
    const int nameStart = up < 0 ? parts.size() - 1 : up;
    const QString name = parts.mid(nameStart).join(QLatin1Char('/'));
    if (up < 0 && SafePath::safeFileName(name) == name)
        return localPath;
    const QString folder = parts.mid(0, nameStart).join(QLatin1Char('/'));
    return SafePath::joinInside(folder.isEmpty() ? QStringLiteral("/") : folder, name);
}
