#include "common/Constants.h"

#include "common/LogCategories.h"
#include "common/SafePath.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSettings>

namespace {

// root + word, cleaned, when it stays at or below root; "" otherwise. The
// folder is created when missing. The result ends with "/" so that callers
// can append a file name.
QString buildFolder(const QString &root, const QString &word)
{
    const QString cleanRoot = QDir::cleanPath(root);
    const QString path = QDir::cleanPath(cleanRoot + QLatin1Char('/') + word);
    if (path != cleanRoot && !SafePath::isInside(cleanRoot, path))
        return QString();
    if (!QDir().mkpath(path))
        qCWarning(lcApp) << "cannot create folder" << path;
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

QString defaultFileDir()
{
    return QDir::homePath() + QStringLiteral("/TorvaleData/");
}

QString fileDirSetting()
{
    const QString dir = QSettings().value(KEY_FILE_DIR, defaultFileDir()).toString();
    return dir.isEmpty() ? defaultFileDir() : dir;
}

QString cacheDir(const QString &word)
{
    return buildFolder(QCoreApplication::applicationDirPath() + DIR_TEMP_DATA, word);
}

QString userDataDir(const QString &realname, const QString &word)
{
    if (realname.isEmpty())
        return QString();
    const QString userRoot = SafePath::joinInside(fileDirSetting(), realname);
    if (userRoot.isEmpty())
        return QString();
    return buildFolder(userRoot, word);
}
