#include "team/net/TeamOption.h"

#include "network/net/JsonRules.h"

TeamOption::TeamOption(QObject *parent) : NetworkOption(parent)
{
    qRegisterMetaType<TeamNet::LocalOfficeLawyer>("TeamNet::LocalOfficeLawyer");
}

void TeamOption::getLocalOfficeLawyerList(const QString &allUserId, const QString &keyword,
                                          const QString &isFriend)
{
    post(QStringLiteral("allUserController"), QStringLiteral("getLocalOfficeLawyerList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("friend"), isFriend}},
         ActGetLocalOfficeLawyerList);
}

void TeamOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    if (actionId == ActGetLocalOfficeLawyerList)
        emit signalGetLocalOfficeLawyerList(TeamNet::readLocalOfficeLawyer(JsonRules::parseObject(body)));
}
