/*
 * Builds and creates the local folders of a case. The three case folders share caseDataDir, which
 * gives up with an empty string at the first step that fails, so callers must check the result
 * before adding a file name.
 */
#include "common/CaseFolders.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/SafePath.h"

#include <QDir>
#include <QStringList>

namespace {

QString caseDataDir(const QString &caseFolder, const QString &tail)
{
    const QString caseRoot = userDataDir(Global::instance()->userInfo().realname, DIR_CASE_FILE);
    if (caseRoot.isEmpty())
        return QString();
    const QString caseDir = SafePath::joinInside(caseRoot, caseFolder);
    if (caseDir.isEmpty())
        return QString();
    // The tail starts and ends with a slash, so a file name can be appended directly.
    const QString path = caseDir + tail;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(path))
        return QString();
    return path;
}

} // namespace

QString getDocInfoDir(const QString &caseFolder)
{
    return caseDataDir(caseFolder, QStringLiteral("/docInfo/"));
}

QString getDossierDir(const QString &caseFolder)
{
    return caseDataDir(caseFolder, QStringLiteral("/dossier/"));
}

QString getManualDir(const QString &caseFolder)
{
    return caseDataDir(caseFolder, QStringLiteral("/manual/"));
}

QString getTempDataDir()
{
    return cacheDir(QString());
}

QString joinLawyerNames(const QVector<Network::LawyerInfo> &lawyers)
{
    QStringList names;
    for (const Network::LawyerInfo &lawyer : lawyers)
        names << lawyer.realname;
    return names.join(QLatin1Char(','));
}
