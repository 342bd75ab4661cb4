/*
 * Keeps a table with one row widget per transfer key and works out one overall percentage from the
 * rows. Global's transfer signal adds a row or reuses one; the row widgets then follow their
 * progress themselves and notify the dialog, which adds up their byte counts. Deleting a row
 * announces a stop, drops the stored record and recalculates the figure. A finished download is
 * copied on to the target path in its record, and resumeDownloads hands unfinished records back to
 * the FileNetOption object.
 */
#include "transfer/DlgTransferFile.h"
#include "ui_DlgTransferFile.h"

#include "common/FileWork.h"
#include "common/Global.h"
#include "network/net/DownloadTarget.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "transfer/WidTransferFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>

DlgTransferFile::DlgTransferFile(QWidget *parent)
    : CommonDialog(QStringLiteral("文件上传/下载"), parent), ui(std::make_unique<Ui::DlgTransferFile>())
{
    setupForm(*ui);

    m_fileOption = new FileNetOption(this);
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(Global::instance(), &Global::signalTransferFile, this, &DlgTransferFile::slotTransferFile);
    connect(m_fileOption, &FileNetOption::signalDownloadFinished, this,
            &DlgTransferFile::slotDownloadFinished);
    // Queued: the rows take the same signal and must have changed first.
    connect(Global::instance(), &Global::signalTransferFinished, this, &DlgTransferFile::fitRowHeights,
            Qt::QueuedConnection);
    setListShown(false);
}

DlgTransferFile::~DlgTransferFile() = default;

// The rows exist only as cell widgets in column 0, with no second list to keep in step. The result
// is null for a cell without such a widget, so callers test it.
WidTransferFile *DlgTransferFile::rowWidget(int row) const
{
    return qobject_cast<WidTransferFile *>(ui->tableWidget->cellWidget(row, 0));
}

void DlgTransferFile::setListShown(bool shown)
{
    ui->tableWidget->setVisible(shown);
    ui->label_emptyTransfer->setVisible(!shown);
}

void DlgTransferFile::fitRowHeights()
{
    // A finished row has fixed its own height, so its maximum is the exact lower height. An
    // unfinished row has no useful maximum and takes the remembered m_rowHeight.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (const WidTransferFile *item = rowWidget(row))
            ui->tableWidget->setRowHeight(row, item->isFinished() ? item->maximumHeight() : m_rowHeight);
    }
}

// The key alone decides between a new row and an old one. bDownload matters only for a new row,
// since an existing one keeps the direction it was built with.
void DlgTransferFile::slotTransferFile(QString dbPrimarykey, QString file, bool bDownload)
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        WidTransferFile *existing = rowWidget(row);
        if (existing && existing->key() == dbPrimarykey) {
            // A resumed transfer keeps its row; one that had already ended
            // starts over in it.
            if (existing->isFinished()) {
                existing->setTransferInfo(dbPrimarykey, file);
                // Has to follow setTransferInfo, which clears the finished state that the heights
                // depend on.
                fitRowHeights();
            }
            setListShown(true);
            return;
        }
    }

    auto *item = new WidTransferFile(bDownload, this);
    connect(item, &WidTransferFile::signalDelete, this, &DlgTransferFile::slotDelete);
    connect(item, &WidTransferFile::signalUpdateProgress, this, &DlgTransferFile::slotUpdateProgress);
    // Inserting at 0 shifts the other rows down, so row numbers are looked up afresh each time and
    // not stored.
    ui->tableWidget->insertRow(0);
    ui->tableWidget->setCellWidget(0, 0, item);
    // Measured once, from the first row ever added, and then used for every unfinished row.
    if (m_rowHeight == 0)
        m_rowHeight = qMax(item->height(), item->minimumHeight());
    ui->tableWidget->setRowHeight(0, m_rowHeight);
    item->setTransferInfo(dbPrimarykey, file);
    setListShown(true);
}

