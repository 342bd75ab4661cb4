/*
 * Declares the address-book client: request methods that return at once, and the signals that
 * later bring their answers. Each request has an action number in the private enum, which
 * handleReply() uses to choose the reader and the signal. A new request therefore needs a method,
 * a number, a case and a signal that agree with each other.
 */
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

    // This search, the one by letter and getContactsDetail() are the requests that accept
    // userData; the others give a receiver nothing to tell two answers of the same kind apart.
    void getUserContactsList(const QString &allUserId, const QString &category, const QString &groupId,
                             const QString &keyword, const QString &userData = QString());
    void getUserContactsByLetter(const QString &allUserId, const QString &keyword,
                                 const QString &userData = QString());
    void getContactsDetail(const QString &category, const QString &contactsId,
                           const QString &userData = QString());
    void editContacts(const QString &allUserId, const QString &id, const QString &name,
                      const QString &category, const QString &groupId, int grade, const QString &sex,
                      const QVector<ContactDetailItem> &details);
    void groupList(const QString &allUserId);
    void addContacts(const QString &allUserId, const UserContactNet::AddContacts &contact);
    void addGroup(const QString &allUserId, const QString &name);
    // contactsIds may be empty, in which case only contactsId is sent.
    void deleteContacts(const QString &allUserId, const QString &contactsId,
                        const QVector<QString> &contactsIds);
    void updateGroup(const QString &allUserId, const QString &groupId, const QString &name);
    void deleteContactGroup(const QString &allUserId, const QString &groupId);
    void addContactsRelation(const QString &allUserId, const QStringList &contactsIds,
                             const QString &relation);
    void getContactLawCaseList(const QString &contactId, const QString &keyword);
    void updateContactGroupId(const QString &allUserId, const QString &contactsId, const QString &groupId);

signals:
    void signalGetUserContactsList(QVector<UserContactNet::ContactListItem> reply);
    void signalGetUserContactsByLetter(QVector<UserContactNet::AddContacts> reply);
    void signalGroupList(QVector<UserContactNet::ContactGroup> reply);
    // The reply is meaningful only when result is true.
    void signalAddContacts(bool result, UserContactNet::AddContactsReplyBean reply);
    void signalAddGroup(UserContactNet::ContactGroup reply);
    // True only if the body was exactly the word true; the same holds for the two signals below.
    void signalDeleteContacts(bool reply);
    void signalUpdateGroup(bool reply);
    void signalDeleteContactGroup(bool);
    void signalAddContactsRelationReply(bool reply);
    void signalEditContacts(bool reply);
    void signalGetContactsDetail(UserContactNet::ContactsDetail reply);
    void signalGetContactLawCaseList(QVector<UserContactNet::ContactsCase> reply);
    void signalUpdateContactGroupId(bool reply);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    // The numbers tie a posted request to its case in handleReply(). They must stay distinct
    // within the enum; gaps such as 502 and 507 do no harm.
    enum Action
    {
        ActGetUserContactsList = 500,
        ActGetUserContactsByLetter = 501,
        ActGetContactsDetail = 503,
        ActEditContacts = 504,
        ActGroupList = 505,
        ActAddContacts = 506,
        ActAddGroup = 508,
        ActDeleteContacts = 509,
        ActUpdateGroup = 510,
        ActDeleteContactGroup = 511,
        ActAddContactsRelation = 512,
        ActGetContactLawCaseList = 513,
        ActUpdateContactGroupId = 514,
    };
};
