/*
 * Sends the named parties of an entry list to a case, one at a time. OK collects the entries into
 * m_pending, sendNext() sends the first, and each good reply removes that entry and starts the
 * next. A refusal or failed transfer empties the queue and unlocks OK, while unsent entries stay
 * on screen for another press.
 */
#include "case/DlgAddThirdInfo.h"

#include "case/WigAddCasePersonInfo.h"
#include "case/WigAddThird.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "ui_DlgAddThirdInfo.h"

DlgAddThirdInfo::DlgAddThirdInfo(QWidget *parent)
    : CommonDialog(QStringLiteral("新建各方信息"), parent), ui(std::make_unique<Ui::DlgAddThirdInfo>())
{
    setupForm(*ui);
    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalAddLawCaseRoleContact, this,
            &DlgAddThirdInfo::slotAddLawCaseRoleContact);
    connect(m_caseOption, &NetworkOption::signalTransferFinished, this,
            &DlgAddThirdInfo::slotTransferFinished);
    m_addThird = new WigAddThird(this);
    ui->verticalLayout_personInfo->addWidget(m_addThird, 1);
}

DlgAddThirdInfo::~DlgAddThirdInfo() = default;

void DlgAddThirdInfo::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

void DlgAddThirdInfo::setRoleContact(const LawCaseNet::RoleContact &party)
{
    m_addThird->clearParties();
    m_addThird->setParties({party});
}

void DlgAddThirdInfo::on_pushButton_cancle_clicked()
{
    close();
}

void DlgAddThirdInfo::on_pushButton_OK_clicked()
{
    // The queue is rebuilt from the list on each press, so a retry covers just the parties not yet
    // added.
    m_pending.clear();
    for (int i = 0; i < m_addThird->entryCount(); ++i) {
        WigAddCasePersonInfo *entry = m_addThird->entry(i);
        if (entry && !entry->getRoleContact().name.isEmpty())
            m_pending << entry;
    }
    // With no named entry there is nothing to send, and OK acts like cancel.
    if (m_pending.isEmpty()) {
        close();
        return;
    }
    ui->pushButton_OK->setEnabled(false);
    sendNext();
}

void DlgAddThirdInfo::sendNext()
{
    // The entry is read when its turn comes, so edits made while it waited are sent. The queue
    // must not be empty and its first pointer must be live; both callers see to that.
    const LawCaseNet::RoleContact party = m_pending.first()->getRoleContact();
    m_caseOption->addLawCaseRoleContact(Global::instance()->userInfo().allUserId, m_lawCaseId, party.name,
                                        party.rolename, party.phone, party.unit, party.address,
                                        party.contactsId, party.email);
}

void DlgAddThirdInfo::stopSending()
{
    m_pending.clear();
    ui->pushButton_OK->setEnabled(true);
}

void DlgAddThirdInfo::slotAddLawCaseRoleContact(bool reply)
{
    // An empty queue means sending was stopped, so a late reply has no entry to apply to.
    if (m_pending.isEmpty())
        return;
    if (!reply) {
        Global::showErrorTip(QStringLiteral("添加各方信息失败"));
        stopSending();
        return;
    }
    Global::showInfoTip(QStringLiteral("添加各方信息成功"));
    emit signalUpdateThirdInfo();
    // The QPointer is null if the entry was deleted during its request; it still leaves the queue,
    // but there is no widget to remove.
    if (WigAddCasePersonInfo *added = m_pending.takeFirst())
        m_addThird->removeEntry(added);
    // Entries that went away meanwhile have nothing left to send.
    while (!m_pending.isEmpty() && !m_pending.first())
        m_pending.removeFirst();
    // If three entries were queued and the second was deleted meanwhile, the queue now holds only
    // the third, which goes out next.
    if (!m_pending.isEmpty()) {
        sendNext();
        return;
    }
    // The queue is already empty here; this call unlocks OK for the next time the dialog is used.
    stopSending();
    m_addThird->clearParties();
    close();
}

void DlgAddThirdInfo::slotTransferFinished(QString fileId, bool succeeded)
{
    Q_UNUSED(fileId)
    // The request layer has told the user; what is left can be sent again.
    if (!succeeded)
        stopSending();
}
