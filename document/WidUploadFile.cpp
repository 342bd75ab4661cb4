/*
 * Shows the state of one upload, driven by two application-wide signals that every row receives,
 * so each slot first compares the transfer id with its own. setTransfer has to come first: it sets
 * that id and starts the clock from which the speed is worked out. Progress reports move the bar
 * and can already show success when all bytes are sent; the finish report then sets the final text
 * and icon.
 */
#include "document/WidUploadFile.h"

#include "ui_WidUploadFile.h"

#include "common/Global.h"
#include "common/UiUtils.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStyle>

namespace {

const QString kSucceeded = QStringLiteral("恭喜你,上传成功!");
const QString kFailed = QStringLiteral("上传失败!");

} // namespace

WidUploadFile::WidUploadFile(QWidget *parent) : QWidget(parent), ui(new Ui::WidUploadFile)
{
    ui->setupUi(this);
    ui->label_name->setMaxLines(1);
    ui->progressBar->setFixedHeight(scaleByDpi(15));
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    setFixedHeight(scaleByDpi(90));
    ui->label_uploadIcon->hide();
    for (QWidget *label : {ui->label_ysc, ui->label_size, ui->label_scsd, ui->label_uploadSpeed})
        label->hide();
    connect(Global::instance(), &Global::signalTrasferProgress, this, &WidUploadFile::slotTrasferProgress);
    connect(Global::instance(), &Global::signalTransferFinished, this, &WidUploadFile::slotTransferFinished);
}

WidUploadFile::~WidUploadFile() = default;

void WidUploadFile::setTransfer(const QString &fileId, const QString &path)
{
    m_fileId = fileId;
    m_path = path;
    m_finished = false;
    const QFileInfo file(path);
    ui->label_name->setFullText(file.fileName());
    ui->label_name->setToolTip(file.fileName());
    ui->label_totalSize->setText(formatByteSize(file.size()));
    ui->progressBar->setRange(0, 100);
    m_started.start();
    for (QWidget *label : {ui->label_ysc, ui->label_size, ui->label_scsd, ui->label_uploadSpeed})
        label->show();
    ui->label_date->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void WidUploadFile::slotTrasferProgress(qlonglong bytesSent, qlonglong bytesTotal, QString fileId)
{
    if (fileId != m_fileId)
        return;
    // A report of zero of zero bytes ends the transfer without touching the labels; the result
    // text is left to slotTransferFinished.
    if (bytesSent == 0 && bytesTotal == 0) {
        m_finished = true;
        return;
    }
    // Whole seconds since setTransfer, so the speed is an average over the whole upload: 3000
    // bytes after 2.9 seconds give 3000 / 2 = 1500.
    const qint64 secs = m_started.isValid() ? m_started.elapsed() / 1000 : 0;
    if (bytesTotal > 0) {
        // The product is formed in 64 bits before the division: 50 of 200 bytes give 25. Dividing
        // first would give 0 until the end.
        ui->progressBar->setValue(int(bytesSent * 100 / bytesTotal));
        ui->label_size->setText(formatByteSize(bytesSent));
        if (secs != 0)
            ui->label_uploadSpeed->setText(formatByteSize(bytesSent / secs));
    }
    if (bytesSent == bytesTotal) {
        m_finished = true;
        ui->label_totalSize->setText(kSucceeded);
        ui->progressBar->hide();
        ui->label_uploadIcon->show();
        // An upload done within the first second has no whole second to divide by, so its full
        // size stands as the speed.
        if (secs == 0)
            ui->label_uploadSpeed->setText(formatByteSize(bytesTotal));
    }
}

void WidUploadFile::slotTransferFinished(QString fileId, bool bSucced)
{
    if (fileId != m_fileId)
        return;
    m_finished = true;
    ui->label_uploadIcon->setProperty("bSucced", bSucced);
    // Style sheet rules that test a property are not applied again when it changes; unpolish and
    // polish make the icon pick up the new value.
    ui->label_uploadIcon->style()->unpolish(ui->label_uploadIcon);
    ui->label_uploadIcon->style()->polish(ui->label_uploadIcon);
    ui->label_totalSize->setText(bSucced ? kSucceeded : kFailed);
    ui->progressBar->hide();
    ui->label_uploadIcon->show();
    setFixedHeight(scaleByDpi(76));
}
