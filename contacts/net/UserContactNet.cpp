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

} // namespace UserContactNet
