/*
 * Loads the stage links of an order into a list and shows the details of the selected one.
 * setLawCaseId empties the page and asks for the links; the answer selects the first open link,
 * whose details are then requested and drawn by showStageDetail. Changes to files and work records
 * are shown by fetching the details again, while finishing a link updates its list entry in place
 * and moves on to the next. m_stageLinkId names the link that the buttons act on, and two
 * generation counters sort out answers that come too late.
 */
#include "marketplace/WigOrderWorkArea.h"
#include "ui_WigOrderWorkArea.h"

#include "common/CaseFolders.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "marketplace/DeleteDelegate.h"
#include "marketplace/DlgOpreatManual.h"
#include "marketplace/FlowFileModel.h"
#include "marketplace/WigFileTemplate.h"
#include "marketplace/WigOrderFlowItem.h"
#include "marketplace/net/SelvardOrderOption.h"
#include "network/net/FileNetOption.h"
#include "workrecord/DlgAddWorkRecord.h"
#include "workrecord/WigWorkRecord.h"
#include "workrecord/net/CaseRecord.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>

namespace {

// The value sent to finish a stage link. When reading, 0 means open and anything else counts as
// finished.
constexpr int kStageFinished = 1;
constexpr int kFlowFileDeleteColumn = 3;
// The work-record editor without its case picker: the record belongs to
// the order's case and stage link.
constexpr int kWorkRecordScopeStageLink = 2;

} // namespace

WigOrderWorkArea::WigOrderWorkArea(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigOrderWorkArea), m_option(new SelvardOrderOption(this)),
      m_files(new FileNetOption(this)), m_records(new CaseRecord(this))
{
    ui->setupUi(this);
    // Renamed only after setupUi, which connects on_listWidget_itemClicked by the form's own name.
    // Putting the new name into the form would leave that slot unconnected.
    ui->listWidget->setObjectName(QStringLiteral("StageLinkListWidget"));
    ui->listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // The viewport is watched instead of the list, since its width also changes when a scroll bar
    // comes or goes while the list keeps its size.
    ui->listWidget->viewport()->installEventFilter(this);

    QTableView *table = ui->tableView;
    m_fileModel = new FlowFileModel(table);
    table->setModel(m_fileModel);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setObjectName(QStringLiteral("FlowFileHeaderView"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setShowGrid(false);
    table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    // No scroll bar is needed: showStageDetail makes the table as tall as its header and rows
    // together.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_delegate = new DeleteDelegate(table);
    table->setItemDelegateForColumn(kFlowFileDeleteColumn, m_delegate);
    table->hide();

    m_recordDialog = new DlgAddWorkRecord(kWorkRecordScopeStageLink, this);
    m_recordDialog->hideRecordAtButton();
    m_recordDialog->hideRecordAddrButton();
    m_recordDialog->hideRecordTypeButton();
    m_samples = new WigFileTemplate(this);
    m_guide = new DlgOpreatManual(this);
    m_guide->hide();
    // Has to follow the creation of m_fileModel, which it empties.
    showNoStage();

    connect(m_option, &SelvardOrderOption::signalGetLawServiceFlow, this,
            &WigOrderWorkArea::slotGetLawServiceFlow);
    connect(m_option, &SelvardOrderOption::signalGetLawServiceFlowDetails, this,
            &WigOrderWorkArea::slotGetLawServiceFlowDetails);
    connect(m_option, &SelvardOrderOption::signalUpdateLawServiceFlowStatus, this,
            &WigOrderWorkArea::slotUpdateLawServiceFlowStatus);
    connect(m_option, &SelvardOrderOption::signalUploadLawServiceFlowFile, this,
            &WigOrderWorkArea::slotUploadLawServiceFlowFile);
    // Uploading a file, deleting a file and deleting a work record share one slot, because each
    // success calls for the same thing, fetching the details again.
    connect(m_option, &SelvardOrderOption::signalDeleteLawServiceFlowFile, this,
            &WigOrderWorkArea::slotUploadLawServiceFlowFile);
    connect(m_files, &NetworkOption::signalDownloadFinished, this, &WigOrderWorkArea::slotDownloadFinished);
    connect(m_records, &CaseRecord::signalDeleteRecord, this,
            &WigOrderWorkArea::slotUploadLawServiceFlowFile);
    connect(ui->tableView, &XTableView::sigHoverRow, this, &WigOrderWorkArea::slotHoverRow);
    connect(m_delegate, &DeleteDelegate::signalDelete, this, &WigOrderWorkArea::slotDeleteFlowFile);
    connect(m_recordDialog, &DlgAddWorkRecord::signalUpdateWorkRecordList, this,
            &WigOrderWorkArea::getCurrentStageLinkInfo);
}

WigOrderWorkArea::~WigOrderWorkArea()
{
    delete ui;
}

void WigOrderWorkArea::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
    // Nothing of the earlier order may stay in reach: its stage links, its
    // details, or a request that would act on them for this order's case.
    ui->listWidget->clear();
    showNoStage();
    // The generation travels with the request and comes back through replyUserData. If order B is
    // opened while the answer for A is still under way, A's answer no longer matches and its links
    // are not listed under B.
    m_option->getLawServiceFlow(lawCaseId, m_flowGeneration.next());
}

// Used at construction and on each change of order. It resets the stored state as well as the
// widgets, so that no slot can act on the earlier stage link.
void WigOrderWorkArea::showNoStage()
{
    m_stageLinkId.clear();
    m_detail = SelvardOrderNet::OrderFlowDetail();
    // Marks that no completion is awaited; slotUpdateLawServiceFlowStatus ignores an answer that
    // finds -1 here.
    m_completingRow = -1;
    // A late answer about an earlier stage link is dropped.
    m_detailGeneration.next();
    // Puts the form's own texts back into the labels that showStageDetail overwrote. The member
    // tooltip was set in code, so it is cleared separately.
    ui->retranslateUi(this);
    ui->label_caseMember->setToolTip(QString());
    showWorkRecords({});
    m_fileModel->setRows({});
    ui->tableView->hide();
    uncheckBox();
    // A finished link leaves the box disabled, and the next order must not inherit that.
    ui->checkBox_finished->setEnabled(true);
    // What acts on a stage link waits for one to be shown.
    ui->pushButton_uploadegcwj->hide();
    ui->pushButton_caseAddGzjl->hide();
    ui->pushButton_orderwdfl->hide();
    ui->pushButton_workarea_czzn->hide();
    // showStageDetail hides these two for a link without files, so they are brought back to the
    // form's state here.
    ui->label->show();
    ui->frame_4->show();
}

bool WigOrderWorkArea::allStagesFinished() const
{
    // Reads the status held by the list entries and asks nothing of the service, so it is only as
    // current as the last loaded list and the setStatus call made on completion.
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        const WigOrderFlowItem *entry = entryAt(row);
        if (entry && entry->stageLinkInfo().status == 0)
            return false;
    }
    return true;
}

