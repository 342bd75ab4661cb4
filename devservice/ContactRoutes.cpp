#include "ContactRoutes.h"

#include "DevService.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString Contacts = QStringLiteral("contacts");
const QString Users = QStringLiteral("users");
const QString Controller = QStringLiteral("userContactsController");

QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

Reply array(const QJsonArray &list)
{
    return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QJsonArray splitText(const QString &joined)
{
    QJsonArray list;
    for (const QString &part : joined.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(part);
    return list;
}

// The user's contacts whose name, phone or unit holds the keyword.
QVector<QJsonObject> contactsOf(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString keyword = request.field(QStringLiteral("keyword"));
    QVector<QJsonObject> found;
    for (const QJsonObject &contact : service.store().table(Contacts)) {
        if (userId.isEmpty() || text(contact, QStringLiteral("allUserId")) != userId)
            continue;
        const bool matches = keyword.isEmpty() || text(contact, QStringLiteral("name")).contains(keyword) ||
                             text(contact, QStringLiteral("phone")).contains(keyword) ||
                             text(contact, QStringLiteral("unitName")).contains(keyword);
        if (matches)
            found.append(contact);
    }
    return found;
}

QJsonObject listItem(const QJsonObject &contact)
{
    QJsonObject item;
    for (const char *key : {"id", "name", "letter", "phone", "email", "address", "unitName"})
        item.insert(QLatin1String(key), text(contact, QLatin1String(key)));
    item.insert(QStringLiteral("caseNum"), contact.value(QStringLiteral("caseNum")).toInt());
    item.insert(QStringLiteral("grade"), contact.value(QStringLiteral("grade")).toInt());
    return item;
}

// The stored form: several phones and e-mails, the unit and its people.
QJsonObject fullContact(const QJsonObject &contact)
{
    QJsonObject item;
    for (const char *key : {"id", "name", "address", "note", "category", "groupId"})
        item.insert(QLatin1String(key), text(contact, QLatin1String(key)));
    item.insert(QStringLiteral("unit"), text(contact, QStringLiteral("unitName")));
    item.insert(QStringLiteral("phone"), splitText(text(contact, QStringLiteral("phone"))));
    item.insert(QStringLiteral("email"), splitText(text(contact, QStringLiteral("email"))));
    item.insert(QStringLiteral("unitContacts"), contact.value(QStringLiteral("unitContacts")).toArray());
    return item;
}

QString nextContactId(DevService &service)
{
    int next = 3001;
    for (const QJsonObject &row : service.store().table(Contacts))
        next = std::max(next, text(row, QStringLiteral("id")).mid(2).toInt() + 1);
    return QStringLiteral("ct") + QString::number(next);
}

Reply addContacts(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString name = request.field(QStringLiteral("name"));
    if (!service.store().find(Users, QStringLiteral("allUserId"), userId) || name.isEmpty())
        return DevService::json({{QStringLiteral("result"), false}});

    const QString contactsId = request.field(QStringLiteral("contactsId"));
    QJsonObject *stored = service.store().findIf(Contacts, [&](const QJsonObject &row) {
        return !contactsId.isEmpty() && text(row, QStringLiteral("id")) == contactsId &&
               text(row, QStringLiteral("allUserId")) == userId;
    });
    if (!contactsId.isEmpty() && !stored)
        return DevService::json({{QStringLiteral("result"), false}});

    QJsonObject contact = stored ? *stored : QJsonObject();
    if (!stored) {
        contact.insert(QStringLiteral("id"), nextContactId(service));
        contact.insert(QStringLiteral("allUserId"), userId);
        contact.insert(QStringLiteral("caseNum"), 0);
        contact.insert(QStringLiteral("grade"), 0);
    }
    for (const char *key : {"name", "address", "note", "category", "groupId"})
        contact.insert(QLatin1String(key), request.field(QLatin1String(key)));
    contact.insert(QStringLiteral("letter"), name.left(1).toUpper());
    contact.insert(QStringLiteral("unitName"), request.field(QStringLiteral("unit")));
    contact.insert(QStringLiteral("phone"),
                   request.fields(QStringLiteral("phoneList")).join(QLatin1Char(',')));
    contact.insert(QStringLiteral("email"),
                   request.fields(QStringLiteral("emailList")).join(QLatin1Char(',')));
    contact.insert(QStringLiteral("unitContacts"),
                   QJsonDocument::fromJson(request.field(QStringLiteral("unitContacts")).toUtf8()).array());
    if (stored)
        *stored = contact;
    else
        service.store().table(Contacts).append(contact);
    return DevService::json(
        {{QStringLiteral("result"), true},
         {QStringLiteral("bean"), QJsonObject{{QStringLiteral("id"), text(contact, QStringLiteral("id"))}}}});
}

} // namespace

void ContactRoutes::install(DevService &service)
{
    DevService *dev = &service;
    service.route(Controller, QStringLiteral("getUserContactsList"), [dev](const Request &request) {
        QJsonArray list;
        for (const QJsonObject &contact : contactsOf(*dev, request))
            list.append(listItem(contact));
        return array(list);
    });
    service.route(Controller, QStringLiteral("getUserContactsByLetter"), [dev](const Request &request) {
        QJsonArray list;
        for (const QJsonObject &contact : contactsOf(*dev, request))
            list.append(fullContact(contact));
        return array(list);
    });
    service.route(Controller, QStringLiteral("addContacts"),
                  [dev](const Request &request) { return addContacts(*dev, request); });
}
