/*
 * Turns the JSON answer of the version check into a VersionInfo, which FileNetOption::handleReply
 * sends on with signalVersion.
 */
#include "network/net/FileNetDefine.h"

#include "network/net/JsonRules.h"

namespace FileNetDefine {

VersionInfo parseVersionInfo(const QJsonObject &reply)
{
    VersionInfo info;
    info.result = JsonRules::text(reply, QStringLiteral("result"));
    // The verdict stands at the top level of the reply, the release fields one level down in bean,
    // so the two must be read from different objects.
    const QJsonObject bean = JsonRules::object(reply, QStringLiteral("bean"));
    info.clientType = JsonRules::text(bean, QStringLiteral("clientType"));
    info.content = JsonRules::text(bean, QStringLiteral("content"));
    info.details = JsonRules::text(bean, QStringLiteral("details"));
    info.title = JsonRules::text(bean, QStringLiteral("title"));
    info.version = JsonRules::text(bean, QStringLiteral("version"));
    info.url = JsonRules::text(bean, QStringLiteral("url"));
    info.updateUrl = JsonRules::text(bean, QStringLiteral("updateUrl"));
    return info;
}

} // namespace FileNetDefine
