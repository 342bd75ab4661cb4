/*
 * Answers the contact requests of the development service: listing and searching a user's
 * contacts, saving and deleting them, filing them in groups, relating them to each other and
 * finding the cases they are party to. install binds each action to a handler, and the handlers
 * share one state, the rows of the service's store. Handlers that change rows finish their checks
 * before the first write, so a refused request leaves the store as it was. Two forms save into the
 * same contact rows: addContacts writes phones and e-mails as flat text, while editContacts writes
 * typed details and derives the flat text from them, so lists and searches read the same fields
 * for both.
 */
#include "ContactRoutes.h"

#include "DevService.h"

#include <QCollator>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
namespace contactRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// These names are the store tables used here, except Controller, which is the route prefix. Users,
// DetailTypes, Principals and Cases are read here but never written.
const QString Contacts = QStringLiteral("contacts");
const QString Users = QStringLiteral("users");
const QString Controller = QStringLiteral("userContactsController");
const QString Groups = QStringLiteral("contactGroups");
const QString DetailTypes = QStringLiteral("contactDetailTypes");
const QString Relations = QStringLiteral("contactRelations");
const QString Principals = QStringLiteral("lawCasePrincipals");
const QString Cases = QStringLiteral("lawCases");
// Contacts filed in no group are listed under this group.
const QString NoGroup = QStringLiteral("none");
// The shown name of the group above. It has no row of its own: groupList adds it by hand, and
// addGroup refuses it as a name so that a user can't get two groups that look alike.
const QString NoGroupName = QStringLiteral("未分组");
// letterOf gives this letter and contactsOf sorts by it, so both must use the same value.
const QString OtherLetter = QStringLiteral("#");

