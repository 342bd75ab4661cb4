/*
 * Cuts page ranges out of one PDF, uploads the pieces and files each under a dossier type.
 * m_splits holds the stored splits of all types, while the rows show those of m_currentType and
 * are rebuilt from it when the type changes. An upload run takes a split through extractPages,
 * OnExtractFinished, uploadSplit and fileSplit, and a shared Upload record counts the ends in
 * finishStep. The extraction tool is a shared instance, so its answers are matched by path.
 * setDossierInfo comes first, as it sets the ids and the source PDF.
 */
#include "case/DlgDossiderSplitPdf.h"

#include "ui_DlgDossiderSplitPdf.h"

#include "case/PdfMuTool.h"
#include "case/WigDossierTypeItem.h"
#include "case/WigSplitItem.h"
#include "case/net/LawCaseEleDossierOption.h"
#include "common/CaseFolders.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/OpenLocalFile.h"
#include "common/SafePath.h"
#include "common/SheetDrawnRows.h"
#include "common/UiUtils.h"
#include "network/net/FileNetOption.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QUuid>

#include <algorithm>

using LawCaseEleDossierDefine::DossierTypeInfo;

// One run of "批量上传": every split is one step that ends once, either
// filed or failed at its extraction, upload or filing.
struct DlgDossiderSplitPdf::Upload
{
    // Fixed before the first step starts; the run is over when done reaches it.
    int steps = 0;
    // Counts failed steps as well, so failed is never greater than done.
    int done = 0;
    int failed = 0;
    // Output path -> the split being written there.
    QHash<QString, SplitStruct> extracting;
    // Makes the transfer window open once per run, at the first piece that is extracted.
    bool announced = false;
};

DlgDossiderSplitPdf::DlgDossiderSplitPdf(QWidget *parent)
    : CommonDialog(tr("拆分文件"), parent), ui(std::make_unique<Ui::DlgDossiderSplitPdf>()),
      m_eleDossierOption(new LawCaseEleDossierOption(this))
{
    setupForm(*ui);
    drawRowsBySheet({ui->comboBox});
    connect(m_eleDossierOption, &LawCaseEleDossierOption::signalGetDossierType, this,
            &DlgDossiderSplitPdf::slotGetDossierType);
    ui->listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    // The tool's signals reach whoever is connected, whichever caller asked, so both slots compare
    // paths before they act.
    connect(PdfMuTool::instance(), &PdfMuTool::SigPdfCountPages, this, &DlgDossiderSplitPdf::OnPdfCountPages);
    connect(PdfMuTool::instance(), &PdfMuTool::SigExtractFinished, this,
            &DlgDossiderSplitPdf::OnExtractFinished);
}

DlgDossiderSplitPdf::~DlgDossiderSplitPdf() = default;

void DlgDossiderSplitPdf::setDossierInfo(const QString &lawCaseId, const QString &caseName,
                                         const QString &parentNodeId, const QString &pdfPath)
{
    m_lawCaseId = lawCaseId;
    m_caseName = caseName;
    m_parentNodeId = parentNodeId;
    // Lets the next category answer fill the box; slotGetDossierType lowers it again once that has
    // happened.
    m_topLevelPending = true;
    const UserNet::UserInfo user = Global::instance()->userInfo();
    m_eleDossierOption->getDossierType(user.allUserId, QString(), user.allOfficeId, QString());

    // The rows are not rebuilt here: they come back through refreshSplitRows when the types have
    // arrived.
    removeRows();
    m_splits.clear();
    // The last PDF's count must not pass for this one's.
    m_pageCount = 0;
    ui->label_selectSplitFileName->setText(tr("当前选择的卷宗：") + QFileInfo(pdfPath).fileName());
    // Set before the count is asked for, so that OnPdfCountPages recognises the answer however
    // soon it comes.
    m_sourcePath = pdfPath;
    PdfMuTool::instance()->countPages(pdfPath);
}