bool WigOrderWorkArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listWidget->viewport() && event->type() == QEvent::Resize)
        fitEntries();
    // The event is passed on, not consumed, so the list still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

WigOrderFlowItem *WigOrderWorkArea::entryAt(int row) const
{
    // The cast gives null for a row whose item has no entry widget set, which is why callers test
    // the result.
    return qobject_cast<WigOrderFlowItem *>(ui->listWidget->itemWidget(ui->listWidget->item(row)));
}

// The list spaces its rows by the item's size hint, not by the widget lying on it, so both are
// set. With a viewport 302 pixels wide, entries and hints become 300 wide, and the hint takes over
// the entry's own height.
void WigOrderWorkArea::fitEntries()
{
    const int width = ui->listWidget->viewport()->width() - 2;
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        if (WigOrderFlowItem *entry = entryAt(row)) {
            entry->setFixedWidth(width);
            ui->listWidget->item(row)->setSizeHint(QSize(width, entry->height()));
        }
    }
}

void WigOrderWorkArea::slotGetLawServiceFlow(bool result,
                                             const QVector<SelvardOrderNet::OrderFlowInfo> &links)
{
    // Checked before the result flag, so a late failure for an earlier order has no effect either.
    if (!m_flowGeneration.isCurrent(m_option->replyUserData()))
        return;
    if (result) {
        ui->listWidget->clear();
        // Remembers the first open link only: with statuses 1, 1, 0, 0 it ends at row 2, and row 3
        // no longer changes it.
        int openRow = -1;
        for (int i = 0; i < links.size(); ++i) {
            auto *entry = new WigOrderFlowItem(ui->listWidget);
            entry->setStageLinkInfo(links.at(i), i + 1);
            auto *item = new QListWidgetItem(ui->listWidget);
            ui->listWidget->setItemWidget(item, entry);
            if (openRow < 0 && links.at(i).status == 0)
                openRow = i;
        }
        // New items bring no viewport resize by themselves, so the event filter cannot be relied
        // on to size them.
        fitEntries();
        if (openRow >= 0)
            selectRow(openRow);
    }
    // With no open link nothing was selected above, so the detail column stays empty while the
    // signal goes out. An empty flow counts as finished too.
    if (allStagesFinished())
        emit signalGotoResultArea();
}

