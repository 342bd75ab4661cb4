/*
 * Keeps a list of party forms whose only store is a vertical layout: the order of its widgets is
 * the order of the parties. Each entry reports add, delete and contact-pick requests by signal,
 * and the slots find the entry's place through sender(). Code that shrinks the list must leave one
 * entry marked as first, since fieldIndent() and the delete links rely on it.
 */
#include "case/WigAddThird.h"

#include "case/WigAddCasePersonInfo.h"
#include "common/UiUtils.h"
#include "ui_WigAddThird.h"

WigAddThird::WigAddThird(QWidget *parent) : QWidget(parent), ui(new Ui::WigAddThird)
{
    ui->setupUi(this);
    m_firstEntry = createEntry();
    m_firstEntry->setFirst(true);
    m_firstEntry->setMultiPerson(true);
    ui->verticalLayout_third->addWidget(m_firstEntry);
}

WigAddThird::~WigAddThird()
{
    delete ui;
}

// m_firstEntry is replaced together with the layout's content, so that it names an entry of the
// new list.
void WigAddThird::clearParties()
{
    clearLayout(ui->verticalLayout_third);
    m_firstEntry = createEntry();
    m_firstEntry->setFirst(true);
    m_firstEntry->setMultiPerson(true);
    ui->verticalLayout_third->addWidget(m_firstEntry);
}

// The first party goes into the fresh first entry and the rest get entries of their own, so three
// parties end up as exactly three entries.
void WigAddThird::setParties(const QVector<LawCaseNet::RoleContact> &parties)
{
    if (parties.isEmpty())
        return;
    clearParties();
    m_firstEntry->setRoleContact(parties.first());
    for (int i = 1; i < parties.size(); ++i)
        ui->verticalLayout_third->addWidget(createFurtherEntry(parties.at(i)));
}

// Entries named "A", "" and "B" give two parties; an entry without a name is skipped even if its
// other fields are filled.
QVector<LawCaseNet::RoleContact> WigAddThird::getParties() const
{
    QVector<LawCaseNet::RoleContact> parties;
    for (int i = 0; i < entryCount(); ++i) {
        if (WigAddCasePersonInfo *item = entry(i)) {
            const LawCaseNet::RoleContact party = item->getRoleContact();
            if (!party.name.isEmpty())
                parties << party;
        }
    }
    return parties;
}

int WigAddThird::entryCount() const
{
    return ui->verticalLayout_third->count();
}

WigAddCasePersonInfo *WigAddThird::entry(int index) const
{
    QLayoutItem *item = ui->verticalLayout_third->itemAt(index);
    return item ? qobject_cast<WigAddCasePersonInfo *>(item->widget()) : nullptr;
}

// Reads entry(0) without a null check, which holds because the list is never left empty.
int WigAddThird::fieldIndent() const
{
    return ui->gridLayout->contentsMargins().left() + entry(0)->fieldIndent();
}

void WigAddThird::removeEntry(WigAddCasePersonInfo *entry)
{
    const int index = ui->verticalLayout_third->indexOf(entry);
    if (index < 0)
        return;
    delete ui->verticalLayout_third->takeAt(index);
    entry->hide();
    // Deletion is deferred because slotDeletePerson() gets here from inside the entry's own
    // signal.
    entry->deleteLater();
    // The list never runs empty, and its top entry never offers a delete link.
    if (entryCount() == 0)
        clearParties();
    else if (index == 0)
        this->entry(0)->setFirst(true);
}

// contactsId ties the party to the address book, while id, lawCaseId and rolename are not filled
// in, since a contact does not have them to give.
LawCaseNet::RoleContact WigAddThird::partyOf(const UserContactNet::ContactListItem &contact)
{
    LawCaseNet::RoleContact party;
    party.name = contact.name;
    party.email = contact.email;
    party.phone = contact.phone;
    party.unit = contact.unitName;
    party.address = contact.address;
    party.contactsId = contact.id;
    return party;
}

// The new entry lands right below the one whose link was used. It needs no setFirst() or
// setMultiPerson(), as the form's defaults already are not first and multi-person.
void WigAddThird::slotAddPerson()
{
    const int index = ui->verticalLayout_third->indexOf(qobject_cast<QWidget *>(sender()));
    if (index >= 0)
        ui->verticalLayout_third->insertWidget(index + 1, createEntry());
}

void WigAddThird::slotDeletePerson()
{
    if (auto *sending = qobject_cast<WigAddCasePersonInfo *>(sender()))
        removeEntry(sending);
}

// The first pick overwrites the sending entry and the others follow it in order: with the sender
// at index 2 and three contacts, the picks end up at 2, 3 and 4.
void WigAddThird::slotContactList(QVector<UserContactNet::ContactListItem> contactsList)
{
    auto *sending = qobject_cast<WigAddCasePersonInfo *>(sender());
    const int index = sending ? ui->verticalLayout_third->indexOf(sending) : -1;
    if (contactsList.isEmpty() || index < 0)
        return;
    sending->setRoleContact(partyOf(contactsList.first()));
    for (int i = 1; i < contactsList.size(); ++i)
        ui->verticalLayout_third->insertWidget(index + i, createFurtherEntry(partyOf(contactsList.at(i))));
}

WigAddCasePersonInfo *WigAddThird::createEntry()
{
    auto *item = new WigAddCasePersonInfo(this);
    connect(item, &WigAddCasePersonInfo::signalAddPerson, this, &WigAddThird::slotAddPerson);
    connect(item, &WigAddCasePersonInfo::signalDeletePerson, this, &WigAddThird::slotDeletePerson);
    connect(item, &WigAddCasePersonInfo::signalContactList, this, &WigAddThird::slotContactList);
    return item;
}

// setFirst() comes before setMultiPerson(), because the latter updates the links from the flag the
// former stores.
WigAddCasePersonInfo *WigAddThird::createFurtherEntry(const LawCaseNet::RoleContact &party)
{
    WigAddCasePersonInfo *item = createEntry();
    item->setFirst(false);
    item->setMultiPerson(true);
    item->setRoleContact(party);
    return item;
}