void DlgDossiderSplitPdf::OnPdfCountPages(const QString &pdfPath, int count)
{
    // Only the count of the PDF now shown sets its page range.
    if (pdfPath != m_sourcePath)
        return;
    m_pageCount = count;
    // The range joins the name once the count is known: a PDF of 12 pages ends in "[1-12]".
    ui->label_selectSplitFileName->setText(tr("当前选择的卷宗：") + QFileInfo(pdfPath).fileName() +
                                           QStringLiteral("[%1-%2]").arg(1).arg(count));
    // Rows made before the count arrived still have the old maximum; later ones get m_pageCount in
    // appendRow.
    for (int row = 0; row < ui->listWidget->count(); ++row) {
        if (auto *item = qobject_cast<WigSplitItem *>(ui->listWidget->itemWidget(ui->listWidget->item(row))))
            item->setMaxPage(count);
    }
}

void DlgDossiderSplitPdf::requestTypes(const QString &categoryId)
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    m_eleDossierOption->getDossierType(user.allUserId, categoryId, user.allOfficeId, QString());
}

void DlgDossiderSplitPdf::slotGetDossierType(bool, QVector<DossierTypeInfo> list, QString)
{
    if (list.isEmpty())
        return;
    // The requests of this dialog carry no user data, so the answer itself shows its kind: entries
    // without a parentId are categories, others are the types of one.
    if (list.first().parentId.isEmpty()) {
        if (!m_topLevelPending)
            return;
        // Filling moves the box's index; the flag keeps that from sending a types request besides
        // the one below.
        m_fillingCombo = true;
        ui->comboBox->clear();
        for (const DossierTypeInfo &info : qAsConst(list))
            ui->comboBox->addItem(info.name, info.dossierTypeId);
        m_fillingCombo = false;
        if (ui->comboBox->count() > 0) {
            m_topLevelPending = false;
            requestTypes(ui->comboBox->currentData().toString());
        }
        return;
    }
    clearLayout(ui->verticalLayout_type);
    for (int i = 0; i < list.size(); ++i) {
        auto *entry = new WigDossierTypeItem(i + 1, this);
        connect(entry, &WigDossierTypeItem::sigClicked, this, &DlgDossiderSplitPdf::slotItemClicked);
        entry->setTypeInfo(list.at(i));
        ui->verticalLayout_type->addWidget(entry);
        if (i == 0) {
            // The first type becomes current before refreshSplitRows runs, which picks the splits
            // by this type.
            m_currentType = list.at(i);
            entry->setSelected(true);
        }
    }
    ui->verticalLayout_type->addStretch(1);
    refreshSplitRows();
}

void DlgDossiderSplitPdf::on_comboBox_currentIndexChanged(int)
{
    if (m_fillingCombo)
        return;
    // A category picked by the user stands: a category answer arriving after this no longer
    // refills the box.
    m_topLevelPending = false;
    requestTypes(ui->comboBox->currentData().toString());
}

void DlgDossiderSplitPdf::slotItemClicked()
{
    auto *clicked = qobject_cast<WigDossierTypeItem *>(sender());
    if (!clicked)
        return;
    m_currentType = clicked->typeInfo();
    for (int i = 0; i < ui->verticalLayout_type->count(); ++i) {
        auto *entry = qobject_cast<WigDossierTypeItem *>(ui->verticalLayout_type->itemAt(i)->widget());
        // The stretch at the end of the layout has no widget and gives null here.
        if (entry && entry != clicked)
            entry->setSelected(false);
    }
    refreshSplitRows();
}

// Empties the view alone. m_splits stays as it is, so refreshSplitRows can build the rows again
// from it.
void DlgDossiderSplitPdf::removeRows()
{
    while (ui->listWidget->count() > 0) {
        QListWidgetItem *item = ui->listWidget->takeItem(0);
        if (QWidget *row = ui->listWidget->itemWidget(item))
            row->deleteLater();
        delete item;
    }
}

// Returns a row without content: the caller gives it either a stored split or a proposed file
// name.
WigSplitItem *DlgDossiderSplitPdf::appendRow()
{
    auto *row = new WigSplitItem(this);
    row->setMaxPage(m_pageCount);
    connect(row, &WigSplitItem::sigSplitPreview, this, &DlgDossiderSplitPdf::slotSplitPreview);
    connect(row, &WigSplitItem::sigDeleteSplit, this, &DlgDossiderSplitPdf::slotDeleteSplit);
    connect(row, &WigSplitItem::sigUpdateSplitData, this, &DlgDossiderSplitPdf::slotUpdateSplitData);
    auto *item = new QListWidgetItem(ui->listWidget);
    // A list item does not take its size from the widget set on it, so the row's size hint is
    // passed on.
    item->setSizeHint(row->sizeHint());
    ui->listWidget->setItemWidget(item, row);
    return row;
}