void WigOrderWorkArea::selectRow(int row)
{
    ui->listWidget->setCurrentRow(row);
    // setCurrentRow does not emit itemClicked, so the slot is called directly to mark the entry
    // and request its details.
    on_listWidget_itemClicked(ui->listWidget->item(row));
}

void WigOrderWorkArea::on_listWidget_itemClicked(QListWidgetItem *item)
{
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        // Runs over the whole list, so the mark of the previous entry is removed in the same pass
        // that sets the new one.
        if (WigOrderFlowItem *entry = entryAt(row))
            entry->setChecked(ui->listWidget->item(row) == item);
    }
    const WigOrderFlowItem *clicked = qobject_cast<WigOrderFlowItem *>(ui->listWidget->itemWidget(item));
    if (!clicked)
        return;
    m_stageLinkId = clicked->stageLinkInfo().stageLinkId;
    getCurrentStageLinkInfo();
}

// The common way to refresh the detail column, used after a selection, a file change and a saved
// or deleted work record. Without a selected link it does nothing, which covers an answer that
// arrives after the order has changed.
void WigOrderWorkArea::getCurrentStageLinkInfo()
{
    if (m_stageLinkId.isEmpty())
        return;
    // Each request makes the earlier ones stale. On quick clicks through three links only the
    // answer to the last is shown, whatever order the answers arrive in.
    m_option->getLawServiceFlowDetails(m_stageLinkId, m_detailGeneration.next());
}

void WigOrderWorkArea::slotGetLawServiceFlowDetails(bool result,
                                                    const SelvardOrderNet::OrderFlowDetail &detail)
{
    if (!result || !m_detailGeneration.isCurrent(m_option->replyUserData()))
        return;
    showStageDetail(detail);
}

void WigOrderWorkArea::showStageDetail(const SelvardOrderNet::OrderFlowDetail &detail)
{
    // Kept beyond this call because the guide button reads its manuals from here later.
    m_detail = detail;
    const SelvardOrderNet::OrderFlowInfo &link = detail.stageLinkBean;
    const QString members = joinLawyerNames(detail.memberList);
    // The label may hold a shortened text, so the tooltip carries the names in full.
    elideLabelText(ui->label_caseMember, members);
    ui->label_caseMember->setToolTip(shownText(members));
    ui->label_time->setText(tr("%1小时%2分").arg(link.hours).arg(link.minutes));
    ui->label_title->setText(shownText(link.name));
    showWorkRecords(detail.lawCaseRecordList);
    ui->label_endTime->setText(link.overtime);
    const bool finished = link.status != 0;
    setStageFinished(finished);
    m_fileModel->setDeleteColumnVisible(!finished);
    // The cards are looked up after showWorkRecords has created them; done earlier, the cards of
    // this stage link would miss the setting.
    const QList<WigWorkRecord *> cards = ui->widgetCommonEmpty->findChildren<WigWorkRecord *>();
    for (WigWorkRecord *card : cards)
        card->setMoreButtonHidden(finished);
    m_fileModel->setFiles(detail.fileList);

    QHeaderView *header = ui->tableView->horizontalHeader();
    header->resizeSection(1, scaleByDpi(140));
    header->resizeSection(2, scaleByDpi(80));
    header->resizeSection(kFlowFileDeleteColumn, scaleByDpi(44));
    // Column 0 takes what the fixed columns leave. Before scaling these need 140 + 80 + 44 = 264
    // pixels, so a table 600 wide leaves 336 for the first column.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const int rows = m_fileModel->rowCount();
    ui->tableView->setVisible(rows > 0);
    if (rows > 0) {
        // A header not yet laid out may report less than it needs, so the larger of actual height
        // and hint counts. With a header of 30 and three rows of 40 the table becomes 150 high.
        // The sum takes row 0 as the measure and so relies on equal row heights.
        const int headerHeight = qMax(header->height(), header->sizeHint().height());
        ui->tableView->setFixedHeight(headerHeight + ui->tableView->rowHeight(0) * rows);
    }
    ui->label->setVisible(link.file);
    ui->frame_4->setVisible(link.file);
    // Samples are offered for finished links as well, unlike uploading and adding records, which
    // setStageFinished hides.
    ui->pushButton_orderwdfl->show();
    ui->pushButton_workarea_czzn->setVisible(!detail.lawCaseFlowManualList.isEmpty());
}