// Reads a field as text whatever its JSON type: the number 5 gives "5", and a missing or null
// field gives an empty string. Comparisons of ids therefore work for stored numbers as well as for
// stored text.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Answers with a bare JSON array at the top level, where DevService::json is given an object.
Reply array(const QJsonArray &list)
{
    return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// The reverse of the comma join used when contacts are saved. Empty parts are dropped, so "a,,b"
// gives two entries and an empty text gives an empty array, not an array with one empty entry.
QJsonArray splitText(const QString &joined)
{
    QJsonArray list;
    for (const QString &part : joined.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(part);
    return list;
}

// A contact stored without a category counts as "I". Filters and replies go through this default,
// so such a contact is listed and shown in the same way.
QString categoryOf(const QJsonObject &contact)
{
    const QString category = text(contact, QStringLiteral("category"));
    return category.isEmpty() ? QStringLiteral("I") : category;
}

// Turns a missing or empty group into the "none" id. Both spellings occur in stored rows, since
// addContacts saves the group field as sent, so group comparisons must use this and not the raw
// field.
QString groupOf(const QJsonObject &contact)
{
    const QString group = text(contact, QStringLiteral("groupId"));
    return group.isEmpty() ? NoGroup : group;
}

// The index letter of a name: its first Latin letter, or the pinyin initial
// of its first Chinese character (found by collating it against the first
// character of each initial); "#" for anything else.
QString letterOf(const QString &name)
{
    // The two strings run in parallel: the character at an index of bounds starts the letter at
    // the same index of letters. I, U and V are left out because no pinyin syllable begins with
    // them. Adding or removing an entry in one string needs the same change in the other.
    static const QString bounds = QStringLiteral("阿八嚓哒妸发旮哈讥咔垃痳拏噢妑七呥扨它穵夕丫帀");
    static const QString letters = QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ");
    const QString first = name.trimmed().left(1);
    if (first.isEmpty())
        return OtherLetter;
    const QChar c = first.at(0);
    // ASCII is settled without collation: "bob" gives "B", while a digit or a sign gives "#".
    if (c.unicode() < 128)
        return c.isLetter() ? QString(c.toUpper()) : OtherLetter;
    // Without this test, other scripts would be collated against the Chinese bounds and get a
    // letter by accident. An accented Latin letter such as "É" ends here too, under "#".
    if (c.script() != QChar::Script_Han)
        return OtherLetter;
    // The bounds only work with an order by pinyin, so the Chinese locale is named here and not
    // taken from the system.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    int found = -1;
    for (int i = 0; i < bounds.size(); ++i) {
        // The loop runs to the end and keeps the last bound that doesn't sort after the character.
        // For 王 (wang) that is 穵 at index 19, because 夕 at index 20 already sorts later, and
        // letters has "W" at 19. A character before the first bound leaves found at -1 and gives
        // "#".
        if (collator.compare(first, bounds.mid(i, 1)) >= 0)
            found = i;
    }
    return found < 0 ? OtherLetter : letters.mid(found, 1);
}

// Handlers use this to refuse a request whose user has no row in the users table.
bool isUser(DevService &service, const QString &allUserId)
{
    return service.store().find(Users, QStringLiteral("allUserId"), allUserId) != nullptr;
}

// Finds a contact only if it belongs to the user, so another user's contact looks the same as one
// that doesn't exist. An empty id matches nothing, which lets callers treat it as a new contact.
// Callers change the stored row by writing through the returned pointer.
QJsonObject *ownContact(DevService &service, const QString &userId, const QString &contactId)
{
    return service.store().findIf(Contacts, [&](const QJsonObject &row) {
        return !contactId.isEmpty() && text(row, QStringLiteral("id")) == contactId &&
               text(row, QStringLiteral("allUserId")) == userId;
    });
}

// The same rule for groups: null for an empty id, an unknown group or another user's group. The
// "none" id normally has no row, so callers that accept it test for it first.
QJsonObject *ownGroup(DevService &service, const QString &userId, const QString &groupId)
{
    return service.store().findIf(Groups, [&](const QJsonObject &row) {
        return !groupId.isEmpty() && text(row, QStringLiteral("groupId")) == groupId &&
               text(row, QStringLiteral("allUserId")) == userId;
    });
}

// The user's contacts whose name, phone or unit holds the keyword, of the
// asked kind ("U" takes both kinds of unit) and group, by index letter with
// "#" last.
QVector<QJsonObject> contactsOf(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString keyword = request.field(QStringLiteral("keyword"));
    const QString category = request.field(QStringLiteral("category"));
    const QString groupId = request.field(QStringLiteral("groupId"));
    QVector<QJsonObject> found;
    for (const QJsonObject &contact : service.store().table(Contacts)) {
        // A request without a user gets an empty list; otherwise rows that lack an owner would
        // match the empty id.
        if (userId.isEmpty() || text(contact, QStringLiteral("allUserId")) != userId)
            continue;
        // "I" keeps the contacts of that kind, and "U" keeps everything that isn't "I", which
        // includes "L". Any other value, also an empty one or "L", filters nothing.
        const QString kind = categoryOf(contact);
        if ((category == QLatin1String("I") && kind != category) ||
            (category == QLatin1String("U") && kind == QLatin1String("I")))
            continue;
        if (!groupId.isEmpty() && groupOf(contact) != groupId)
            continue;
        // The search is case-sensitive, unlike the one in contactCases. The phone field holds all
        // numbers joined by commas, so a keyword can match any one of them.
        const bool matches = keyword.isEmpty() || text(contact, QStringLiteral("name")).contains(keyword) ||
                             text(contact, QStringLiteral("phone")).contains(keyword) ||
                             text(contact, QStringLiteral("unitName")).contains(keyword);
        if (matches)
            found.append(contact);
    }
    // The sort is stable, so contacts under the same letter keep their stored order.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QString left = text(a, QStringLiteral("letter"));
        const QString right = text(b, QStringLiteral("letter"));
        // When exactly one side is "#", the other goes first. Plain text order would put "#"
        // before "A". Two "#" contacts fall through and compare as equal, which the sort needs for
        // a consistent order.
        if ((left == OtherLetter) != (right == OtherLetter))
            return right == OtherLetter;
        return left < right;
    });
    return found;
}