void DlgDossiderSplitPdf::appendUnstoredRow()
{
    // Counted before the row is added. With two rows present and a type named ABCDEFGHIJKL, the
    // proposal is "ABCDEFGHIJ_3.pdf".
    const int number = ui->listWidget->count() + 1;
    WigSplitItem *row = appendRow();
    row->setFileName(m_currentType.name.left(10) + QStringLiteral("_%1.pdf").arg(number));
}

// Only splits stored by slotUpdateSplitData come back; what was typed into a row that was not
// stored goes with the row.
void DlgDossiderSplitPdf::refreshSplitRows()
{
    removeRows();
    for (const SplitStruct &split : qAsConst(m_splits)) {
        if (split.dossierTypeId == m_currentType.dossierTypeId)
            appendRow()->setSplit(split);
    }
    // A type without splits still gets one blank row to start from.
    if (ui->listWidget->count() == 0)
        appendUnstoredRow();
}

void DlgDossiderSplitPdf::on_pushButton_add_split_clicked()
{
    appendUnstoredRow();
}

// Checks the row's values against the other splits and then updates its split or stores a new one.
// The checks finish before anything is written, so a refused edit leaves m_splits unchanged.
void DlgDossiderSplitPdf::slotUpdateSplitData(SplitStruct info)
{
    auto *row = qobject_cast<WigSplitItem *>(sender());
    if (!row)
        return;
    // Empty for a row that was never stored. Such a row is compared with every split, a stored one
    // with all but itself.
    const QString ownId = row->split().splitId;
    // Names are compared in their file-safe form, so two names that differ as typed but become the
    // same file name also clash.
    const QString fileName = SafePath::safeFileName(info.fileName);
    for (const SplitStruct &other : qAsConst(m_splits)) {
        if (!ownId.isEmpty() && other.splitId == ownId)
            continue;
        // Both ends belong to a range. With 3-7 stored, 7-9 is refused, as 7 >= 7 and 3 <= 9,
        // while 8-9 passes because 7 >= 8 is false. Splits of other dossier types count too.
        if (other.endPage >= info.startPage && other.startPage <= info.endPage) {
            Global::showErrorTip(tr("当前设置的页码重复"));
            row->setPageError(true);
            return;
        }
        // Two splits of one name would be written to one file.
        if (SafePath::safeFileName(other.fileName) == fileName) {
            Global::showErrorTip(tr("当前设置的文件名重复"));
            row->setPageError(true);
            return;
        }
    }
    row->setPageError(false);
    for (SplitStruct &split : m_splits) {
        if (!ownId.isEmpty() && split.splitId == ownId) {
            // The id and the dossier type stay; only the name and pages follow the edit.
            split.fileName = info.fileName;
            split.startPage = info.startPage;
            split.endPage = info.endPage;
            row->setSplit(split);
            return;
        }
    }
    SplitStruct split;
    split.dossierTypeId = m_currentType.dossierTypeId;
    split.fileName = info.fileName;
    split.startPage = info.startPage;
    split.endPage = info.endPage;
    split.splitId = QUuid::createUuid().toString();
    // The row receives the new id along with its values, so its next edit updates this split
    // instead of storing a second one.
    row->setSplit(split);
    m_splits.append(split);
}

void DlgDossiderSplitPdf::slotDeleteSplit()
{
    auto *row = qobject_cast<WigSplitItem *>(sender());
    if (!row)
        return;
    const QString splitId = row->split().splitId;
    // A row without an id has nothing in m_splits, so only the row itself is removed.
    if (!splitId.isEmpty()) {
        m_splits.erase(std::remove_if(m_splits.begin(), m_splits.end(),
                                      [&](const SplitStruct &split) { return split.splitId == splitId; }),
                       m_splits.end());
    }
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        if (ui->listWidget->itemWidget(ui->listWidget->item(i)) == row) {
            delete ui->listWidget->takeItem(i);
            // This slot runs inside a signal of the row, so the row must outlive the call and is
            // deleted later.
            row->deleteLater();
            return;
        }
    }
}

