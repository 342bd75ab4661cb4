/*
 * Finds the folders for downloads; the three user folders read the realname from Global at every
 * call, so a path follows whoever is logged in then.
 */
#include "common/SelvardFolders.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "network/net/UserNet.h"

QString getHeadImageDir()
{
    return cacheDir(DIR_HEAD_IMAGE);
}

QString getOtherFileDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_OTHER_FILE);
}

QString getSelvardDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_SELVARD);
}

QString getContractDir()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_SELVARD + QStringLiteral("contract/"));
}