void WigOrderWorkArea::showWorkRecords(const QVector<CaseRecordNet::CaseRecordData> &records)
{
    clearLayout(ui->verticalLayout_gzjl);
    for (const CaseRecordNet::CaseRecordData &record : records) {
        // The order's case is not one of the lawyer's cases: no link to it.
        auto *card = new WigWorkRecord(ui->widgetCommonEmpty, false);
        // Cards only report what the user wants; this area opens the editor or deletes, so a card
        // needs no knowledge of the dialog or of m_records.
        connect(card, &WigWorkRecord::signalEditRecord, this, &WigOrderWorkArea::slotEditRecord);
        connect(card, &WigWorkRecord::signalDeleteWordRecord, this, &WigOrderWorkArea::slotDeleteWordRecord);
        card->setOperateHidden(true);
        card->setWorkRecord(record);
        ui->verticalLayout_gzjl->addWidget(card, 1, Qt::AlignTop);
    }
    ui->verticalLayout_gzjl->addStretch(1);
}

void WigOrderWorkArea::setStageFinished(bool finished)
{
    {
        // setChecked emits toggled even when called from code. The blocker keeps a change that
        // merely mirrors the service's state from looking like one made by the user, and its scope
        // ends before the other widgets are updated.
        const QSignalBlocker blocker(ui->checkBox_finished);
        ui->checkBox_finished->setChecked(finished);
    }
    ui->checkBox_finished->setEnabled(!finished);
    ui->pushButton_uploadegcwj->setVisible(!finished);
    ui->pushButton_caseAddGzjl->setVisible(!finished);
}

void WigOrderWorkArea::uncheckBox()
{
    const QSignalBlocker blocker(ui->checkBox_finished);
    ui->checkBox_finished->setChecked(false);
}

void WigOrderWorkArea::on_checkBox_finished_clicked(bool checked)
{
    if (!checked) {
        Global::showErrorTip(tr("已经完成了不允许更改"));
        return;
    }
    // Walks down from the first link to enforce the order. With statuses 1, 0, 0 the link in row 1
    // is reached past a finished one and may be completed; for the link in row 2 the loop stops at
    // the open row 1 and the click is refused.
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        const WigOrderFlowItem *entry = entryAt(row);
        if (!entry)
            continue;
        const SelvardOrderNet::OrderFlowInfo info = entry->stageLinkInfo();
        // Tested before the status, because the selected link is itself open and would otherwise
        // end the loop as its own obstacle.
        if (info.stageLinkId == m_stageLinkId) {
            MessageBox box;
            box.setText(tr("完成之后不可修改，您确定完成该进程吗?"), tr("确定"));
            if (box.exec() != QDialog::Accepted) {
                uncheckBox();
                return;
            }
            // The answer carries only a flag and a message, so the row is remembered here for
            // slotUpdateLawServiceFlowStatus.
            m_completingRow = row;
            m_option->updateLawServiceFlowStatus(m_stageLinkId, kStageFinished);
            Global::showProgress(mapToGlobal(rect().center()));
            return;
        }
        if (info.status == 0)
            break;
    }
    Global::showErrorTip(tr("请按顺序完成"));
    uncheckBox();
}

void WigOrderWorkArea::slotUpdateLawServiceFlowStatus(bool result, const QString &msg)
{
    // Comes before the early return below, since the progress display has to go even when the
    // answer itself is ignored.
    Global::hideProgress();
    // The answer about a stage link of an order no longer shown changes nothing here.
    if (m_completingRow < 0)
        return;
    if (!result) {
        Global::showErrorTip(msg.isEmpty() ? tr("操作失败") : msg);
        // The click had already set the tick; it is taken back because the link is still open.
        uncheckBox();
        return;
    }
    setStageFinished(true);
    // The entry's status is what allStagesFinished and the order check read. Without this update
    // the next link would be refused as out of order.
    if (WigOrderFlowItem *entry = entryAt(m_completingRow))
        entry->setStatus(kStageFinished);
    Global::showInfoTip(tr("修改状态成功"));
    // Of four links, finishing row 2 selects row 3 and requests its details; finishing row 3
    // leaves no next row, and the result area is called for.
    if (m_completingRow < ui->listWidget->count() - 1)
        selectRow(m_completingRow + 1);
    else
        emit signalGotoResultArea();
}

