/*
 * Runs the workspace of the open case. openCase resets the state, asks for the case detail and
 * passes the new id to the pages that already exist. Other pages are made in
 * on_tabWidget_currentChanged, which also hands them what is known of the case. When the detail
 * arrives, slotGetLawCaseInfo stores it, adjusts tabs and buttons and fills the shown tab again.
 * Everything that acts on the case reads m_lawCaseId and m_caseDetail, so both must be up to date
 * before a page or panel is filled.
 */
#include "case/WigCaseBaseInfo.h"

#include "ui_WigCaseBaseInfo.h"

#include "case/WidCaseSchedule.h"
#include "case/WidgetDocumentInformation.h"
#include "case/WigAdvissoryDoc.h"
#include "case/WigCaseDetails.h"
#include "case/WigCaseProgress.h"
#include "case/WigCloseCase.h"
#include "case/WigMaterial.h"
#include "case/net/LawCaseOption.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/SlidePanel.h"
#include "contacts/DlgAddPerson.h"
#include "im/WigSingalChat.h"
#include "pickers/DlgAdvisoryUnitMember.h"
#include "team/WigTaskManager.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QVBoxLayout>

namespace {
// This tab comes last, so its index also equals the number of tabs when it is absent.
// slotGetLawCaseInfo relies on that.
const int EnterpriseFilesTab = Common::CasePageEnterpriseFiles;
} // namespace

WigCaseBaseInfo::WigCaseBaseInfo(QWidget *parent) : QWidget(parent), ui(new Ui::WigCaseBaseInfo)
{
    // setupUi also connects the slots named on_object_signal by name. Renaming such a slot or its
    // widget cuts the connection without a compile error.
    ui->setupUi(this);
    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseInfo, this, &WigCaseBaseInfo::slotGetLawCaseInfo);
    connect(m_caseOption, &LawCaseOption::signalUpdateLawCaseMember, this,
            &WigCaseBaseInfo::slotUpdateLawCaseMember);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseUserList, this,
            &WigCaseBaseInfo::slotGetLawCaseUserList);
    connect(m_caseOption, &LawCaseOption::signalUpdateLawCaseUser, this,
            &WigCaseBaseInfo::slotUpdateLawCaseUser);
    m_details = new WigCaseDetails(this);
    placePage(ui->tab, m_details);
    connect(m_details, &WigCaseDetails::signalUpdateCase, this, &WigCaseBaseInfo::signalUpdateCase);
    showCaseStatus();
}

// Defined here because the unique_ptr needs the complete Ui class to delete it.
WigCaseBaseInfo::~WigCaseBaseInfo() = default;

// Call it once per tab: a widget takes only one layout, and a second one would not be installed.
// Adding the page also makes the tab its parent.
void WigCaseBaseInfo::placePage(QWidget *tab, QWidget *page)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

// Makes another case the current one. The order matters: old detail out, new id in, request sent,
// existing pages told, and the wanted tab shown last.
void WigCaseBaseInfo::openCase(const QString &caseId, Common::ShowCasePage page, bool bAdd)
{
    m_lawCaseId.clear();
    m_details->clearInfo();
    // The detail of the case shown before must not reach the new case's tabs
    // while its own detail is on the way.
    m_caseDetail = LawCaseNet::CaseDetailTwo();
    showCaseStatus();
    // The tab widget reports a change only when the index differs. Going back to the details first
    // makes the last line fire even if the wanted page was the one already shown for the case
    // before.
    ui->tabWidget->setCurrentIndex(Common::CasePageDetails);
    m_lawCaseId = caseId;
    m_caseDetail.lawCaseInfo.lawCaseId = caseId;
    // Must be set before the progress tab is shown below, since the tab change reads it.
    m_openTemplates = bAdd;
    m_caseOption->getLawCaseInfo(Global::instance()->userInfo().allUserId, caseId);

    m_details->setLawCaseId(caseId);
    if (m_progress)
        m_progress->setLawCaseId(caseId, bAdd);
    if (m_documents)
        m_documents->setLawCaseId(caseId);
    if (m_material)
        m_material->setLawCaseId(caseId);
    if (m_enterpriseFiles)
        m_enterpriseFiles->setLawCaseId(caseId);
    if (m_workRecords) {
        m_workRecords->setLawCaseAndStageLink(caseId, QString());
        m_workRecords->setLawCaseId(caseId);
    }
    if (m_taskPanel)
        m_taskPanel->setLawCaseId(caseId);
    // Runs on_tabWidget_currentChanged unless the details are wanted. The page is then made if
    // needed and gets the new id.
    ui->tabWidget->setCurrentIndex(page);
}

