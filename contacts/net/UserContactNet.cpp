/*
 * Turns JSON about contacts into plain structs. A function that returns a struct reads one object
 * key by key through JsonRules, and one that takes a list by reference fills it from an array. The
 * readers nest: a group reads its members, a member reads its unit contacts, and a contact's
 * detail reads its bean and three lists. No state is kept between calls, so their order does not
 * matter. The key strings have to match the JSON exactly, including case, as in groupId beside
 * groupname.
 */
#include "contacts/net/UserContactNet.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"

#include <QDebug>

namespace UserContactNet {

// The short form of a contact, with phone and email as single texts; readAddContacts reads the
// same two keys as lists.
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

// JsonRules::textList gives a QVector<QString>, while the fields to fill are QStringLists. The
// iterator pair copies the texts over in order, duplicates included.
QStringList texts(const QJsonObject &object, const QString &key)
{
    const QVector<QString> list = JsonRules::textList(object, key);
    return QStringList(list.cbegin(), list.cend());
}

} // namespace

// The full form of a contact, used on its own and for the members of a group. Its phone and email
// are lists, so this reader cannot stand in for readContactListItem, which expects one text under
// each of those keys.
AddContacts readAddContacts(const QJsonObject &object)
{
    AddContacts contact;
    contact.phone = texts(object, QStringLiteral("phone"));
    contact.email = texts(object, QStringLiteral("email"));
    contact.address = JsonRules::text(object, QStringLiteral("address"));
    contact.note = JsonRules::text(object, QStringLiteral("note"));
    contact.category = JsonRules::text(object, QStringLiteral("category"));
    contact.name = JsonRules::text(object, QStringLiteral("name"));
    contact.groupId = JsonRules::text(object, QStringLiteral("groupId"));
    // Fills the new contact's own list directly. The nested objects go through readUnitContact,
    // which takes a name, a phone and an email, each a single text.
    readUnitContacts(JsonRules::array(object, QStringLiteral("unitContacts")), contact.unitContacts);
    contact.letter = JsonRules::text(object, QStringLiteral("letter"));
    contact.id = JsonRules::text(object, QStringLiteral("id"));
    contact.groupname = JsonRules::text(object, QStringLiteral("groupname"));
    contact.positionname = JsonRules::text(object, QStringLiteral("positionname"));
    contact.rolename = JsonRules::text(object, QStringLiteral("rolename"));
    contact.unit = JsonRules::text(object, QStringLiteral("unit"));
    contact.myRole = JsonRules::text(object, QStringLiteral("myRole"));
    return contact;
}

void readAddContactsList(const QJsonArray &array, QVector<AddContacts> &list)
{
    JsonRules::readList(array, list, readAddContacts);
}

void readUnitContacts(const QJsonArray &array, QVector<UnitContact> &list)
{
    JsonRules::readList(array, list, readUnitContact);
}

// Carries the category, which ContactListItem lacks, but no phone, email or address, so it cannot
// replace a list item without losing those.
AddContactsReplyBean readAddContactsReplyBean(const QJsonObject &object)
{
    AddContactsReplyBean bean;
    bean.caseNum = JsonRules::integer(object, QStringLiteral("caseNum"));
    bean.category = JsonRules::text(object, QStringLiteral("category"));
    bean.grade = JsonRules::integer(object, QStringLiteral("grade"));
    bean.id = JsonRules::text(object, QStringLiteral("id"));
    bean.letter = JsonRules::text(object, QStringLiteral("letter"));
    bean.name = JsonRules::text(object, QStringLiteral("name"));
    return bean;
}

ContactGroup readContactGroup(const QJsonObject &object)
{
    ContactGroup group;
    group.groupId = JsonRules::text(object, QStringLiteral("groupId"));
    group.name = JsonRules::text(object, QStringLiteral("name"));
    // Read as text, unlike caseNum and grade elsewhere, so code that wants to calculate with it
    // has to convert it first.
    group.num = JsonRules::text(object, QStringLiteral("num"));
    readAddContactsList(JsonRules::array(object, QStringLiteral("members")), group.members);
    return group;
}

void readContactGroupList(const QJsonArray &array, QVector<ContactGroup> &list)
{
    JsonRules::readList(array, list, readContactGroup);
}

ContactsDetailBean readContactsDetailBean(const QJsonObject &object)
{
    qCDebug(lcNet) << "jsonObj--------->" << object;
    ContactsDetailBean bean;
    bean.id = JsonRules::text(object, QStringLiteral("id"));
    bean.name = JsonRules::text(object, QStringLiteral("name"));
    bean.caseNum = JsonRules::integer(object, QStringLiteral("caseNum"));
    bean.category = JsonRules::text(object, QStringLiteral("category"));
    bean.grade = JsonRules::integer(object, QStringLiteral("grade"));
    bean.sex = JsonRules::text(object, QStringLiteral("sex"));
    return bean;
}

// Appends to the list without clearing it, so a list used twice keeps its earlier entries.
// Elements that are not objects are passed over and leave no gap: an object, a number, null and
// another object give two entries, in their original order.
void readContactDetailItems(const QJsonArray &array, QVector<ContactDetailItem> &list)
{
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        // The braces fill the struct by position, so the order here must follow the order of its
        // fields. The values are all texts, and a swapped pair would still compile.
        list.append({JsonRules::text(object, QStringLiteral("type")),
                     JsonRules::text(object, QStringLiteral("name")),
                     JsonRules::text(object, QStringLiteral("typeName"))});
    }
}

// Works like readContactDetailItems, appending and passing over elements that are not objects, but
// takes just the type and its display text, again by position.
void readContactDetailTypes(const QJsonArray &array, QVector<ContactDetailType> &list)
{
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        list.append({JsonRules::text(object, QStringLiteral("type")),
                     JsonRules::text(object, QStringLiteral("typeName"))});
    }
}

ContactsDetail readContactsDetail(const QJsonObject &object)
{
    ContactsDetail detail;
    // A missing key, null or another kind of value is not an object, so the bean then keeps its
    // default values and readContactsDetailBean is not called. The three lists below are read
    // either way.
    if (object.value(QStringLiteral("bean")).isObject())
        detail.bean = readContactsDetailBean(JsonRules::object(object, QStringLiteral("bean")));
    readContactDetailItems(JsonRules::array(object, QStringLiteral("detailList")), detail.detailList);
    // Both type lists have the same element form and share one reader; they stay in separate
    // fields, so their entries are not mixed.
    readContactDetailTypes(JsonRules::array(object, QStringLiteral("typeList1")), detail.typeList1);
    readContactDetailTypes(JsonRules::array(object, QStringLiteral("typeList2")), detail.typeList2);
    return detail;
}

void readContactsCaseList(const QJsonArray &array, QVector<ContactsCase> &list)
{
    // The reader is written in place because a case needs just two texts. They too are matched by
    // position: the case's id first, then its name.
    JsonRules::readList(array, list, [](const QJsonObject &object) {
        return ContactsCase{JsonRules::text(object, QStringLiteral("lawCaseId")),
                            JsonRules::text(object, QStringLiteral("name"))};
    });
}

} // namespace UserContactNet
