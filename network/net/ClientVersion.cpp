// The one definition of the installed version, from the build configuration.
// It sits alone in this file so that a test can build it against another
// configuration.
#include "network/net/UserNetDefine.h"

#include "ServerSettingConfig.h"

const QString UserNet::CLIENT_VERSION = QStringLiteral(TORVALE_VERSION);
