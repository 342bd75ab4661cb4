/*
 * Posts one form without fields of its own and turns the reply into a RegisterData record sent out
 * by signal; the shared list reader fills its lawyer list.
 */
#include "network/net/RegisterDataOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QDebug>
#include <QJsonParseError>

RegisterDataOption::RegisterDataOption(QObject *parent) : NetworkOption(parent) {}

void RegisterDataOption::getRegisterData()
{
    post(QStringLiteral("allUserController"), QStringLiteral("getRegisterData"), {}, ActGetRegisterData);
}

void RegisterDataOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    Q_UNUSED(userData)
    QJsonParseError error;
    const QJsonObject root = JsonRules::parseObject(body, &error);
    // A parse error is logged but does not end the handling: the signal still goes out, so a
    // receiver waiting for it gets an answer.
    if (error.error != QJsonParseError::NoError)
        qCDebug(lcNet) << "Json error ::: " << error.errorString();
    if (actionId != ActGetRegisterData)
        return;
    RegisterNet::RegisterData data;
    data.totalNum = JsonRules::integer(root, QStringLiteral("totalNum"));
    parseLawyerInfoList(JsonRules::array(root, QStringLiteral("list")), data.list);
    emit signalGetRegisterData(data);
}