// Makes the page on its first visit and refills it on every visit. slotGetLawCaseInfo calls this
// directly as well, so each branch must stand being run twice for the same tab. Before the detail
// has arrived, the case name and members passed on are empty.
void WigCaseBaseInfo::on_tabWidget_currentChanged(int index)
{
    const QString caseName = m_caseDetail.lawCaseInfo.name;
    switch (index) {
    case Common::CasePageProgress:
        if (!m_progress) {
            m_progress = new WigCaseProgress(ui->tab_2);
            placePage(ui->tab_2, m_progress);
            connect(m_progress, &WigCaseProgress::signalReturn, this, &WigCaseBaseInfo::signalGoHome);
        }
        m_progress->setLawCaseId(m_lawCaseId, m_openTemplates);
        // The wish to open the templates holds for one visit only. Later visits and the refill
        // after the detail arrives pass false.
        m_openTemplates = false;
        m_progress->setCaseName(caseName, hasAdvisoryUnit());
        break;
    case Common::CasePageDocuments:
        if (!m_documents) {
            m_documents = new WidgetDocumentInformation(CASE_DOC_KIND_OWN, ui->tab_3);
            placePage(ui->tab_3, m_documents);
        }
        m_documents->setLawCaseId(m_lawCaseId);
        m_documents->setCaseInfo(caseName, m_caseDetail.lawCaseInfo.lawCaseId, hasAdvisoryUnit());
        break;
    case Common::CasePageReference:
        if (!m_material) {
            m_material = new WigMaterial(ui->tab_4);
            placePage(ui->tab_4, m_material);
        }
        m_material->setLawCaseId(m_lawCaseId);
        m_material->setCaseName(caseName);
        break;
    case Common::CasePageWorkRecords:
        if (!m_workRecords) {
            m_workRecords = new WigWorkRecordManager(1, ui->tab_5);
            placePage(ui->tab_5, m_workRecords);
        }
        m_workRecords->clearRecordList();
        m_workRecords->setLawCaseAndStageLink(m_lawCaseId, QString());
        m_workRecords->setLawCaseId(m_lawCaseId);
        m_workRecords->resetRecordPerson(m_caseDetail.lawCaseMember);
        break;
    case Common::CasePageEnterpriseFiles:
        ensureEnterpriseFilesPage();
        m_enterpriseFiles->setLawCaseId(m_lawCaseId);
        // While the detail is loading the unit is unknown, so only the case id is passed. The
        // refill from slotGetLawCaseInfo then brings the name.
        if (hasAdvisoryUnit())
            m_enterpriseFiles->setCaseInfo(caseName, m_caseDetail.lawCaseInfo.lawCaseId);
        break;
    default:
        break;
    }
}

// Needed from two sides: the tab change and the arrival of the detail. The early return keeps the
// tab from getting a second page and layout.
void WigCaseBaseInfo::ensureEnterpriseFilesPage()
{
    if (m_enterpriseFiles)
        return;
    m_enterpriseFiles = new WigAdvissoryDoc(ui->tab_6);
    placePage(ui->tab_6, m_enterpriseFiles);
}

void WigCaseBaseInfo::slotGetLawCaseInfo(LawCaseNet::CaseDetailTwo detail)
{
    // An answer for a case opened before this one is no longer wanted.
    const QString replyCaseId = detail.lawCaseInfo.lawCaseId;
    // If case A and then case B is opened, a late answer for A carries an id that differs from B's
    // and is dropped. An answer without an id passes: it replaces the detail, while m_lawCaseId
    // still names the open case.
    if (!replyCaseId.isEmpty() && replyCaseId != m_lawCaseId)
        return;
    // Stored before the tabs change, because removing the shown tab fires the tab change slot,
    // which reads it.
    m_caseDetail = detail;
    m_details->setCaseDetail(detail);
    showCaseStatus();

    if (hasAdvisoryUnit()) {
        // With six tabs this one has index 5. A count of 5 is below 6, so the tab is added; a
        // count of 6 is left alone, so a second answer adds no duplicate.
        if (ui->tabWidget->count() < EnterpriseFilesTab + 1) {
            ensureEnterpriseFilesPage();
            ui->tabWidget->addTab(ui->tab_6, QStringLiteral("企业文件"));
        }
    } else if (ui->tabWidget->count() > EnterpriseFilesTab) {
        // removeTab takes out the tab but does not delete ui->tab_6. The page stays in it and can
        // be added again for a later case with a unit.
        ui->tabWidget->removeTab(EnterpriseFilesTab);
    }
    ui->pushButton_teamTask->setVisible(hasAdvisoryUnit());
    ui->pushButton_unitMember->setVisible(hasAdvisoryUnit());
    // Without a group id there is no conversation to open.
    ui->pushButton_gotoCaseChat->setVisible(!detail.groupId.isEmpty());

    // A tab shown before the answer had only the case id: hand it the rest.
    if (ui->tabWidget->currentIndex() != Common::CasePageDetails)
        on_tabWidget_currentChanged(ui->tabWidget->currentIndex());
}

