#include "contacts/net/UserContactNet.h"

#include "network/net/JsonRules.h"

namespace UserContactNet {

ContactListItem readContactListItem(const QJsonObject &object)
{
    ContactListItem item;
    item.id = JsonRules::text(object, QStringLiteral("id"));
    item.name = JsonRules::text(object, QStringLiteral("name"));
    item.letter = JsonRules::text(object, QStringLiteral("letter"));
    item.phone = JsonRules::text(object, QStringLiteral("phone"));
    item.email = JsonRules::text(object, QStringLiteral("email"));
    item.address = JsonRules::text(object, QStringLiteral("address"));
    item.unitName = JsonRules::text(object, QStringLiteral("unitName"));
    item.caseNum = JsonRules::integer(object, QStringLiteral("caseNum"));
    item.grade = JsonRules::integer(object, QStringLiteral("grade"));
    return item;
}

void readContactListItems(const QJsonArray &array, QVector<ContactListItem> &list)
{
    JsonRules::readList(array, list, readContactListItem);
}

namespace {

UnitContact readUnitContact(const QJsonObject &object)
{
    UnitContact contact;
    contact.name = JsonRules::text(object, QStringLiteral("name"));
    contact.phone = JsonRules::text(object, QStringLiteral("phone"));
    contact.email = JsonRules::text(object, QStringLiteral("email"));
    return contact;
}

QStringList texts(const QJsonObject &object, const QString &key)
{
    const QVector<QString> list = JsonRules::textList(object, key);
    return QStringList(list.cbegin(), list.cend());
}

} // namespace

AddContacts readAddContacts(const QJsonObject &object)
{
    AddContacts contact;
    contact.id = JsonRules::text(object, QStringLiteral("id"));
    contact.name = JsonRules::text(object, QStringLiteral("name"));
    contact.address = JsonRules::text(object, QStringLiteral("address"));
    contact.note = JsonRules::text(object, QStringLiteral("note"));
    contact.category = JsonRules::text(object, QStringLiteral("category"));
    contact.groupId = JsonRules::text(object, QStringLiteral("groupId"));
    contact.unit = JsonRules::text(object, QStringLiteral("unit"));
    contact.phone = texts(object, QStringLiteral("phone"));
    contact.email = texts(object, QStringLiteral("email"));
    JsonRules::readList(JsonRules::array(object, QStringLiteral("unitContacts")), contact.unitContacts,
                        readUnitContact);
    return contact;
}

void readAddContactsList(const QJsonArray &array, QVector<AddContacts> &list)
{
    JsonRules::readList(array, list, readAddContacts);
}

} // namespace UserContactNet
