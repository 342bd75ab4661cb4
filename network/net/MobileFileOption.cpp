/*
 * Asks for a file's MD5 and turns the answer into signals. The file id goes out both as a form
 * field and as userData, which handleReply gets back with the body.
 */
#include "network/net/MobileFileOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"

#include <QDebug>
#include <QJsonParseError>

MobileFileOption::MobileFileOption(QObject *parent) : NetworkOption(parent) {}

void MobileFileOption::getFileMd5(const QString &allUserId, const QString &allFileId)
{
    // The asked id travels as userData, so that even an unreadable answer
    // can be matched to its question.
    post(QStringLiteral("mobileFileController"), QStringLiteral("getFileMd5"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("allFileId"), allFileId}}, ActGetFileMd5,
         allFileId);
}

void MobileFileOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    QJsonParseError error;
    const QJsonObject reply = JsonRules::parseObject(body, &error);
    // Only logged: parsing then gives an empty object, both texts below read empty, and the
    // missing id leads to the second signal.
    if (error.error != QJsonParseError::NoError)
        qCDebug(lcNet) << "Json error ::: " << error.errorString();
    if (actionId != ActGetFileMd5)
        return;
    const QString allFileId = JsonRules::text(reply, QStringLiteral("allFileId"));
    emit signalFileMD5Info(allFileId, JsonRules::text(reply, QStringLiteral("result")));
    // Sent in addition to signalFileMD5Info, and after it.
    if (allFileId.isEmpty())
        emit signalFileMD5Unreadable(userData);
}
