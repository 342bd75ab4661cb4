/*
 * Sends the address-book requests and turns their answers into typed signals. A request method
 * packs its arguments into named form fields and posts them with an action number; handleReply()
 * gets that number back with the body, reads the body through UserContactNet and emits the
 * matching signal. The class keeps no state between request and answer, so callers get results
 * through signals and not through return values. An answer is a JSON array, a JSON object or a
 * bare word, and a case must read the shape that its request is answered with.
 */
#include "contacts/net/UserContactOption.h"

#include "network/net/JsonRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Controller name shared by the requests here except getContactLawCaseList(), which goes to the
// case controller.
const QString kContactsController = QStringLiteral("userContactsController");

// Packs the contact persons of an organisation into one form value, since a flat form field cannot
// hold nested records. One person named Li with phone 1 and an empty e-mail becomes
// [{"email":"","name":"Li","phone":"1"}]. An empty vector gives the text [], not an empty string.
QString unitContactsText(const QVector<UserContactNet::UnitContact> &contacts)
{
    QJsonArray array;
    for (const UserContactNet::UnitContact &contact : contacts)
        array.append(QJsonObject{{QStringLiteral("name"), contact.name},
                                 {QStringLiteral("phone"), contact.phone},
                                 {QStringLiteral("email"), contact.email}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Builds the contactsDetail value of editContacts() in the same way as unitContactsText(): one
// compact JSON array, in the order of the vector. The value of a line travels under the key name,
// as in the struct, and not under a key called value.
QString detailsText(const QVector<ContactDetailItem> &details)
{
    QJsonArray array;
    for (const ContactDetailItem &item : details)
        array.append(QJsonObject{{QStringLiteral("type"), item.type},
                                 {QStringLiteral("name"), item.name},
                                 {QStringLiteral("typeName"), item.typeName}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

UserContactOption::UserContactOption(QObject *parent) : NetworkOption(parent) {}

// The parameters are all strings and stand in a different order from the form fields below, so
// swapped arguments would compile without a warning. Filters are handed to post() as they are,
// even when empty.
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

// Differs from getUserContactsList() in its answer: handleReply() reads full AddContacts records
// here, with lists of phones and e-mails, instead of the flat ContactListItem.
void UserContactOption::getUserContactsByLetter(const QString &allUserId, const QString &keyword,
                                                const QString &userData)
{
    post(kContactsController, QStringLiteral("getUserContactsByLetter"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("keyword"), keyword}},
         ActGetUserContactsByLetter, userData);
}

// Builds the form by hand and sends the editable part of the record. The members letter,
// groupname, positionname, rolename and myRole are left out, so changing them before the call has
// no effect on the request.
void UserContactOption::addContacts(const QString &allUserId, const UserContactNet::AddContacts &contact)
{
    QUrlQuery form = dispatcherForm(kContactsController, QStringLiteral("addContacts"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("address"), contact.address);
    addField(form, QStringLiteral("note"), contact.note);
    addField(form, QStringLiteral("category"), contact.category);
    addField(form, QStringLiteral("name"), contact.name);
    addField(form, QStringLiteral("groupId"), contact.groupId);
    // The record's own id travels as contactsId here, whereas editContacts() sends it as id.
    addField(form, QStringLiteral("contactsId"), contact.id);
    addField(form, QStringLiteral("unit"), contact.unit);
    // Added for persons too; without unit contacts the value is [].
    addField(form, QStringLiteral("unitContacts"), unitContactsText(contact.unitContacts));
    // Lists are sent by repeating the field name: phones 1 and 2 give two phoneList entries in
    // that order, and an empty list adds none. E-mails follow the same pattern.
    for (const QString &phone : contact.phone)
        addField(form, QStringLiteral("phoneList"), phone);
    for (const QString &email : contact.email)
        addField(form, QStringLiteral("emailList"), email);
    postRequest(form, ActAddContacts);
}

void UserContactOption::getContactsDetail(const QString &category, const QString &contactsId,
                                          const QString &userData)
{
    post(kContactsController, QStringLiteral("getContactsDetail"),
         {{QStringLiteral("category"), category}, {QStringLiteral("contactsId"), contactsId}},
         ActGetContactsDetail, userData);
}

// The phone, e-mail and similar lines of the contact travel together as one JSON text in
// contactsDetail, unlike the repeated fields of addContacts(). The grade is written as decimal
// text, so 3 becomes "3".
void UserContactOption::editContacts(const QString &allUserId, const QString &id, const QString &name,
                                     const QString &category, const QString &groupId, int grade,
                                     const QString &sex, const QVector<ContactDetailItem> &details)
{
    post(kContactsController, QStringLiteral("editContacts"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("category"), category},
          {QStringLiteral("groupId"), groupId},
          {QStringLiteral("grade"), QString::number(grade)},
          {QStringLiteral("sex"), sex},
          {QStringLiteral("contactsDetail"), detailsText(details)}},
         ActEditContacts);
}

void UserContactOption::groupList(const QString &allUserId)
{
    post(kContactsController, QStringLiteral("groupList"), {{QStringLiteral("allUserId"), allUserId}},
         ActGroupList);
}

void UserContactOption::addGroup(const QString &allUserId, const QString &name)
{
    post(kContactsController, QStringLiteral("addGroup"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("name"), name}}, ActAddGroup);
}

// Serves both single and multiple deletion. contactsId is put in the form every time, while
// contactsIds is added only when the vector has entries, so a single deletion carries no empty
// list.
void UserContactOption::deleteContacts(const QString &allUserId, const QString &contactsId,
                                       const QVector<QString> &contactsIds)
{
    FormFields fields{{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("contactsId"), contactsId}};
    // The ids go into one field as a JSON array; addContactsRelation() uses the same field name
    // but repeats it for every id. The two encodings are not interchangeable.
    if (!contactsIds.isEmpty())
        fields.append({QStringLiteral("contactsIds"), toJsonArrayString(contactsIds)});
    post(kContactsController, QStringLiteral("deleteContacts"), fields, ActDeleteContacts);
}

void UserContactOption::updateGroup(const QString &allUserId, const QString &groupId, const QString &name)
{
    post(kContactsController, QStringLiteral("updateGroup"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("groupId"), groupId},
          {QStringLiteral("name"), name}},
         ActUpdateGroup);
}

void UserContactOption::deleteContactGroup(const QString &allUserId, const QString &groupId)
{
    post(kContactsController, QStringLiteral("deleteContactGroup"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("groupId"), groupId}},
         ActDeleteContactGroup);
}

void UserContactOption::addContactsRelation(const QString &allUserId, const QStringList &contactsIds,
                                            const QString &relation)
{
    FormFields fields{{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("relation"), relation}};
    // One contactsIds field per id, so three ids give three fields of that name. An empty list
    // still sends the request, with only the user and the relation.
    for (const QString &id : contactsIds)
        fields.append({QStringLiteral("contactsIds"), id});
    post(kContactsController, QStringLiteral("addContactsRelation"), fields, ActAddContactsRelation);
}

// Goes to another controller, and its id field is called contactId, without the s used by the
// other requests.
void UserContactOption::getContactLawCaseList(const QString &contactId, const QString &keyword)
{
    post(QStringLiteral("lawCaseController"), QStringLiteral("getContactLawCaseList"),
         {{QStringLiteral("contactId"), contactId}, {QStringLiteral("keyword"), keyword}},
         ActGetContactLawCaseList);
}

void UserContactOption::updateContactGroupId(const QString &allUserId, const QString &contactsId,
                                             const QString &groupId)
{
    post(kContactsController, QStringLiteral("updateContactGroupId"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("contactsId"), contactsId},
          {QStringLiteral("groupId"), groupId}},
         ActUpdateContactGroupId);
}

// Runs once per answer and picks the reader by action number. The userData parameter stays unused
// because receivers ask replyUserData() for it while the signal runs.
void UserContactOption::handleReply(const QByteArray &body, const int &actionId, const QString & /*userData*/)
{
    // Parsed once for all cases; a case then takes either the array or the object of the result.
    // The three cases that use bareTrue ignore it.
    const JsonRules::Document document = JsonRules::parseDocument(body);
    // Deleting and renaming answer with the bare word rather than JSON.
    const bool bareTrue = body == "true";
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
    // The signal is emitted for a refused contact as well, with whatever bean could be read, so a
    // receiver has to test the flag before using the bean.
    case ActAddContacts:
        emit signalAddContacts(JsonRules::flag(document.object, QStringLiteral("result")),
                               UserContactNet::readAddContactsReplyBean(
                                   JsonRules::object(document.object, QStringLiteral("bean"))));
        break;
    case ActGetContactsDetail:
        emit signalGetContactsDetail(UserContactNet::readContactsDetail(document.object));
        break;
    case ActEditContacts:
        emit signalEditContacts(isResultTrue(document.object));
        break;
    case ActGroupList: {
        QVector<UserContactNet::ContactGroup> list;
        UserContactNet::readContactGroupList(document.array, list);
        emit signalGroupList(list);
        break;
    }
    case ActAddGroup:
        emit signalAddGroup(UserContactNet::readContactGroup(document.object));
        break;
    // These three compare the whole body byte by byte: true counts as success, while anything
    // else, even {"result":true}, is reported as false.
    case ActDeleteContacts:
        emit signalDeleteContacts(bareTrue);
        break;
    case ActUpdateGroup:
        emit signalUpdateGroup(bareTrue);
        break;
    case ActDeleteContactGroup:
        emit signalDeleteContactGroup(bareTrue);
        break;
    case ActAddContactsRelation:
        emit signalAddContactsRelationReply(isResultTrue(document.object));
        break;
    // Here the array sits under the key list of an object, whereas the contact and group lists are
    // the top level of their answers.
    case ActGetContactLawCaseList: {
        QVector<UserContactNet::ContactsCase> list;
        UserContactNet::readContactsCaseList(JsonRules::array(document.object, QStringLiteral("list")), list);
        emit signalGetContactLawCaseList(list);
        break;
    }
    case ActUpdateContactGroupId:
        emit signalUpdateContactGroupId(JsonRules::flag(document.object, QStringLiteral("result")));
        break;
    // An unknown action number emits nothing, so a new request also needs its own case above.
    default:
        break;
    }
}
