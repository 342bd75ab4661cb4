/*
 * Builds the folder path step by step and gives up with an empty string at the first step that
 * fails, so a path that is returned exists and ends in a slash.
 */
#include "case/DocInfoDir.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/SafePath.h"

#include <QDir>

QString getDocInfoDir(const QString &caseFolder)
{
    const QString caseRoot = userDataDir(Global::instance()->userInfo().realname, DIR_CASE_FILE);
    if (caseRoot.isEmpty())
        return QString();
    const QString caseDir = SafePath::joinInside(caseRoot, caseFolder);
    if (caseDir.isEmpty())
        return QString();
    const QString path = caseDir + QStringLiteral("/docInfo/");
    if (!QDir().mkpath(path))
        return QString();
    return path;
}
