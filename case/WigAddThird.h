#pragma once

#include "case/net/LawCaseNet.h"
#include "contacts/net/UserContactNet.h"

#include <QVector>
#include <QWidget>

class WigAddCasePersonInfo;

namespace Ui {
class WigAddThird;
}

// A scrollable, growable list of party entries; it always holds at least
// one. Contacts picked in one entry fill it and insert further entries
// right after it.
class WigAddThird final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAddThird)

public:
    explicit WigAddThird(QWidget *parent);
    ~WigAddThird() override;

    // Removes every entry and adds a new empty first entry.
    void clearParties();
    // An empty list keeps the entries as they are.
    void setParties(const QVector<LawCaseNet::RoleContact> &parties);
    // One party per entry with a name, in list order.
    QVector<LawCaseNet::RoleContact> getParties() const;

    int entryCount() const;
    WigAddCasePersonInfo *entry(int index) const;
    // How far from its left edge its entries' fields start.
    int fieldIndent() const;
    // Takes out an entry whose party the service has taken.
    void removeEntry(WigAddCasePersonInfo *entry);

    static LawCaseNet::RoleContact partyOf(const UserContactNet::ContactListItem &contact);

public slots:
    void slotAddPerson();
    void slotDeletePerson();
    void slotContactList(QVector<UserContactNet::ContactListItem> contactsList);

private:
    WigAddCasePersonInfo *createEntry();
    WigAddCasePersonInfo *createFurtherEntry(const LawCaseNet::RoleContact &party);

    Ui::WigAddThird *ui;
    WigAddCasePersonInfo *m_firstEntry = nullptr;
};
