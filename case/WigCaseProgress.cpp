/*
 * Drives a board of case stages from service replies. Showing the widget requests the flow and the
 * case members; the flow reply builds one list entry per stage and selects the first link found,
 * whose detail is then requested for the panel. User actions in the entries, the panel and the
 * dialogs come back as signals to the slots here. m_stageList holds the stages for the template
 * dialogs beside the visible entries, so adding or deleting a stage must change both.
 * m_currentLinkDetail names the link on which refreshes act.
 */
#include "case/WigCaseProgress.h"

#include "case/CaseGlobal.h"
#include "case/CaseStageListWidget.h"
#include "case/DlgSaveTemplate.h"
#include "case/DlgTemplateLibrary.h"
#include "case/WigCaseExportRecord.h"
#include "case/WigCaseSingleProgress.h"
#include "case/WigStageLinkInfo.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/InputDialog.h"
#include "ui_WigCaseProgress.h"

#include <QEvent>

WigCaseProgress::WigCaseProgress(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCaseProgress), m_option(new LawCaseOption(this))
{
    ui->setupUi(this);
    connect(m_option, &LawCaseOption::signalGetLawCaseFlowStage, this,
            &WigCaseProgress::slotGetLawCaseFlowStage);
    connect(m_option, &LawCaseOption::signalGetLawCaseFlowStageLinkDetails, this,
            &WigCaseProgress::slotGetLawCaseFlowStageLinkDetails);
    connect(m_option, &LawCaseOption::signalAddLawCaseFlowStage, this,
            &WigCaseProgress::slotAddLawCaseFlowStage);
    connect(m_option, &LawCaseOption::signalGetLawCaseMember, this, &WigCaseProgress::slotGetLawCaseMember);
    // The sender is shared and can outlive this widget; naming this as receiver ends the
    // connection when the widget is destroyed.
    connect(CaseGlobal::instance(), &CaseGlobal::SigUpdateStageLinkData, this,
            &WigCaseProgress::OnUpdateStageLinkData);
    installEventFilter(this);

    m_stageListWidget = new CaseStageListWidget(this);
    connect(m_stageListWidget, &CaseStageListWidget::signalUpdateStageSort, this,
            &WigCaseProgress::slotUpdateStageSort);
    ui->verticalLayout_listWidget->insertWidget(0, m_stageListWidget, 1);
    ui->label_return->installEventFilter(this);

    m_panel = new WigStageLinkInfo(this);
    connect(m_panel, &WigStageLinkInfo::signalUpDateStageLink, this, &WigCaseProgress::slotUpDateStageLink);
    connect(m_panel, &WigStageLinkInfo::signalDeleteStageLink, this, &WigCaseProgress::slotDeleteStageLink);
    ui->verticalLayout_stageLinkInfo->addWidget(m_panel);

    m_templateLibrary = new DlgTemplateLibrary(this);
    connect(m_templateLibrary, &DlgTemplateLibrary::signalAplyTemplateSucceed, this,
            &WigCaseProgress::slotAplyTemplateSucceed);
    ui->label_return->hide();
    ui->frame_proGressBg->show();
    m_exportRecord = new WigCaseExportRecord(this);
}

WigCaseProgress::~WigCaseProgress()
{
    delete ui;
}

QString WigCaseProgress::allUserId() const
{
    return Global::instance()->userInfo().allUserId;
}

int WigCaseProgress::templateRequests() const
{
    return m_templateLibrary->openCount();
}

// Stores the id without loading anything: the flow is fetched at the next show, or once a template
// has been applied. A new case goes to page 1 with the template library open and no stages handed
// over.
void WigCaseProgress::setLawCaseId(const QString &lawCaseId, bool bNewCase)
{
    m_lawCaseId = lawCaseId;
    if (bNewCase) {
        ui->stackedWidget->setCurrentIndex(1);
        m_templateLibrary->showForCase(lawCaseId, {});
    } else {
        ui->stackedWidget->setCurrentIndex(0);
    }
}

// The advisory flag is given to the entries as they are made, so it must be set before the flow
// reply arrives; entries already standing keep the old value.
void WigCaseProgress::setCaseName(const QString &caseName, bool isAdvisoryUnitCase)
{
    m_caseName = caseName;
    m_isAdvisoryUnitCase = isAdvisoryUnitCase;
}

bool WigCaseProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        load();
    else if (watched == ui->label_return && event->type() == QEvent::MouseButtonRelease)
        emit signalReturn();
    return QWidget::eventFilter(watched, event);
}

// Two independent requests whose replies may come in either order; the members go to the panel
// alone and do not wait for the stages.
void WigCaseProgress::load()
{
    m_option->getLawCaseFlowStage(allUserId(), m_lawCaseId);
    m_option->getLawCaseMember(allUserId(), m_lawCaseId);
}

