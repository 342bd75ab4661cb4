/*
 * Loads one party of a case into an entry form and sends it back as an update. setRoleContact
 * fills the form, which from then on also holds the ids the update needs, and the OK button reads
 * everything back from it. The answer arrives later in slotUpdateLawCaseRoleContact, which closes
 * the dialog only on success.
 */
#include "case/DlgEditThirdInfo.h"

#include "case/WigAddCasePersonInfo.h"
#include "case/WigAddThird.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "ui_DlgEditThirdInfo.h"

DlgEditThirdInfo::DlgEditThirdInfo(QWidget *parent)
    : CommonDialog(QStringLiteral("修改各方信息"), parent), ui(std::make_unique<Ui::DlgEditThirdInfo>())
{
    setupForm(*ui);
    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalUpdateLawCaseRoleContact, this,
            &DlgEditThirdInfo::slotUpdateLawCaseRoleContact);
    m_entry = new WigAddCasePersonInfo(this);
    connect(m_entry, &WigAddCasePersonInfo::signalContactList, this, &DlgEditThirdInfo::slotContactList);
    ui->verticalLayout_2->addWidget(m_entry);
    m_entry->setMultiPerson(false);
}

DlgEditThirdInfo::~DlgEditThirdInfo() = default;

void DlgEditThirdInfo::setRoleContact(const LawCaseNet::RoleContact &party)
{
    m_entry->setRoleContact(party);
}

void DlgEditThirdInfo::on_pushButton_OK_clicked()
{
    const LawCaseNet::RoleContact party = m_entry->getRoleContact();
    // Without a name nothing is sent, and the dialog stays open with the input.
    if (party.name.isEmpty()) {
        Global::showErrorTip(QStringLiteral("联系人名字不能为空"));
        return;
    }
    m_caseOption->updateLawCaseRoleContact(Global::instance()->userInfo().allUserId, party.lawCaseId,
                                           party.name, party.rolename, party.id, party.phone, party.unit,
                                           party.address, party.contactsId, party.email);
}

void DlgEditThirdInfo::on_pushButton_cancle_clicked()
{
    close();
}

void DlgEditThirdInfo::slotUpdateLawCaseRoleContact(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("修改各方信息失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("修改各方信息成功"));
    emit signalUpdateThirdInfo();
    close();
}

// Replaces the person but not the party. The id, case id and role are read from the form before it
// is overwritten, so a later OK still updates the same record. Only the first contact of the list
// is used.
void DlgEditThirdInfo::slotContactList(QVector<UserContactNet::ContactListItem> contactsList)
{
    if (contactsList.isEmpty())
        return;
    const LawCaseNet::RoleContact held = m_entry->getRoleContact();
    LawCaseNet::RoleContact party = WigAddThird::partyOf(contactsList.first());
    party.id = held.id;
    party.lawCaseId = held.lawCaseId;
    party.rolename = held.rolename;
    m_entry->setRoleContact(party);
}
