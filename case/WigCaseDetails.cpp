/*
 * Shows one case's basic information and its parties, and handles changes to the parties. The
 * workspace pushes data in through setLawCaseId, setCaseDetail and setMembers. Adding, editing or
 * deleting a party ends in slotUpdateThirdInfo, which fetches the whole detail again through this
 * page's own m_caseOption, and slotGetLawCaseInfo shows it. The case id inside m_caseDetail ties
 * this together: it selects the case to reload and decides which answers are accepted.
 */
#include "case/WigCaseDetails.h"

#include "ui_WigCaseDetails.h"

#include "case/CaseInfoShow.h"
#include "case/DlgAddThirdInfo.h"
#include "case/DlgEditThirdInfo.h"
#include "case/ThirdInfoModel.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/ModifyDeleteDelegate.h"
#include "common/UiUtils.h"

#include <QButtonGroup>
#include <QHeaderView>

WigCaseDetails::WigCaseDetails(QWidget *parent) : QWidget(parent), ui(new Ui::WigCaseDetails)
{
    ui->setupUi(this);
    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseInfo, this, &WigCaseDetails::slotGetLawCaseInfo);
    connect(m_caseOption, &LawCaseOption::signalDeleteLawCaseRoleContact, this,
            &WigCaseDetails::slotDeleteLawCaseRoleContact);

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    // The button ids double as page numbers of the stacked widget: slotCurrentPage receives 0 or 1
    // and passes it on as the index.
    group->addButton(ui->toolButton_ajjbxx, 0);
    group->addButton(ui->toolButton_gfxx, 1);
    connect(group, &QButtonGroup::idClicked, this, &WigCaseDetails::slotCurrentPage);
    ui->toolButton_ajjbxx->setChecked(true);
    ui->stackedWidget->setCurrentIndex(0);
    ui->pushButton_modifyCase->show();
    ui->pushButton_addThirdPerson->hide();

    m_infoShow = new CaseInfoShow(this);
    ui->horizontalLayout_caseInfo->addWidget(m_infoShow);

    ui->tableView->horizontalHeader()->setObjectName(QStringLiteral("WigCaseDetailsThird"));
    ui->tableView->verticalHeader()->hide();
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableView->setShowGrid(false);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setFocusPolicy(Qt::NoFocus);
    ui->tableView->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    connect(ui->tableView, &XTableView::sigHoverRow, this, &WigCaseDetails::slotHoverRow);

    m_model = new ThirdInfoModel(ui->tableView);
    m_delegate = new ModifyDeleteDelegate(ui->tableView);
    connect(m_delegate, &ModifyDeleteDelegate::signalModify, this, &WigCaseDetails::slotModifyThirdInfo);
    connect(m_delegate, &ModifyDeleteDelegate::signalDelete, this, &WigCaseDetails::slotDeleteThirdInfo);
    ui->tableView->setModel(m_model);
    // The delegate in column 3 reports clicks by row, and the slots look up the party in the model
    // by that row.
    ui->tableView->setItemDelegateForColumn(3, m_delegate);

    m_addDialog = new DlgAddThirdInfo(this);
    m_editDialog = new DlgEditThirdInfo(this);
    connect(m_addDialog, &DlgAddThirdInfo::signalUpdateThirdInfo, this, &WigCaseDetails::slotUpdateThirdInfo);
    connect(m_editDialog, &DlgEditThirdInfo::signalUpdateThirdInfo, this,
            &WigCaseDetails::slotUpdateThirdInfo);
}

WigCaseDetails::~WigCaseDetails() = default;

// Empties what is shown, not m_caseDetail. The case id needed for a reload therefore survives.
void WigCaseDetails::clearInfo()
{
    m_model->clear();
    m_infoShow->clearInfo();
}