QString DlgDossiderSplitPdf::splitPath(const QString &fileName) const
{
    const QString path = SafePath::joinInside(getDossierDir(m_caseName), fileName);
    // Without a user folder the file would land in the working folder.
    if (path.isEmpty())
        Global::showErrorTip(tr("本地卷宗文件夹不可用"));
    return path;
}

// Extracts the range shown in the row, stored or not, and lets OnExtractFinished open the result.
void DlgDossiderSplitPdf::slotSplitPreview(int startPage, int endPage)
{
    auto *row = qobject_cast<WigSplitItem *>(sender());
    if (!row)
        return;
    const QString path = splitPath(row->getFileName());
    if (path.isEmpty())
        return;
    Global::showProgress(mapToGlobal(rect().center()));
    m_previewPath = PdfMuTool::instance()->extractPages(m_sourcePath, path, startPage, endPage);
    // An empty result means that no extraction was started; without an end to wait for, the
    // progress is hidden here.
    if (m_previewPath.isEmpty())
        Global::hideProgress();
}

void DlgDossiderSplitPdf::on_pushButton_upload_clicked()
{
    if (m_splits.isEmpty()) {
        Global::showErrorTip(tr("未设置页码"));
        return;
    }
    if (getDossierDir(m_caseName).isEmpty()) {
        Global::showErrorTip(tr("本地卷宗文件夹不可用"));
        return;
    }
    // Positions count per dossier type, in the order the splits were made.
    QHash<QString, int> last;
    // The counter starts at 0 for a new type, so splits of types A, B, A get positions 1, 1, 2.
    // They are written into m_splits, and the copies taken below carry them on to fileSplit.
    for (SplitStruct &split : m_splits)
        split.sort = ++last[split.dossierTypeId];

    auto upload = std::make_shared<Upload>();
    // Set before the loop, because finishStep compares against it: counting up along the way would
    // let an early failure end the run at once.
    upload->steps = m_splits.size();
    m_upload = upload;
    // One run at a time: finishStep enables the button again when the last step has ended.
    ui->pushButton_upload->setEnabled(false);
    Global::showProgress(mapToGlobal(rect().center()));
    for (const SplitStruct &split : qAsConst(m_splits)) {
        const QString path = splitPath(split.fileName);
        QString started;
        // Pages count from 1 and a single page is a valid range. Any other range leaves started
        // empty and counts as a failed step, while the remaining splits go on.
        if (!path.isEmpty() && split.startPage > 0 && split.startPage <= split.endPage)
            started = PdfMuTool::instance()->extractPages(m_sourcePath, path, split.startPage, split.endPage);
        if (started.isEmpty())
            finishStep(upload, false);
        else
            upload->extracting.insert(started, split);
    }
    // With nothing being extracted, OnExtractFinished will not come to hide the progress.
    if (upload->extracting.isEmpty())
        Global::hideProgress();
}

void DlgDossiderSplitPdf::OnExtractFinished(QString outputPath, bool ok)
{
    if (!m_previewPath.isEmpty() && outputPath == m_previewPath) {
        m_previewPath.clear();
        Global::hideProgress();
        if (ok)
            openDownloadedFile(outputPath);
        else
            Global::showErrorTip(tr("文件拆分失败"));
    }
    // A copy of the pointer keeps the record alive even when finishStep resets m_upload during
    // this call.
    const std::shared_ptr<Upload> upload = m_upload;
    if (!upload || !upload->extracting.contains(outputPath))
        return;
    // take() removes the entry, so a second signal for the same path finds nothing to upload.
    const SplitStruct split = upload->extracting.take(outputPath);
    // The progress covers extraction only and ends with the last piece, whether that one succeeded
    // or not.
    if (upload->extracting.isEmpty())
        Global::hideProgress();
    if (!ok) {
        finishStep(upload, false);
        return;
    }
    if (!upload->announced) {
        upload->announced = true;
        emit Global::instance()->signalShowTranferFileDlg();
    }
    uploadSplit(upload, split, outputPath);
}

