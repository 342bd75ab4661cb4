#include "advisory/net/AdvisoryUnitOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/LogMask.h"

#include <QJsonArray>

AdvisoryUnitOption::AdvisoryUnitOption(QObject *parent) : NetworkOption(parent) {}

void AdvisoryUnitOption::getAdvisoryunitMemberList(const QString &advisoryUnitId)
{
    post(QStringLiteral("advisoryUnitController"), QStringLiteral("getAdvisoryunitMemberList"),
         {{QStringLiteral("advisoryUnitId"), advisoryUnitId}}, ActGetAdvisoryunitMemberList);
}

void AdvisoryUnitOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const JsonRules::Document reply = JsonRules::parseDocument(body);
    switch (actionId) {
    case ActGetAdvisoryunitMemberList:
        qCDebug(lcNet).noquote() << "lsit---->" << LogMask::body(body);
        if (reply.object.value(QStringLiteral("list")).isArray()) {
            QVector<AdvisoryUnitNet::AdvisoryUnitMember> members;
            AdvisoryUnitNet::parseAdvisoryUnitMemberList(
                JsonRules::array(reply.object, QStringLiteral("list")), members);
            emit signalGetAdvisoryunitMemberList(members);
        }
        break;
    default:
        break;
    }
}
