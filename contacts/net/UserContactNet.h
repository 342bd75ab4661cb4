#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

class QJsonArray;
class QJsonObject;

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
    QString id;
    QString name;
    QString address;
    QString note;
    QString category;
    QString groupId;
    QString unit;
    QStringList phone;
    QStringList email;
    QVector<UnitContact> unitContacts;
};

// What the service answers to a stored contact: its identifier.
struct AddContactsReplyBean
{
    QString id;
};

AddContacts readAddContacts(const QJsonObject &object);
// Clears `list`, then appends one contact per object element in array order.
void readAddContactsList(const QJsonArray &array, QVector<AddContacts> &list);

} // namespace UserContactNet

Q_DECLARE_METATYPE(UserContactNet::ContactListItem)
Q_DECLARE_METATYPE(UserContactNet::AddContacts)
Q_DECLARE_METATYPE(UserContactNet::AddContactsReplyBean)
