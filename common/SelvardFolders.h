#pragma once

#include <QString>

// The shared avatar cache: program folder + "/TempData/headImage/", created
// when missing.
QString getHeadImageDir();

// The logged-in user's folder for miscellaneous files ("fileDir" + "/" +
// realname + "/otherFile/"), created when missing; "" without a realname.
QString getOtherFileDir();