void WigOrderWorkArea::on_pushButton_uploadegcwj_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("选择文件"), QStringLiteral("/home"),
                                                            QStringLiteral("(*.doc *.docx)"), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty list and sends nothing. The answer arrives in
    // slotUploadLawServiceFlowFile, which reloads the details so that the new file appears.
    if (!paths.isEmpty())
        m_option->uploadLawServiceFlowFile(m_stageLinkId, paths);
}

void WigOrderWorkArea::slotUploadLawServiceFlowFile(bool result)
{
    // Reloads the link selected now, which may differ from the one changed if the user has moved
    // on meanwhile.
    if (result)
        getCurrentStageLinkInfo();
    else
        Global::showErrorTip(tr("操作失败"));
}

void WigOrderWorkArea::slotDeleteFlowFile(int row)
{
    const QString fileId = m_fileModel->fileAt(row).allFileId;
    // The row is not removed here; it goes when the details are fetched again after a successful
    // answer.
    if (!fileId.isEmpty())
        m_option->deleteLawServiceFlowFile(fileId);
}

void WigOrderWorkArea::on_tableView_doubleClicked(const QModelIndex &index)
{
    const Network::AllFileModel file = m_fileModel->fileAt(index.row());
    if (file.allFileId.isEmpty())
        return;
    // Each stored file has a folder of its own: another file of the same
    // name never writes over the copy that one is open from.
    const QString target = ownCopyPath(getSelvardDir(), file.allFileId, file.name);
    // Only starts the transfer; the file is opened in slotDownloadFinished. An empty target path
    // means there is nowhere to write, so no download begins.
    if (!target.isEmpty())
        m_files->downloadFile(file.id, file.allFileId, file.url, target, QString());
}

void WigOrderWorkArea::slotDownloadFinished(const QString &fileName)
{
    // m_files belongs to this area and is used for these downloads alone, so whatever it reports
    // as finished was asked for by a double click here.
    openDownloadedFile(fileName);
}

void WigOrderWorkArea::slotHoverRow(int row)
{
    m_fileModel->setHoverRow(row);
}

void WigOrderWorkArea::on_pushButton_caseAddGzjl_clicked()
{
    // Adding and editing share one dialog, so the mode is set on each opening; otherwise it would
    // keep the one from the previous use.
    m_recordDialog->setAddMode(true);
    m_recordDialog->setCaseAndStageLink(m_lawCaseId, m_stageLinkId);
    m_recordDialog->show();
}

void WigOrderWorkArea::slotEditRecord(const CaseRecordNet::CaseRecordData &record)
{
    m_recordDialog->setAddMode(false);
    // Only the id is handed over, and the dialog loads the record from it. After saving, its
    // signal leads to getCurrentStageLinkInfo, which rebuilds the cards.
    m_recordDialog->loadWorkRecord(record.id);
    m_recordDialog->show();
}

void WigOrderWorkArea::slotDeleteWordRecord(const QString &recordId)
{
    MessageBox box(this);
    box.setText(MSG_CONFIRM_DELETE.arg(tr("工作记录")), tr("删除"));
    // Nothing is sent unless the question is accepted. The card stays until the answer has
    // triggered a refresh.
    if (box.exec() == QDialog::Accepted)
        m_records->deleteRecord(Global::instance()->userInfo().allUserId, recordId);
}

void WigOrderWorkArea::on_pushButton_orderwdfl_clicked()
{
    m_samples->loadTemplateFiles(m_stageLinkId);
    m_samples->show();
}

void WigOrderWorkArea::on_pushButton_workarea_czzn_clicked()
{
    // The manuals come from the details last shown, and showNoStage empties them, so the guide is
    // not opened with nothing in it.
    if (m_detail.lawCaseFlowManualList.isEmpty())
        return;
    m_guide->setManuals(m_detail.lawCaseFlowManualList);
    m_guide->show();
}