// Closing and restoring need a known status; without one the button waits.
void WigCaseBaseInfo::showCaseStatus()
{
    const QString status = caseStatus();
    ui->pushButton_endCase->setToolTip(status == CASE_STATUS_CLOSED ? QStringLiteral("恢复")
                                                                    : QStringLiteral("结案"));
    ui->pushButton_endCase->setEnabled(status == CASE_STATUS_OPEN || status == CASE_STATUS_CLOSED);
}

// Only asks and passes on the wanted status. The stored status stays as it is until m_closeDialog
// reports the result to slotCloseLawCase.
void WigCaseBaseInfo::on_pushButton_endCase_clicked()
{
    QString target;
    MessageBox box(this);
    if (caseStatus() == CASE_STATUS_OPEN) {
        box.setText(
            QStringLiteral("结案后案件将显示在已结列表中,仍可前往编辑，但系统将不再提醒合办律师该案动态。"
                           "您是否确认结案?"),
            QStringLiteral("结案"));
        target = CASE_STATUS_CLOSED;
    } else if (caseStatus() == CASE_STATUS_CLOSED) {
        box.setText(QStringLiteral("恢复的案件将保存到在办案件中，您确定要恢复该案件吗?"),
                    QStringLiteral("恢复"));
        target = CASE_STATUS_OPEN;
    } else {
        // With an unknown status there is nothing to switch to, so no question is asked.
        return;
    }
    // Any result other than 1 counts as a refusal.
    if (box.exec() != 1)
        return;
    if (!m_closeDialog) {
        m_closeDialog = new WigCloseCase(this);
        // Connected only when the dialog is made. Connecting on every click would run the slot
        // several times for one answer, and an even number of runs would flip the status back.
        connect(m_closeDialog, &WigCloseCase::signalCloseLawCase, this, &WigCaseBaseInfo::slotCloseLawCase);
    }
    m_closeDialog->setCaseInfo(m_lawCaseId, target);
}

void WigCaseBaseInfo::slotCloseLawCase(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("改变案件状态失败"));
        return;
    }
    // The answer says only whether the change worked, so the new status is derived from the stored
    // one: open becomes closed, and anything else becomes open.
    m_caseDetail.lawCaseInfo.status =
        caseStatus() == CASE_STATUS_OPEN ? CASE_STATUS_CLOSED : CASE_STATUS_OPEN;
    showCaseStatus();
    Global::showInfoTip(QStringLiteral("改变案件状态成功"));
}

void WigCaseBaseInfo::on_pushButton_AddCaseJointPerson_clicked()
{
    if (!m_personPicker) {
        m_personPicker = new DlgAddPerson(this);
        connect(m_personPicker, &DlgAddPerson::signalChossePerson, this, &WigCaseBaseInfo::setMember);
    }
    // Set on each click, because the one picker is reused and the members or the case may have
    // changed since.
    m_personPicker->setSelectedPersons(m_caseDetail.lawCaseMember, m_caseDetail.lawCaseInfo.allUserId);
    m_personPicker->show();
}

// Sends the complete list of chosen ids, not a difference. The stored members change only in
// slotUpdateLawCaseMember, once the answer is in.
void WigCaseBaseInfo::setMember(QVector<Network::LawyerInfo> member)
{
    QVector<QString> ids;
    for (const Network::LawyerInfo &lawyer : member)
        ids.append(lawyer.allUserId);
    m_caseOption->updateLawCaseMember(Global::instance()->userInfo().allUserId, m_lawCaseId, ids);
}