void DlgTransferFile::slotDelete()
{
    auto *item = qobject_cast<WidTransferFile *>(sender());
    int row = 0;
    // sender() is null when this is not called through a row's signal. The search could then stop
    // at an empty cell, whose widget is null too, so item is tested as well as the row number.
    while (row < ui->tableWidget->rowCount() && rowWidget(row) != item)
        ++row;
    if (!item || row == ui->tableWidget->rowCount())
        return;

    const QString key = item->key();
    // The stop goes out before the record is deleted, so a directly connected listener can still
    // look the record up.
    emit Global::instance()->signalStopTranferFile(key);
    FileUpDownLoadDataBase::instance()->deleteRecord(key.toInt());
    // The row is still inside the signal that led here, so it has to outlive this call.
    item->deleteLater();
    ui->tableWidget->removeRow(row);

    if (ui->tableWidget->rowCount() == 0) {
        setListShown(false);
        emit signalTransFileProgress(-1);
    } else {
        // The removed row no longer counts in the overall figure.
        slotUpdateProgress();
    }
}

void DlgTransferFile::slotDownloadFinished(QString fileName, QString, QString dbId)
{
    // Only a record with a copyToPath asks for a second step; other downloads stay where they were
    // written.
    const QString copyToPath = FileUpDownLoadDataBase::instance()->recordById(dbId.toInt()).copyToPath;
    if (fileName.isEmpty() || copyToPath.isEmpty())
        return;
    // Copying a file onto itself would first delete the only copy.
    if (QFileInfo(fileName).absoluteFilePath() == QFileInfo(copyToPath).absoluteFilePath())
        return;
    FileWork::copy(this, fileName, copyToPath, [](bool) {});
}

void DlgTransferFile::slotUpdateProgress()
{
    qint64 sumSent = 0;
    qint64 sumTotal = 0;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (const WidTransferFile *item = rowWidget(row)) {
            sumSent += item->bytesSent();
            sumTotal += item->bytesTotal();
        }
    }
    // Before any row has reported a size there is nothing to divide by, and the figure last sent
    // stays valid.
    if (sumTotal <= 0)
        return;
    // Rows weigh by their size, not equally: 50 of 100 bytes and 0 of 300 make 50 of 400, which is
    // cut to 12.
    const int percentage = int(double(sumSent) / double(sumTotal) * 100);
    if (percentage >= 0 && percentage <= 100)
        emit signalTransFileProgress(percentage);
}

void DlgTransferFile::resumeDownloads()
{
    FileUpDownLoadDataBase *store = FileUpDownLoadDataBase::instance();
    // Collected before the loop, because setUnderway changes the store that the rows come from.
    const QVector<FileUpDownInfo> rows = store->underwayDownloads();
    for (const FileUpDownInfo &row : rows) {
        // A row may name a file outside this user's download folder: one
        // recorded before the folder setting changed, or by someone else
        // sharing the store. Nothing is written there; the row ends as
        // failed and its partial file stays as it is.
        if (!DownloadTarget::isInsideFolder(row.localPath) ||
            (!row.copyToPath.isEmpty() && !DownloadTarget::isInsideFolder(row.copyToPath))) {
            Global *hub = Global::instance();
            emit hub->signalTransferFile(row.id, row.copyToPath.isEmpty() ? row.localPath : row.copyToPath,
                                         true);
            // Comes second, because the row widget created by the signal above is the one that
            // listens for this one.
            emit hub->signalTransferFinished(row.id, false);
            // Without this the next call would find the same record and list it as failed again.
            store->setUnderway(row.id.toInt(), false);
            continue;
        }
        m_fileOption->resumeDownload(row.allFileId, row.MD5, row.url, row.localPath, row.copyToPath, row.id,
                                     row.processed);
    }
}

void DlgTransferFile::on_pushButton_quit_clicked()
{
    close();
}