// The short form for lists. Phones and e-mails stay joined by commas here, while fullContact
// splits them into arrays.
QJsonObject listItem(const QJsonObject &contact)
{
    QJsonObject item;
    for (const char *key : {"id", "name", "letter", "phone", "email", "address", "unitName"})
        item.insert(QLatin1String(key), text(contact, QLatin1String(key)));
    // toInt gives 0 for a missing value and also for a number stored as text, so both fields must
    // be stored as JSON numbers.
    item.insert(QStringLiteral("caseNum"), contact.value(QStringLiteral("caseNum")).toInt());
    item.insert(QStringLiteral("grade"), contact.value(QStringLiteral("grade")).toInt());
    return item;
}

// The stored form: several phones and e-mails, the unit and its people.
QJsonObject fullContact(const QJsonObject &contact)
{
    QJsonObject item;
    for (const char *key : {"id", "name", "address", "note", "letter"})
        item.insert(QLatin1String(key), text(contact, QLatin1String(key)));
    item.insert(QStringLiteral("category"), categoryOf(contact));
    item.insert(QStringLiteral("groupId"), groupOf(contact));
    // The stored field unitName is sent as "unit", the name under which addContacts receives it.
    item.insert(QStringLiteral("unit"), text(contact, QStringLiteral("unitName")));
    item.insert(QStringLiteral("phone"), splitText(text(contact, QStringLiteral("phone"))));
    item.insert(QStringLiteral("email"), splitText(text(contact, QStringLiteral("email"))));
    item.insert(QStringLiteral("unitContacts"), contact.value(QStringLiteral("unitContacts")).toArray());
    return item;
}

// addContacts and editContacts both draw their ids here, so contacts from either form share one
// series and can't be given ids from different schemes.
QString nextContactId(DevService &service)
{
    return service.store().nextId(Contacts, QStringLiteral("id"), QStringLiteral("ct"), 3001);
}

// Adds a contact when contactsId is empty and otherwise changes one of the user's own. An unknown
// user, an empty name or an id that isn't the user's answers result false.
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
    // A given id that finds nothing is refused here; going on would quietly store a new contact in
    // place of the edit.
    if (!contactsId.isEmpty() && !stored)
        return DevService::json({{QStringLiteral("result"), false}});

    // An edit starts from a copy of the stored row, so fields this form doesn't carry, such as
    // caseNum, grade and sex, keep their values.
    QJsonObject contact = stored ? *stored : QJsonObject();
    if (!stored) {
        contact.insert(QStringLiteral("id"), nextContactId(service));
        contact.insert(QStringLiteral("allUserId"), userId);
        contact.insert(QStringLiteral("caseNum"), 0);
        contact.insert(QStringLiteral("grade"), 0);
    }
    // These fields have the same name in the request and in the row, and each is overwritten on an
    // edit as well. An empty category or group is stored as it is and gets its default on reading,
    // in categoryOf and groupOf.
    for (const char *key : {"name", "address", "note", "category", "groupId"})
        contact.insert(QLatin1String(key), request.field(QLatin1String(key)));
    // The letter is stored, not worked out on reading, so each place that changes a name must set
    // it again or the contact sorts under its old letter.
    contact.insert(QStringLiteral("letter"), letterOf(name));
    contact.insert(QStringLiteral("unitName"), request.field(QStringLiteral("unit")));
    // The phones "a" and "b" are stored as "a,b", which splitText takes apart again.
    contact.insert(QStringLiteral("phone"),
                   request.fields(QStringLiteral("phoneList")).join(QLatin1Char(',')));
    contact.insert(QStringLiteral("email"),
                   request.fields(QStringLiteral("emailList")).join(QLatin1Char(',')));
    // The people of the unit arrive as JSON text. Text that doesn't parse or isn't an array gives
    // an empty array and not an error.
    contact.insert(QStringLiteral("unitContacts"),
                   QJsonDocument::fromJson(request.field(QStringLiteral("unitContacts")).toUtf8()).array());
    if (stored)
        *stored = contact;
    else
        service.store().table(Contacts).append(contact);
    // The id goes back to the caller, who can't know it in advance for a new contact.
    return DevService::json(
        {{QStringLiteral("result"), true},
         {QStringLiteral("bean"), QJsonObject{{QStringLiteral("id"), text(contact, QStringLiteral("id"))}}}});
}

