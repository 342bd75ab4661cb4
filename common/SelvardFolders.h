#pragma once

#include <QString>

// The shared avatar cache: program folder + "/TempData/headImage/", created
// when missing.
QString getHeadImageDir();

// The logged-in user's folder for miscellaneous files ("fileDir" + "/" +
// realname + "/otherFile/"), created when missing; "" without a realname.
QString getOtherFileDir();

// The logged-in user's folder for the process files of an order's stage links
// ("fileDir" + "/" + realname + "/selvard/"), created when missing; "" without
// a realname, and then nothing is downloaded into it.
QString getSelvardDir();

// The logged-in user's folder for an order's result files, client files and
// samples ("fileDir" + "/" + realname + "/selvard/contract/"), created when
// missing; "" without a realname, and then nothing is downloaded into it.
QString getContractDir();