// Uploads one extracted piece and passes its file id to fileSplit. The step ends here only on
// failure; after a good reply it ends in the filing.
void DlgDossiderSplitPdf::uploadSplit(const std::shared_ptr<Upload> &upload, const SplitStruct &split,
                                      const QString &path)
{
    qCDebug(lcApp) << "filepath = " << path;
    // One request object per file: its end, whatever it is, belongs to this split.
    auto *fileNet = new FileNetOption(this);
    // Shared, as both handlers use it after this function has returned. It keeps a failure already
    // counted from the reply from being counted again when the transfer ends.
    auto answered = std::make_shared<bool>(false);
    bool started = false;
    // Shows whether fileUpload really began a transfer, which has to signal before that call
    // returns to be noticed.
    const QMetaObject::Connection watch =
        connect(fileNet, &NetworkOption::signalTransferFile, this, [&started] { started = true; });
    connect(fileNet, &FileNetOption::signalFileUploadReply, this,
            [this, upload, split, answered](bool result, const QVector<Network::CaseFile> &reply) {
                *answered = true;
                if (!result || reply.isEmpty()) {
                    finishStep(upload, false);
                    return;
                }
                qCDebug(lcApp) << "uploda file sss = " << reply.first().name;
                fileSplit(upload, split, reply.first().allFileId);
            });
    connect(fileNet, &NetworkOption::signalTransferFinished, this,
            [this, upload, answered, fileNet](const QString &, bool succeeded) {
                fileNet->deleteLater();
                // Covers a transfer that failed without giving a reply.
                if (!succeeded && !*answered)
                    finishStep(upload, false);
            });
    fileNet->fileUpload(Global::instance()->userInfo().allUserId, m_lawCaseId, QString(), m_parentNodeId,
                        QStringLiteral("law_case_doc"), {path}, QStringLiteral("lawCaseDoc"));
    // The handler refers to a local variable, so it must be disconnected before the function
    // returns.
    disconnect(watch);
    // Without a transfer no end can be expected, so the step is closed here; otherwise the run
    // would never finish and the button would stay disabled.
    if (!started) {
        fileNet->deleteLater();
        finishStep(upload, false);
    }
}

void DlgDossiderSplitPdf::fileSplit(const std::shared_ptr<Upload> &upload, const SplitStruct &split,
                                    const QString &allFileId)
{
    // Each filing has its own request object, so its answer belongs to this split without any
    // matching.
    auto *option = new LawCaseEleDossierOption(this);
    auto answered = std::make_shared<bool>(false);
    connect(option, &LawCaseEleDossierOption::signalAddDossierFile, this, [this, upload, answered](bool res) {
        *answered = true;
        finishStep(upload, res);
    });
    connect(option, &NetworkOption::signalTransferFinished, this,
            [this, upload, answered, option](const QString &, bool succeeded) {
                option->deleteLater();
                // Ends the step only if signalAddDossierFile has not already done so.
                if (!succeeded && !*answered)
                    finishStep(upload, false);
            });
    // A map with one entry: the position counted in on_pushButton_upload_clicked and the id of the
    // uploaded file.
    option->addDossierFile(Global::instance()->userInfo().allUserId, split.dossierTypeId, m_lawCaseId,
                           QMap<int, QString>{{split.sort, allFileId}});
}

// Counts one ended step and closes the run at the last one. With three splits and one failed
// upload, done reaches 3 with failed at 1, and the message names one failed file.
void DlgDossiderSplitPdf::finishStep(const std::shared_ptr<Upload> &upload, bool ok)
{
    ++upload->done;
    if (!ok)
        ++upload->failed;
    if (upload->done < upload->steps)
        return;
    if (upload->failed == 0)
        Global::showInfoTip(tr("上传完成"));
    else
        Global::showErrorTip(tr("%1个文件上传失败").arg(upload->failed));
    // Compared first, so that only the run still held in m_upload clears it and frees the button.
    if (m_upload == upload) {
        m_upload.reset();
        ui->pushButton_upload->setEnabled(true);
    }
}

void DlgDossiderSplitPdf::closeEvent(QCloseEvent *event)
{
    // Sent on every close, uploads or not, so that the dossier dialog loads its files again.
    emit sigUpdateDossierDlg();
    CommonDialog::closeEvent(event);
}