// The bare answer of the group and delete actions: the word alone.
Reply word(bool ok)
{
    return Reply::text(ok ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
}

// The JSON counterpart of word. Which of the two a handler uses is part of its answer format, so
// they can't be swapped freely.
Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// A contact's typed details; contacts stored by the case form have only
// phones, e-mails and an address.
QJsonArray detailsOf(const QJsonObject &contact)
{
    // The test is for the presence of the field, not its content: a contact saved with an empty
    // detail list stays empty and isn't rebuilt from its flat fields.
    if (contact.contains(QStringLiteral("details")))
        return contact.value(QStringLiteral("details")).toArray();
    QJsonArray details;
    // Empty values are skipped, so a contact without an address gets no address entry.
    const auto add = [&](const QString &type, const QString &value, const QString &label) {
        if (!value.isEmpty())
            details.append(QJsonObject{{QStringLiteral("type"), type},
                                       {QStringLiteral("name"), value},
                                       {QStringLiteral("typeName"), label}});
    };
    for (const QJsonValue &phone : splitText(text(contact, QStringLiteral("phone"))))
        add(QStringLiteral("phone"), phone.toString(), QStringLiteral("手机"));
    for (const QJsonValue &email : splitText(text(contact, QStringLiteral("email"))))
        add(QStringLiteral("email"), email.toString(), QStringLiteral("个人邮箱"));
    // Type "1" is the address. editContacts reads the same type back into the flat address field,
    // so the two must agree.
    add(QStringLiteral("1"), text(contact, QStringLiteral("address")), QStringLiteral("工作地址"));
    return details;
}

// Gives the type lists for the form and, if the contact is found, its values. Without a contact
// the answer has no bean and no detailList, only the type lists.
Reply contactsDetail(DevService &service, const Request &request)
{
    const QString contactId = request.field(QStringLiteral("contactsId"));
    const QJsonObject *contact = service.store().find(Contacts, QStringLiteral("id"), contactId);
    // The category of the request wins over the stored one, so the form can ask for the types of
    // another category before the contact is saved. With neither, it is "I".
    QString category = request.field(QStringLiteral("category"));
    if (category.isEmpty())
        category = contact ? categoryOf(*contact) : QStringLiteral("I");
    // A category without a row of its own falls back to the types of "L". If that row is missing
    // too, both lists are empty arrays, so the keys are present either way.
    const QJsonObject *types = service.store().find(DetailTypes, QStringLiteral("category"), category);
    if (!types)
        types = service.store().find(DetailTypes, QStringLiteral("category"), QStringLiteral("L"));
    QJsonObject reply{
        {QStringLiteral("typeList1"), types ? types->value(QStringLiteral("typeList1")) : QJsonArray()},
        {QStringLiteral("typeList2"), types ? types->value(QStringLiteral("typeList2")) : QJsonArray()}};
    if (contact) {
        reply.insert(
            QStringLiteral("bean"),
            QJsonObject{{QStringLiteral("id"), text(*contact, QStringLiteral("id"))},
                        {QStringLiteral("name"), text(*contact, QStringLiteral("name"))},
                        {QStringLiteral("caseNum"), contact->value(QStringLiteral("caseNum")).toInt()},
                        {QStringLiteral("category"), categoryOf(*contact)},
                        {QStringLiteral("grade"), contact->value(QStringLiteral("grade")).toInt()},
                        {QStringLiteral("sex"), text(*contact, QStringLiteral("sex"))}});
        reply.insert(QStringLiteral("detailList"), detailsOf(*contact));
    }
    return DevService::json(reply);
}

// Collects the values of one type in the order of the details. A value is held under the key
// "name", and its label under "typeName".
QStringList valuesOfType(const QJsonArray &details, const QString &type)
{
    QStringList values;
    for (const QJsonValue &detail : details) {
        if (text(detail.toObject(), QStringLiteral("type")) == type)
            values << text(detail.toObject(), QStringLiteral("name"));
    }
    return values;
}

// Stores a new contact (empty id) or changes one of the user's own. An edit
// without a group keeps the contact's group; an add without one files it
// under no group.
Reply editContacts(DevService &service, const Request &request)
{
    static const QStringList categories{QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("L")};
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString id = request.field(QStringLiteral("id"));
    const QString name = request.field(QStringLiteral("name")).trimmed();
    const QString category = request.field(QStringLiteral("category"));
    const QString groupId = request.field(QStringLiteral("groupId"));
    // The result is null both for a new contact and for an id that isn't the user's. The check of
    // id in the next condition tells the two apart.
    QJsonObject *stored = ownContact(service, userId, id);
    if (!isUser(service, userId) || name.isEmpty() || !categories.contains(category) ||
        (!id.isEmpty() && !stored))
        return result(false);
    // An empty group and "none" need no row; any other group must be the user's own.
    if (!groupId.isEmpty() && groupId != NoGroup && !ownGroup(service, userId, groupId))
        return result(false);
    QJsonArray details;
    for (const QJsonValue &value :
         QJsonDocument::fromJson(request.field(QStringLiteral("contactsDetail")).toUtf8()).array()) {
        const QJsonObject detail = value.toObject();
        // Entries with a blank value are dropped. The trimmed text serves only for the test, and
        // the value is stored as sent.
        if (!text(detail, QStringLiteral("name")).trimmed().isEmpty())
            details.append(
                QJsonObject{{QStringLiteral("type"), text(detail, QStringLiteral("type"))},
                            {QStringLiteral("name"), text(detail, QStringLiteral("name"))},
                            {QStringLiteral("typeName"), text(detail, QStringLiteral("typeName"))}});
    }
    // As in addContacts, an edit keeps the fields not set below, here caseNum and unitName among
    // them.
    QJsonObject contact = stored ? *stored : QJsonObject();
    if (!stored) {
        contact.insert(QStringLiteral("id"), nextContactId(service));
        contact.insert(QStringLiteral("allUserId"), userId);
        contact.insert(QStringLiteral("caseNum"), 0);
        contact.insert(QStringLiteral("unitName"), QString());
        contact.insert(QStringLiteral("groupId"), NoGroup);
    }
    if (!groupId.isEmpty())
        contact.insert(QStringLiteral("groupId"), groupId);
    contact.insert(QStringLiteral("name"), name);
    contact.insert(QStringLiteral("letter"), letterOf(name));
    contact.insert(QStringLiteral("category"), category);
    // The field arrives as text and is stored as a number, because the readers use toInt on the
    // stored value. Text that isn't a number gives 0.
    contact.insert(QStringLiteral("grade"), request.field(QStringLiteral("grade")).toInt());
    contact.insert(QStringLiteral("sex"), request.field(QStringLiteral("sex")));
    contact.insert(QStringLiteral("details"), details);
    // The flat fields are derived from the details, since the lists and the keyword search read
    // only these. Two phone details "a" and "b" give "a,b".
    contact.insert(QStringLiteral("phone"),
                   valuesOfType(details, QStringLiteral("phone")).join(QLatin1Char(',')));
    contact.insert(QStringLiteral("email"),
                   valuesOfType(details, QStringLiteral("email")).join(QLatin1Char(',')));
    // The flat field has room for one address, so the first detail of type "1" is taken; with
    // none, value(0) gives an empty text.
    contact.insert(QStringLiteral("address"), valuesOfType(details, QStringLiteral("1")).value(0));
    if (stored)
        *stored = contact;
    else
        service.store().table(Contacts).append(contact);
    return result(true);
}

// Builds a group with its members by scanning the user's contacts, as the group row itself holds
// no list. Thus filing a contact elsewhere needs no change to the group. The count is sent as
// text, not as a number.
QJsonObject groupRecord(DevService &service, const QString &userId, const QString &groupId,
                        const QString &name)
{
    QJsonArray members;
    for (const QJsonObject &contact : service.store().table(Contacts)) {
        if (text(contact, QStringLiteral("allUserId")) == userId && groupOf(contact) == groupId)
            members.append(fullContact(contact));
    }
    return {{QStringLiteral("groupId"), groupId},
            {QStringLiteral("name"), name},
            {QStringLiteral("num"), QString::number(members.size())},
            {QStringLiteral("members"), members}};
}

// An unknown user gets an empty array. A known one gets at least the "none" entry, which comes
// last, even when it has no members.
Reply groupList(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    QJsonArray list;
    if (!isUser(service, userId))
        return array(list);
    for (const QJsonObject &group : service.store().table(Groups)) {
        if (text(group, QStringLiteral("allUserId")) == userId)
            list.append(groupRecord(service, userId, text(group, QStringLiteral("groupId")),
                                    text(group, QStringLiteral("name"))));
    }
    list.append(groupRecord(service, userId, NoGroup, NoGroupName));
    return array(list);
}

Reply addGroup(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString name = request.field(QStringLiteral("name")).trimmed();
    // Names are compared exactly and after trimming the new one, among this user's groups only;
    // two users may use the same name.
    const bool taken = service.store().findIf(Groups, [&](const QJsonObject &row) {
        return text(row, QStringLiteral("allUserId")) == userId && text(row, QStringLiteral("name")) == name;
    });
    if (!isUser(service, userId) || name.isEmpty() || taken || name == NoGroupName)
        return result(false);
    const QString groupId =
        service.store().nextId(Groups, QStringLiteral("groupId"), QStringLiteral("cg"), 8001);
    service.store().table(Groups).append(QJsonObject{{QStringLiteral("groupId"), groupId},
                                                     {QStringLiteral("allUserId"), userId},
                                                     {QStringLiteral("name"), name}});
    // Success answers with the group itself and not with result true, so the caller learns its new
    // id.
    return DevService::json(groupRecord(service, userId, groupId, name));
}

// Deletes either the ids of the JSON array contactsIds or, if that field isn't sent, the single
// contactsId. The array wins when both are present.
Reply deleteContacts(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    QStringList ids;
    if (request.hasField(QStringLiteral("contactsIds"))) {
        for (const QJsonValue &id :
             QJsonDocument::fromJson(request.field(QStringLiteral("contactsIds")).toUtf8()).array())
            ids << id.toString();
    } else {
        ids << request.field(QStringLiteral("contactsId"));
    }
    // An empty array or text that doesn't parse ends here. The single form always has one entry,
    // and an empty one is refused by ownContact below.
    if (ids.isEmpty())
        return word(false);
    // All ids are checked before anything is removed. If one of three ids isn't the user's, none
    // of the three is deleted.
    for (const QString &id : ids) {
        if (!ownContact(service, userId, id))
            return word(false);
    }
    service.store().removeIf(Contacts, [&](const QJsonObject &row) {
        return text(row, QStringLiteral("allUserId")) == userId &&
               ids.contains(text(row, QStringLiteral("id")));
    });
    return word(true);
}

Reply deleteGroup(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString groupId = request.field(QStringLiteral("groupId"));
    if (!ownGroup(service, userId, groupId))
        return word(false);
    // Its contacts stay, in no group.
    for (QJsonObject &contact : service.store().table(Contacts)) {
        // A contact left with the old id would match no entry of groupList, not even the "none"
        // one, and so disappear from the groups.
        if (text(contact, QStringLiteral("allUserId")) == userId && groupOf(contact) == groupId)
            contact.insert(QStringLiteral("groupId"), NoGroup);
    }
    service.store().removeIf(Groups, [&](const QJsonObject &row) {
        return text(row, QStringLiteral("allUserId")) == userId &&
               text(row, QStringLiteral("groupId")) == groupId;
    });
    return word(true);
}

// Links two or more of the user's own contacts under a relation, stored as one row for the whole
// set.
Reply addRelation(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString relation = request.field(QStringLiteral("relation"));
    QStringList ids = request.fields(QStringLiteral("contactsIds"));
    // Repeats go before the count, so the same contact sent twice counts as one and is refused.
    ids.removeDuplicates();
    if (relation.isEmpty() || ids.size() < 2)
        return result(false);
    for (const QString &id : ids) {
        if (!ownContact(service, userId, id))
            return result(false);
    }
    service.store().table(Relations).append(
        QJsonObject{{QStringLiteral("allUserId"), userId},
                    {QStringLiteral("relation"), relation},
                    {QStringLiteral("contactsIds"), QJsonArray::fromStringList(ids)}});
    return result(true);
}

// Finds the cases in which the contact is a party, by going through the parties whose id is the
// contact's. An empty keyword matches each case name.
Reply contactCases(DevService &service, const Request &request)
{
    const QString contactId = request.field(QStringLiteral("contactId"));
    const QString keyword = request.field(QStringLiteral("keyword"));
    QJsonArray list;
    QStringList seen;
    for (const QJsonObject &principal : service.store().table(Principals)) {
        const QString caseId = text(principal, QStringLiteral("lawCaseId"));
        // A contact can be a party to the same case more than once; seen keeps that case from
        // being listed again.
        if (contactId.isEmpty() || text(principal, QStringLiteral("id")) != contactId ||
            seen.contains(caseId))
            continue;
        const QJsonObject *lawCase = service.store().find(Cases, QStringLiteral("lawCaseId"), caseId);
        const QString name = lawCase ? text(*lawCase, QStringLiteral("name")) : QString();
        // A party whose case no longer exists is passed over.
        if (!lawCase || !name.contains(keyword, Qt::CaseInsensitive))
            continue;
        seen << caseId;
        list.append(QJsonObject{{QStringLiteral("lawCaseId"), caseId}, {QStringLiteral("name"), name}});
    }
    return DevService::json({{QStringLiteral("list"), list}});
}

Reply moveContact(DevService &service, const Request &request)
{
    const QString userId = request.field(QStringLiteral("allUserId"));
    const QString groupId = request.field(QStringLiteral("groupId"));
    QJsonObject *contact = ownContact(service, userId, request.field(QStringLiteral("contactsId")));
    // An empty group is refused here, while editContacts takes it as no change. To take a contact
    // out of its group, the caller must send "none".
    if (!contact || (groupId != NoGroup && !ownGroup(service, userId, groupId)))
        return result(false);
    contact->insert(QStringLiteral("groupId"), groupId);
    return result(true);
}

} // namespace contactRoutes
} // namespace

