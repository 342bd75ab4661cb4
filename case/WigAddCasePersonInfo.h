#pragma once

#include "case/net/LawCaseNet.h"
#include "contacts/net/UserContactNet.h"

#include <QVariant>
#include <QWidget>

class DlgContact;
class FindEdit;
class LawCaseOption;
class UserContactOption;
class WigTelePhone;

namespace Ui {
class WigAddCasePersonInfo;
}

// The entry form of one party of a case: name (with address-book
// suggestions and the contact picker), role, e-mail, phone rows, unit and
// address, the add and delete links of the party list, and a button that
// copies the party into the user's address book. The party's service
// identifier rides in the name edit's whatsThis.
class WigAddCasePersonInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAddCasePersonInfo)

public:
    explicit WigAddCasePersonInfo(QWidget *parent);
    ~WigAddCasePersonInfo() override;

    void setRoleContact(const LawCaseNet::RoleContact &party);
    LawCaseNet::RoleContact getRoleContact();
    void setFirst(bool first);
    // How far from its left edge its fields start.
    int fieldIndent() const;
    void setMultiPerson(bool multi);
    // The phone rows joined with ","; empty rows stay empty parts.
    QString getPhones() const;
    void setPhones(const QString &phones);

    FindEdit *findEdit() const { return m_findEdit; }
    DlgContact *contactPicker() const { return m_dlgContact; }
    int phoneRowCount() const;
    WigTelePhone *phoneRow(int index) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalAddPerson();
    void signalDeletePerson();
    void signalContactList(QVector<UserContactNet::ContactListItem> contactsList);

public slots:
    void on_pushButton_addMandator_clicked();
    void on_pushButton_addToAddr_clicked();
    void setMandator(QVector<UserContactNet::ContactListItem> contactsList);
    void slotGetAllCaseRole(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotTextChanged(QString text);
    void slotSelectData(QVariant data);
    void slotGetUserContactsByLetter(QVector<UserContactNet::AddContacts> reply);
    void slotAddContacts(bool result, UserContactNet::AddContactsReplyBean reply);
    void slotAddphone();
    void slotDeletephone();

private:
    void requestRoles();
    WigTelePhone *appendPhoneRow(const QString &text, bool first);
    void updateLinks();

    Ui::WigAddCasePersonInfo *ui;
    FindEdit *m_findEdit = nullptr;
    LawCaseOption *m_caseOption = nullptr;
    UserContactOption *m_contactOption = nullptr;
    DlgContact *m_dlgContact = nullptr;
    LawCaseNet::RoleContact m_party;
    bool m_first = false;
    bool m_multi = true;
    // The newest name search; older answers are dropped.
    int m_generation = 0;
};
