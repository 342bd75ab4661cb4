#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class QJsonArray;
class QJsonObject;

// One typed detail line of a contact: a value with its type code and label.
struct ContactDetailItem
{
    QString type;
    QString name; // the value
    QString typeName;
};

// One detail type the user may choose for a detail line.
struct ContactDetailType
{
    QString type;
    QString typeName;
};

// Address-book records as lists, pickers and the case form see them.
namespace UserContactNet {

// One contact. `checked` is the selection state of pickers and is never read
// from a reply.
struct ContactListItem
{
    QString id;
    QString name;
    QString letter; // index letter of the name
    QString phone;
    QString email;
    QString address;
    QString unitName;
    int caseNum = 0; // number of linked cases
    bool checked = false;
    int grade = 0;
};

ContactListItem readContactListItem(const QJsonObject &object);
// Clears `list`, then appends one contact per object element in array order.
void readContactListItems(const QJsonArray &array, QVector<ContactListItem> &list);

// A contact person of a contact that is an organisation.
struct UnitContact
{
    QString name;
    QString phone;
    QString email;
};

// A contact as the address book stores it: several phones and e-mails.
struct AddContacts
{
    QStringList phone;
    QStringList email;
    QString address;
    QString note;
    QString category; // "I" person, "U" unit, "L" legal-adviser unit
    QString name;
    QString groupId;
    QVector<UnitContact> unitContacts;
    QString letter;
    QString id;
    QString groupname;
    QString positionname;
    QString rolename;
    QString unit;
    QString myRole;
};

// What the service answers to a stored contact.
struct AddContactsReplyBean
{
    int caseNum = 0;
    QString category;
    int grade = 0;
    QString id;
    QString letter;
    QString name;
};

// A contact group with its members; `num` is the member count as text.
struct ContactGroup
{
    QString groupId;
    QString name;
    QVector<AddContacts> members;
    QString num;
};

struct ContactsDetailBean
{
    QString id;
    QString name;
    int caseNum = 0;
    QString category;
    int grade = 0;
    QString sex;
};

// A contact as the edit dialog loads it, with the detail types it offers.
struct ContactsDetail
{
    ContactsDetailBean bean;
    QVector<ContactDetailItem> detailList;
    QVector<ContactDetailType> typeList1;
    QVector<ContactDetailType> typeList2;
};

// A case linked to a contact.
struct ContactsCase
{
    QString lawCaseId;
    QString name;
};

AddContacts readAddContacts(const QJsonObject &object);
// Clears `list`, then appends one contact per object element in array order.
void readAddContactsList(const QJsonArray &array, QVector<AddContacts> &list);
void readUnitContacts(const QJsonArray &array, QVector<UnitContact> &list);
AddContactsReplyBean readAddContactsReplyBean(const QJsonObject &object);
ContactGroup readContactGroup(const QJsonObject &object);
void readContactGroupList(const QJsonArray &array, QVector<ContactGroup> &list);
ContactsDetailBean readContactsDetailBean(const QJsonObject &object);
ContactsDetail readContactsDetail(const QJsonObject &object);
// These two append without clearing: they fill a fresh record.
void readContactDetailItems(const QJsonArray &array, QVector<ContactDetailItem> &list);
void readContactDetailTypes(const QJsonArray &array, QVector<ContactDetailType> &list);
void readContactsCaseList(const QJsonArray &array, QVector<ContactsCase> &list);

} // namespace UserContactNet

Q_DECLARE_METATYPE(ContactDetailItem)
Q_DECLARE_METATYPE(UserContactNet::ContactListItem)
Q_DECLARE_METATYPE(UserContactNet::AddContacts)
Q_DECLARE_METATYPE(UserContactNet::AddContactsReplyBean)
Q_DECLARE_METATYPE(UserContactNet::ContactGroup)
Q_DECLARE_METATYPE(UserContactNet::ContactsDetail)
Q_DECLARE_METATYPE(UserContactNet::ContactsCase)
