#pragma once

#include "network/net/NetworkOption.h"
#include "team/net/TeamNet.h"

// The client of the office's lawyer directory ("allUserController") used by
// the lawyer pickers.
class TeamOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(TeamOption)

public:
    explicit TeamOption(QObject *parent);

    void getLocalOfficeLawyerList(const QString &allUserId, const QString &keyword, const QString &isFriend);

signals:
    void signalGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetLocalOfficeLawyerList = 17,
    };
};