void WigCaseBaseInfo::slotUpdateLawCaseMember(QVector<Network::LawyerInfo> reply, bool result)
{
    // A refused change leaves the members as they were; the refusal's list
    // is no membership the next picker should offer.
    if (!result) {
        Global::showErrorTip(QStringLiteral("操作失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("操作成功"));
    m_caseDetail.lawCaseMember = reply;
    // The details page holds its own copy of the case detail, so it has to be told as well.
    m_details->setMembers(reply);
}

// Shows the dialog at once and asks for the case's current members on each click. Their ticks are
// set when slotGetLawCaseUserList gets the answer.
void WigCaseBaseInfo::on_pushButton_unitMember_clicked()
{
    if (!m_unitMemberDialog) {
        m_unitMemberDialog = new DlgAdvisoryUnitMember(this);
        connect(m_unitMemberDialog, &DlgAdvisoryUnitMember::signalCheckedMembers, this,
                &WigCaseBaseInfo::slotCheckedMembers);
    }
    // openCase empties the detail but leaves the button as it was, so the unit can be unknown here
    // until the answer arrives.
    if (hasAdvisoryUnit())
        m_unitMemberDialog->setAdvisoryUnitId(m_caseDetail.lawCaseInfo.advisoryUnitId);
    m_unitMemberDialog->show();
    m_caseOption->getLawCaseUserList(m_lawCaseId);
}

void WigCaseBaseInfo::slotGetLawCaseUserList(QVector<AdvisoryUnitNet::AdvisoryUnitMember> reply)
{
    if (m_unitMemberDialog)
        m_unitMemberDialog->setCheckedMembers(reply);
}

// Like setMember, this sends the whole selection. With nothing checked, an empty list goes out.
void WigCaseBaseInfo::slotCheckedMembers(QVector<AdvisoryUnitNet::AdvisoryUnitMember> memberds)
{
    QStringList ids;
    for (const AdvisoryUnitNet::AdvisoryUnitMember &member : memberds)
        ids << member.memberId;
    m_caseOption->updateLawCaseUser(m_lawCaseId, ids);
}

void WigCaseBaseInfo::slotUpdateLawCaseUser(bool ok)
{
    if (ok)
        Global::showInfoTip(QStringLiteral("更新企业成员成功"));
    else
        Global::showErrorTip(QStringLiteral("更新成员失败"));
}

void WigCaseBaseInfo::slideIn(QWidget *panel)
{
    // A panel covers the workspace: it must paint its whole area and lie on
    // top of the tabs it slides over.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setAutoFillBackground(true);
    panel->raise();
    SlidePanel::slideIn(panel, this);
}

// One slot serves all three panels: the sender tells which one to slide out. Called directly,
// without a signal, it does nothing.
void WigCaseBaseInfo::slotReturn()
{
    if (auto *panel = qobject_cast<QWidget *>(sender()))
        SlidePanel::slideOut(panel, this);
}

void WigCaseBaseInfo::on_pushButton_gotoCaseChat_clicked()
{
    if (!m_chatPanel) {
        m_chatPanel = new WigSingalChat(this);
        connect(m_chatPanel, &WigSingalChat::signalFanhui, this, &WigCaseBaseInfo::slotReturn);
        // An explicit hide keeps the new child from appearing together with its parent before it
        // slides in.
        m_chatPanel->hide();
        m_chatPanel->setFlag(QStringLiteral("singalGroup"));
    }
    m_chatPanel->setFlag(QStringLiteral("singalGroup"));
    ImServerDefine::ConvInfo conversation;
    conversation.conv_id = m_caseDetail.groupId;
    conversation.conv_name = m_caseDetail.lawCaseInfo.name;
    conversation.conv_type = 2;
    // The panel is shared by all cases, so the conversation is set again on every click before it
    // slides in.
    m_chatPanel->setConvInfo(conversation);
    slideIn(m_chatPanel);
}

void WigCaseBaseInfo::on_pushButton_caseSchedule_clicked()
{
    if (!m_schedulePanel) {
        m_schedulePanel = new WidCaseSchedule(this);
        connect(m_schedulePanel, &WidCaseSchedule::signalReturn, this, &WigCaseBaseInfo::slotReturn);
        m_schedulePanel->hide();
    }
    // Taken from the stored detail, so the list reflects the last accepted member change.
    m_schedulePanel->setCaseMembers(m_caseDetail.lawCaseMember);
    m_schedulePanel->setLawCaseId(m_lawCaseId);
    slideIn(m_schedulePanel);
}

void WigCaseBaseInfo::on_pushButton_teamTask_clicked()
{
    if (!m_taskPanel) {
        m_taskPanel = new WigTaskManager(this);
        connect(m_taskPanel, &WigTaskManager::signalReturn, this, &WigCaseBaseInfo::slotReturn);
        m_taskPanel->hide();
    }
    if (hasAdvisoryUnit())
        m_taskPanel->setAdvisoryUnitId(m_caseDetail.lawCaseInfo.advisoryUnitId);
    m_taskPanel->setLawCaseId(m_lawCaseId);
    slideIn(m_taskPanel);
}

void WigCaseBaseInfo::on_pushButton_fanhui_clicked()
{
    emit signalGoHome();
}

// The panels lie over the workspace outside any layout, so nothing else resizes them with it.
// Hidden panels are resized too, and those not made yet are skipped.
void WigCaseBaseInfo::resizeEvent(QResizeEvent *event)
{
    for (QWidget *panel : {static_cast<QWidget *>(m_chatPanel), static_cast<QWidget *>(m_schedulePanel),
                           static_cast<QWidget *>(m_taskPanel)}) {
        if (panel)
            panel->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}
