#include "home/net/MessageNet.h"

#include "network/net/JsonRules.h"

MessageNet::ModuleStatusInfo parseModuleStatusInfo(const QJsonObject &object)
{
    MessageNet::ModuleStatusInfo info;
    info.module = JsonRules::text(object, QStringLiteral("module"));
    info.moduleId = JsonRules::text(object, QStringLiteral("moduleId"));
    info.msg = JsonRules::text(object, QStringLiteral("msg"));
    info.status = JsonRules::integer(object, QStringLiteral("status"));
    return info;
}
