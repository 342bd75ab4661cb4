/*
 * Builds the chat's folder paths from the file setting and the user's realname.
 */
#include "im/ChatFolders.h"

#include "common/Constants.h"
#include "common/Global.h"

QString chatFileRootDir()
{
    return fileDirSetting() + QLatin1Char('/');
}

QString chatSendDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_CHAT_SEND);
}
