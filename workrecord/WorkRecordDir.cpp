/*
 * Builds the path anew on each call, so it follows a change of user.
 */
#include "workrecord/WorkRecordDir.h"

#include "common/Constants.h"
#include "common/Global.h"

QString getWorkRecordDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_WORK_RECORD);
}