void WigCaseDetails::setLawCaseId(const QString &lawCaseId)
{
    ui->toolButton_ajjbxx->setChecked(true);
    // Checking a button in code does not emit idClicked, so the page has to be switched here as
    // well.
    slotCurrentPage(0);
    clearInfo();
    // From here on slotGetLawCaseInfo drops a reload still on its way for the previous case.
    m_caseDetail.lawCaseInfo.lawCaseId = lawCaseId;
    m_addDialog->setLawCaseId(lawCaseId);
}

// Takes the detail as given, without comparing ids. The workspace has already sorted out late
// answers.
void WigCaseDetails::setCaseDetail(const LawCaseNet::CaseDetailTwo &detail)
{
    clearInfo();
    m_caseDetail = detail;
    m_infoShow->setCaseDetail(detail);
    showRoleContacts(detail);
    m_addDialog->setLawCaseId(m_caseDetail.lawCaseInfo.lawCaseId);
}

void WigCaseDetails::setMembers(const QVector<Network::LawyerInfo> &members)
{
    // The stored copy is what the modify button sends out, so it must carry the new members too.
    m_caseDetail.lawCaseMember = members;
    m_infoShow->setMembers(members);
}

void WigCaseDetails::showRoleContacts(const LawCaseNet::CaseDetailTwo &detail)
{
    m_model->setRoleContacts(detail.caseRole);
    // With no parties the whole table is hidden, header included.
    ui->tableView->setVisible(m_model->rowCount() > 0);
}

// Each sub-page has its own button: modify on page 0, add on the other.
void WigCaseDetails::slotCurrentPage(int page)
{
    ui->stackedWidget->setCurrentIndex(page);
    ui->pushButton_modifyCase->setVisible(page == 0);
    ui->pushButton_addThirdPerson->setVisible(page != 0);
}

void WigCaseDetails::on_pushButton_modifyCase_clicked()
{
    emit signalUpdateCase(m_caseDetail, QString());
}

void WigCaseDetails::on_pushButton_addThirdPerson_clicked()
{
    // The dialog is reused, so an empty contact replaces whatever was entered the last time.
    m_addDialog->setRoleContact(LawCaseNet::RoleContact());
    m_addDialog->show();
}

void WigCaseDetails::slotModifyThirdInfo(int row)
{
    m_editDialog->setRoleContact(m_model->roleContactAt(row));
    m_editDialog->show();
}

// The row stays in the table until the answer arrives. On success the reload removes it; on
// failure nothing changes.
void WigCaseDetails::slotDeleteThirdInfo(int row)
{
    m_caseOption->deleteLawCaseRoleContact(m_model->roleContactAt(row).id);
}

void WigCaseDetails::slotDeleteLawCaseRoleContact(bool reply)
{
    if (reply) {
        Global::showInfoTip(QStringLiteral("删除各方信息成功"));
        slotUpdateThirdInfo();
    } else {
        Global::showErrorTip(QStringLiteral("删除各方信息失败"));
    }
}

// Shared by both dialogs and the delete answer. The list is read anew instead of being patched
// locally.
void WigCaseDetails::slotUpdateThirdInfo()
{
    m_caseOption->getLawCaseInfo(Global::instance()->userInfo().allUserId,
                                 m_caseDetail.lawCaseInfo.lawCaseId);
}

void WigCaseDetails::slotGetLawCaseInfo(LawCaseNet::CaseDetailTwo detail)
{
    // A reload asked for before another case was opened belongs to that case.
    const QString openCaseId = m_caseDetail.lawCaseInfo.lawCaseId;
    const QString replyCaseId = detail.lawCaseInfo.lawCaseId;
    // An answer without an id is let through and handled as a reply for the open case.
    if (!replyCaseId.isEmpty() && replyCaseId != openCaseId)
        return;
    clearInfo();
    m_caseDetail = detail;
    // An unreadable reply empties the page but the case stays open.
    m_caseDetail.lawCaseInfo.lawCaseId = openCaseId;
    // The views get the reply as it came. Only the stored copy has the case id put back.
    m_infoShow->setCaseDetail(detail);
    showRoleContacts(detail);
}

void WigCaseDetails::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}
