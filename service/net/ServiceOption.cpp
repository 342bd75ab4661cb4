#include "service/net/ServiceOption.h"

#include "common/Global.h"
#include "network/net/JsonRules.h"

#include <QUrlQuery>

ServiceOption::ServiceOption(QObject *parent) : NetworkOption(parent) {}

void ServiceOption::checkLawyerLicense(const QVector<QString> &delFileIds, const QVector<QString> &filePaths,
                                       const QString &lawyerLicense)
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    QUrlQuery form =
        dispatcherForm(QStringLiteral("allUserController"), QStringLiteral("checkLawyerLicense"));
    addField(form, QStringLiteral("lawyerLicense"), lawyerLicense);
    addField(form, QStringLiteral("allUserId"), user.allUserId);
    addField(form, QStringLiteral("password"), user.password);
    addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(delFileIds));
    uploadFiles(form, ActCheckLawyerLicense, filePaths, false);
}

void ServiceOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const QJsonObject reply = JsonRules::parseObject(body);
    switch (actionId) {
    case ActCheckLawyerLicense:
        emit signalCheckLawyerLicense(JsonRules::text(reply, QStringLiteral("result")),
                                      JsonRules::text(reply, QStringLiteral("msg")));
        break;
    default:
        break;
    }
}