// An empty flow leads to the template library instead of the board. Otherwise the entries are
// rebuilt from scratch.
void WigCaseProgress::slotGetLawCaseFlowStage(QVector<LawCaseNet::Stage> reply)
{
    if (reply.isEmpty()) {
        ui->stackedWidget->setCurrentIndex(1);
        m_templateLibrary->showForCase(m_lawCaseId, {});
        return;
    }
    m_stageList = reply;
    m_stageListWidget->clearStages();
    for (const LawCaseNet::Stage &stage : reply)
        appendStageEntry(stage);
    // A separate loop, because selecting a link addresses every entry and so all of them must
    // exist. With stages of 0, 3 and 2 links, the first link of the second stage is chosen.
    for (const LawCaseNet::Stage &stage : reply) {
        if (!stage.stageLinkList.isEmpty()) {
            slotClickedStageLink(stage.stageLinkList.first());
            m_panel->show();
            return;
        }
    }
    m_panel->hide();
}

void WigCaseProgress::appendStageEntry(const LawCaseNet::Stage &stage)
{
    auto *entry = new WigCaseSingleProgress(m_isAdvisoryUnitCase, this);
    connect(entry, &WigCaseSingleProgress::signalClickedStageLink, this,
            &WigCaseProgress::slotClickedStageLink);
    connect(entry, &WigCaseSingleProgress::signalDeleteStage, this, &WigCaseProgress::slotDeleteStage);
    connect(entry, &WigCaseSingleProgress::signalDeleteStageLink, this,
            &WigCaseProgress::slotDeleteStageLink);
    connect(entry, &WigCaseSingleProgress::signalHeightChange, this, &WigCaseProgress::slotHeightChange);
    connect(entry, &WigCaseSingleProgress::signalClearChecked, this, &WigCaseProgress::slotClearChecked);
    connect(entry, &WigCaseSingleProgress::signalAddLawCaseFlowStageLinkRecord, this,
            &WigCaseProgress::slotAddLawCaseFlowStageLinkRecord);
    entry->setStage(stage);
    // The item is not in the list yet, so the count equals the row it will get: with three entries
    // standing, the new one gets row 3.
    entry->setRow(m_stageListWidget->count());
    // The width is fixed before the entry's size is read for the item's hint.
    entry->setFixedWidth(m_stageListWidget->width());
    // Constructing the item with the list as parent already appends it.
    auto *item = new QListWidgetItem(m_stageListWidget);
    item->setSizeHint(entry->size());
    m_stageListWidget->setItemWidget(item, entry);
}

// Returns null when no entry has the stage, and then leaves row untouched.
WigCaseSingleProgress *WigCaseProgress::entryOfStage(const QString &stageId, int *row) const
{
    for (int i = 0; i < m_stageListWidget->count(); ++i) {
        WigCaseSingleProgress *entry = m_stageListWidget->entryAt(i);
        if (entry && entry->stage().stageId == stageId) {
            if (row)
                *row = i;
            return entry;
        }
    }
    return nullptr;
}

// The id goes to every entry, not just to the one that owns the link, since the earlier selection
// may lie in another stage. The panel changes only when the detail arrives.
void WigCaseProgress::slotClickedStageLink(LawCaseNet::StageLink stageLink)
{
    for (int i = 0; i < m_stageListWidget->count(); ++i) {
        if (WigCaseSingleProgress *entry = m_stageListWidget->entryAt(i))
            entry->selectStageLink(stageLink.stageLinkId);
    }
    m_option->getLawCaseFlowStageLinkDetails(allUserId(), stageLink.stageLinkId);
}

void WigCaseProgress::slotGetLawCaseFlowStageLinkDetails(LawCaseNet::CaseStageLinkDetail reply)
{
    m_currentLinkDetail = reply;
    m_panel->setLinkDetail(reply);
    if (m_panel->isHidden())
        m_panel->show();
    // The flag serves one reply: an ordinary click on a link loads the same detail but must not
    // touch the chip or report an update.
    if (m_refreshChipOnDetail) {
        refreshStageLinkChip(reply.stageLinkBean);
        m_refreshChipOnDetail = false;
    }
}

// If the stage has left the board since the request, neither the chip nor the success tip appears.
void WigCaseProgress::refreshStageLinkChip(const LawCaseNet::StageLink &link)
{
    WigCaseSingleProgress *entry = entryOfStage(link.stageId);
    if (!entry)
        return;
    entry->updateStageLink(link);
    Global::showInfoTip(QStringLiteral("更新案件环节成功"));
}

void WigCaseProgress::slotGetLawCaseMember(LawCaseNet::Members reply)
{
    m_panel->setCaseMembers(reply);
}

// The signal names no link, so the one last shown in the panel is refreshed; before any detail has
// arrived its id is empty and the call ends there.
void WigCaseProgress::OnUpdateStageLinkData()
{
    slotUpDateStageLink(m_currentLinkDetail.stageLinkBean.stageLinkId, true);
}

// Only the link in the panel is fetched again; news of another link is ignored. updateSatus
// decides whether the reply also refreshes the chip.
void WigCaseProgress::slotUpDateStageLink(QString stageLinkId, bool updateSatus)
{
    if (stageLinkId.isEmpty() || stageLinkId != m_currentLinkDetail.stageLinkBean.stageLinkId)
        return;
    m_refreshChipOnDetail = updateSatus;
    m_option->getLawCaseFlowStageLinkDetails(allUserId(), stageLinkId);
}