void ContactRoutes::install(DevService &service)
{
    using namespace contactRoutes;
    // The handlers run after install has returned, so they hold this pointer by value. The service
    // must outlive them.
    DevService *dev = &service;
    // This route and the next select and order contacts in the same way and differ only in the
    // form of each item: short here, full below.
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
    service.route(Controller, QStringLiteral("getContactsDetail"),
                  [dev](const Request &request) { return contactsDetail(*dev, request); });
    service.route(Controller, QStringLiteral("editContacts"),
                  [dev](const Request &request) { return editContacts(*dev, request); });
    service.route(Controller, QStringLiteral("groupList"),
                  [dev](const Request &request) { return groupList(*dev, request); });
    service.route(Controller, QStringLiteral("addGroup"),
                  [dev](const Request &request) { return addGroup(*dev, request); });
    service.route(Controller, QStringLiteral("deleteContacts"),
                  [dev](const Request &request) { return deleteContacts(*dev, request); });
    service.route(Controller, QStringLiteral("updateGroup"), [dev](const Request &request) {
        QJsonObject *group = ownGroup(*dev, request.field(QStringLiteral("allUserId")),
                                      request.field(QStringLiteral("groupId")));
        const QString name = request.field(QStringLiteral("name")).trimmed();
        if (!group || name.isEmpty())
            return word(false);
        // Contacts refer to their group by id, so a new name needs no change to them.
        group->insert(QStringLiteral("name"), name);
        return word(true);
    });
    service.route(Controller, QStringLiteral("deleteContactGroup"),
                  [dev](const Request &request) { return deleteGroup(*dev, request); });
    service.route(Controller, QStringLiteral("addContactsRelation"),
                  [dev](const Request &request) { return addRelation(*dev, request); });
    // This action belongs to the case controller's path, although it is answered from the contact
    // side.
    service.route(QStringLiteral("lawCaseController"), QStringLiteral("getContactLawCaseList"),
                  [dev](const Request &request) { return contactCases(*dev, request); });
    service.route(Controller, QStringLiteral("updateContactGroupId"),
                  [dev](const Request &request) { return moveContact(*dev, request); });
}
