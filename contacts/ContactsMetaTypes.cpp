/*
 * Registers the address-book structs with Qt's meta-type system under their fully qualified names,
 * together with their QVector where a list name is given, so that queued signals and QVariant can
 * carry them.
 */
#include "contacts/ContactsMetaTypes.h"

#include "contacts/net/UserContactNet.h"
#include "network/net/SharedMetaTypes.h"

void registerContactsMetaTypes()
{
    registerWithList<UserContactNet::ContactListItem>("UserContactNet::ContactListItem",
                                                      "QVector<UserContactNet::ContactListItem>");
    // Address-book records of the contacts API.
    registerWithList<UserContactNet::AddContacts>("UserContactNet::AddContacts",
                                                  "QVector<UserContactNet::AddContacts>");
    // A reply of this type and ContactsDetail below are registered as single records, with no
    // QVector name beside them.
    qRegisterMetaType<UserContactNet::AddContactsReplyBean>("UserContactNet::AddContactsReplyBean");
    registerWithList<UserContactNet::ContactGroup>("UserContactNet::ContactGroup",
                                                   "QVector<UserContactNet::ContactGroup>");
    qRegisterMetaType<UserContactNet::ContactsDetail>("UserContactNet::ContactsDetail");
    registerWithList<UserContactNet::ContactsCase>("UserContactNet::ContactsCase",
                                                   "QVector<UserContactNet::ContactsCase>");
}
