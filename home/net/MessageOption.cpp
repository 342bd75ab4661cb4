#include "home/net/MessageOption.h"

#include "network/net/JsonRules.h"

MessageOption::MessageOption(QObject *parent) : NetworkOption(parent) {}

void MessageOption::getModuleStatus(const QString &allUserId, const QString &moduleId, const QString &module)
{
    post(QStringLiteral("msgController"), QStringLiteral("getModuleStatus"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("moduleId"), moduleId},
          {QStringLiteral("module"), module}},
         ActGetModuleStatus);
}

void MessageOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const QJsonObject root = JsonRules::parseObject(body);
    switch (actionId) {
    case ActGetModuleStatus:
        emit signalGetModuleStatus(isResultTrue(root),
                                   parseModuleStatusInfo(JsonRules::object(root, QStringLiteral("data"))));
        break;
    default:
        break;
    }
}
