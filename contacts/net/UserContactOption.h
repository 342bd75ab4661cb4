#pragma once

#include "contacts/net/UserContactNet.h"
#include "network/net/NetworkOption.h"

// The client of the address book ("userContactsController"). Searches take
// an optional userData that travels with the request; while the answering
// signal runs, replyUserData() returns it, so a field can drop the answer to
// an older keystroke.
class UserContactOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(UserContactOption)

public:
    explicit UserContactOption(QObject *parent);

    // The userData of the reply being handled; empty outside a signal.

    void getUserContactsList(const QString &allUserId, const QString &category, const QString &groupId,
                             const QString &keyword, const QString &userData = QString());
    void getUserContactsByLetter(const QString &allUserId, const QString &keyword,
                                 const QString &userData = QString());
    void addContacts(const QString &allUserId, const UserContactNet::AddContacts &contact);

signals:
    void signalGetUserContactsList(QVector<UserContactNet::ContactListItem> reply);
    void signalGetUserContactsByLetter(QVector<UserContactNet::AddContacts> reply);
    void signalAddContacts(bool result, UserContactNet::AddContactsReplyBean reply);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActGetUserContactsList = 500,
        ActGetUserContactsByLetter = 501,
        ActAddContacts = 506,
    };
};
