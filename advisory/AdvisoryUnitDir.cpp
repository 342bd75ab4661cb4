/*
 * Builds the attachment folder path from the signed-in user's realname.
 */
#include "advisory/AdvisoryUnitDir.h"

#include "common/Constants.h"
#include "common/Global.h"

QString getAdvisoryUnitDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_ADVISORY_UNIT);
}