void WigCaseProgress::on_pushButton_addCaseCourse_clicked()
{
    InputDialog dialog(QStringLiteral("新增案件进程"), QStringLiteral("请输入案件进程名称"), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_option->addLawCaseFlowStage(allUserId(), dialog.text(), m_lawCaseId, QString());
}

// Nothing is drawn before the service confirms with code "1"; a refusal leaves the board as it
// was.
void WigCaseProgress::slotAddLawCaseFlowStage(LawCaseNet::RenameAndAddStageReply reply)
{
    if (reply.code != QLatin1String("1")) {
        Global::showErrorTip(QStringLiteral("新增案件流程失败"));
        return;
    }
    m_stageList.append(reply.bean);
    appendStageEntry(reply.bean);
    Global::showInfoTip(QStringLiteral("新增案件流程成功"));
}

// A link whose stage is not on this board is ignored; otherwise the new link becomes the selected
// one.
void WigCaseProgress::slotAddLawCaseFlowStageLinkRecord(LawCaseNet::AddStageLinkReply reply)
{
    if (entryOfStage(reply.bean.stageId))
        slotClickedStageLink(reply.bean);
}

void WigCaseProgress::slotDeleteStage(QString stageId)
{
    int row = -1;
    if (!entryOfStage(stageId, &row))
        return;
    // The entry may be the sender of the signal being handled, so it must outlive this call;
    // deleting the item alone is harmless to it.
    m_stageListWidget->removeItemWidget(m_stageListWidget->item(row)); // deletes the entry later
    delete m_stageListWidget->takeItem(row);
    // Entries report height changes by row number. After deleting row 1 of four, the old rows 2
    // and 3 must become 1 and 2, or slotHeightChange would resize the wrong item.
    m_stageListWidget->renumberRows();
    for (int i = 0; i < m_stageList.size(); ++i) {
        if (m_stageList.at(i).stageId == stageId) {
            m_stageList.remove(i);
            break;
        }
    }
}

void WigCaseProgress::slotDeleteStageLink(LawCaseNet::StageLink stageLink)
{
    int row = -1;
    WigCaseSingleProgress *entry = entryOfStage(stageLink.stageId, &row);
    if (!entry)
        return;
    // A true result ends the search for another link to select.
    const bool clicked = entry->removeStageLink(stageLink.stageLinkId);
    entry->slotUpdateStageLinkSort(QString(), QString());
    if (clicked)
        return;
    const int count = m_stageListWidget->count();
    // Looks for a stage with a link to click, first below the changed one, then from the top. With
    // four stages and a deletion in row 1, rows 2 and 3 are tried, then 0 and 1. When none
    // accepts, the panel has nothing to show and hides.
    for (int i = row + 1; i < count; ++i) {
        if (m_stageListWidget->entryAt(i)->clickStageLinkAt(0))
            return;
    }
    for (int i = 0; i < count; ++i) {
        if (m_stageListWidget->entryAt(i)->clickStageLinkAt(0))
            return;
    }
    m_panel->hide();
}

// The list takes a row's height from the item's hint, not from the entry, so a growing entry must
// pass its size on. The range check covers a row that no longer exists.
void WigCaseProgress::slotHeightChange(int row, QSize size)
{
    if (row >= 0 && row < m_stageListWidget->count())
        m_stageListWidget->item(row)->setSizeHint(size);
}

// The entry that sent the signal keeps its own mark; called directly, without a sender, this
// clears all of them.
void WigCaseProgress::slotClearChecked()
{
    for (int i = 0; i < m_stageListWidget->count(); ++i) {
        WigCaseSingleProgress *entry = m_stageListWidget->entryAt(i);
        if (entry && entry != sender())
            entry->setHeaderChecked(false);
    }
}

void WigCaseProgress::slotUpdateStageSort()
{
    m_option->updateStageSort(allUserId(), m_stageListWidget->stageIds());
}

// The widget may be visible already, in which case no show event would load the new stages; hence
// the explicit load.
void WigCaseProgress::slotAplyTemplateSucceed(bool bSucceed)
{
    if (!bSucceed)
        return;
    ui->stackedWidget->setCurrentIndex(0);
    load();
}

void WigCaseProgress::on_pushButton_templateLibrary_clicked()
{
    m_templateLibrary->showForCase(m_lawCaseId, m_stageList);
}

void WigCaseProgress::on_pushButton_saveLibrary_clicked()
{
    if (!m_saveTemplate)
        m_saveTemplate = new DlgSaveTemplate(this);
    // The stages are handed over at each opening, since the dialog is kept and the board may have
    // changed in between.
    m_saveTemplate->setStageList(m_lawCaseId, LawCaseNet::toTempletStages(m_stageList));
    m_saveTemplate->show();
}

void WigCaseProgress::on_pushButton_caseStegeMore_clicked()
{
    m_exportRecord->setCaseInfo(m_lawCaseId, m_caseName);
    m_exportRecord->show();
}
