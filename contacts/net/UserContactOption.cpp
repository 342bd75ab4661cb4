#include "contacts/net/UserContactOption.h"

#include "network/net/JsonRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kContactsController = QStringLiteral("userContactsController");

QString unitContactsText(const QVector<UserContactNet::UnitContact> &contacts)
{
    QJsonArray array;
    for (const UserContactNet::UnitContact &contact : contacts)
        array.append(QJsonObject{{QStringLiteral("name"), contact.name},
                                 {QStringLiteral("phone"), contact.phone},
                                 {QStringLiteral("email"), contact.email}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

UserContactOption::UserContactOption(QObject *parent) : NetworkOption(parent) {}

void UserContactOption::getUserContactsList(const QString &allUserId, const QString &category,
                                            const QString &groupId, const QString &keyword,
                                            const QString &userData)
{
    post(kContactsController, QStringLiteral("getUserContactsList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("category"), category},
          {QStringLiteral("groupId"), groupId}},
         ActGetUserContactsList, userData);
}

void UserContactOption::getUserContactsByLetter(const QString &allUserId, const QString &keyword,
                                                const QString &userData)
{
    post(kContactsController, QStringLiteral("getUserContactsByLetter"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("keyword"), keyword}},
         ActGetUserContactsByLetter, userData);
}

void UserContactOption::addContacts(const QString &allUserId, const UserContactNet::AddContacts &contact)
{
    QUrlQuery form = dispatcherForm(kContactsController, QStringLiteral("addContacts"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("address"), contact.address);
    addField(form, QStringLiteral("note"), contact.note);
    addField(form, QStringLiteral("category"), contact.category);
    addField(form, QStringLiteral("name"), contact.name);
    addField(form, QStringLiteral("groupId"), contact.groupId);
    addField(form, QStringLiteral("contactsId"), contact.id);
    addField(form, QStringLiteral("unit"), contact.unit);
    addField(form, QStringLiteral("unitContacts"), unitContactsText(contact.unitContacts));
    for (const QString &phone : contact.phone)
        addField(form, QStringLiteral("phoneList"), phone);
    for (const QString &email : contact.email)
        addField(form, QStringLiteral("emailList"), email);
    postRequest(form, ActAddContacts);
}

void UserContactOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    const JsonRules::Document document = JsonRules::parseDocument(body);
    switch (actionId) {
    case ActGetUserContactsList: {
        QVector<UserContactNet::ContactListItem> list;
        UserContactNet::readContactListItems(document.array, list);
        emit signalGetUserContactsList(list);
        break;
    }
    case ActGetUserContactsByLetter: {
        QVector<UserContactNet::AddContacts> list;
        UserContactNet::readAddContactsList(document.array, list);
        emit signalGetUserContactsByLetter(list);
        break;
    }
    case ActAddContacts: {
        UserContactNet::AddContactsReplyBean bean;
        bean.id =
            JsonRules::text(JsonRules::object(document.object, QStringLiteral("bean")), QStringLiteral("id"));
        emit signalAddContacts(JsonRules::flag(document.object, QStringLiteral("result")), bean);
        break;
    }
    default:
        break;
    }
}
