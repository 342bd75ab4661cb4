/*
 * Shows one transfer from waiting through progress to its end. Each row hears the hub's signals
 * for all transfers and acts only on those whose id equals the key from setTransferInfo. A
 * progress report moves the bar, refreshes the speed and notifies the dialog; the finish signal
 * swaps the bar for a result mark and an average speed. m_finished ties these phases together: it
 * lets a double click open the file and tells setTransferInfo to undo the finished look.
 */
#include "transfer/WidTransferFile.h"
#include "ui_WidTransferFile.h"

#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/UiUtils.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStyle>

namespace {

// A speed is shown again after at least this long.
constexpr qint64 SpeedIntervalMs = 1000;

// Style sheet rules that depend on a dynamic property are not applied again when it changes, so
// the widget has to be unpolished and polished.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

WidTransferFile::WidTransferFile(bool bDownload, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidTransferFile>()), m_bDownload(bDownload)
{
    ui->setupUi(this);
    // These labels stay hidden until setTransferInfo has a transfer to describe.
    ui->label_ysc->hide();
    ui->label_size->hide();
    ui->label_scsd->hide();
    ui->label_uploadSpeed->hide();

    ui->label_ysc->setText(bDownload ? QStringLiteral("已下载:") : QStringLiteral("已上传:"));
    ui->label_size->setText(bDownload ? QStringLiteral("等待下载...") : QStringLiteral("等待上传..."));
    ui->label_scsd->setText(bDownload ? QStringLiteral("下载速度:") : QStringLiteral("上传速度:"));
    m_successText = bDownload ? QStringLiteral("恭喜你,下载成功!") : QStringLiteral("恭喜你,上传成功!");
    m_failureText = bDownload ? QStringLiteral("下载失败!") : QStringLiteral("上传失败!");

    // The widget filters its own events, so enter, leave and double click all arrive in
    // eventFilter.
    installEventFilter(this);
    // The click is passed on as the row's own signal, because the table row and the stored record
    // are the dialog's to remove.
    connect(ui->pushButton_transfferDelete, &QPushButton::clicked, this, &WidTransferFile::signalDelete);
    connect(ui->pushButton_transfferFolder, &QPushButton::clicked, this, &WidTransferFile::slotOpenFolder);
    ui->label_uploadIcon->hide();
    setMinimumHeight(scaleByDpi(95));
    ui->progressBar->setFixedHeight(scaleByDpi(15));

    Global *hub = Global::instance();
    connect(hub, &Global::signalTrasferProgress, this, &WidTransferFile::slotTrasferProgress);
    connect(hub, &Global::signalTransferFinished, this, &WidTransferFile::slotTransferFinished);
    ui->label_name->setMaxLines(1);
}

WidTransferFile::~WidTransferFile() = default;

void WidTransferFile::setTransferInfo(const QString &key, const QString &filePath)
{
    m_key = key;
    m_filePath = filePath;

    // A downloaded file is stored as "<fileId>_<name>"; the user knows it by
    // its name. Uploads have no file id and keep their name as it is.
    QString name = QFileInfo(filePath).fileName();
    const QString fileId = FileUpDownLoadDataBase::instance()->fileIdById(key);
    // With the file id 42, "42_report.pdf" is shown as "report.pdf", while a name that does not
    // begin with "42_" stays whole.
    const QString prefix = fileId + QLatin1Char('_');
    if (!fileId.isEmpty() && name.startsWith(prefix))
        name.remove(0, prefix.size());
    ui->label_name->setText(name);
    ui->label_name->setFullText(name);
    ui->label_name->setToolTip(name);
    ui->label_name->update();

    // The range is set again each time, since a transfer of unknown size leaves it at 0 to 0.
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    m_startClock.start();
    // An invalid speed clock means that no sized progress report has come yet; the first one
    // starts it.
    m_speedClock.invalidate();
    m_lastSpeedBytes = 0;

    if (m_finished) {
        // The same transfer started again: back from the finished look.
        m_finished = false;
        // Left alone, the old counts would go on weighing in the dialog's overall percentage.
        m_bytesSent = 0;
        m_bytesTotal = 0;
        ui->label_uploadIcon->hide();
        ui->progressBar->show();
        ui->label_totalSize->clear();
        ui->label_uploadSpeed->clear();
        ui->label_size->setText(m_bDownload ? QStringLiteral("等待下载...") : QStringLiteral("等待上传..."));
        // Finishing fixed the height, which sets both minimum and maximum, so both have to be
        // released here.
        setMinimumHeight(scaleByDpi(95));
        setMaximumHeight(QWIDGETSIZE_MAX);
    }

    ui->label_ysc->show();
    ui->label_size->show();
    ui->label_scsd->show();
    ui->label_uploadSpeed->show();
    ui->label_date->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void WidTransferFile::slotTrasferProgress(qlonglong bytesSent, qlonglong bytesTotal, QString fileId)
{
    // A report of 0 of 0 is dropped before it can overwrite the last counts.
    if (fileId != m_key || (bytesSent == 0 && bytesTotal == 0))
        return;

    if (bytesTotal == -1) {
        // The size is not reported: a busy bar until the end.
        ui->progressBar->setRange(0, 0);
        ui->label_uploadSpeed->clear();
        ui->label_scsd->setText(QStringLiteral("未知文件大小"));
    } else if (bytesTotal > 0) {
        // Integer division would give 0 until the very end, hence double. The result is cut, not
        // rounded, so 999 of 1000 bytes shows 99.
        ui->progressBar->setValue(int(double(bytesSent) / double(bytesTotal) * 100));
        ui->label_totalSize->setText(formatByteSize(bytesTotal));
        ui->label_size->setText(formatByteSize(bytesSent));
        if (!m_speedClock.isValid()) {
            // The first report starts the one-second rhythm.
            ui->label_uploadSpeed->setText(formatByteSize(0) + QStringLiteral("/s"));
            m_speedClock.start();
            m_lastSpeedBytes = bytesSent;
        } else if (m_speedClock.elapsed() >= SpeedIntervalMs) {
            // restart() returns the time passed and begins the next interval in one step. It is at
            // least 1000 here, so the division below cannot be by zero; 3000000 bytes in 1500 ms
            // give 2000000 per second.
            const qint64 elapsedMs = m_speedClock.restart();
            // A count that has fallen back gives a speed of 0 instead of a negative one.
            const qint64 bytes = qMax<qint64>(0, bytesSent - m_lastSpeedBytes);
            ui->label_uploadSpeed->setText(formatByteSize(bytes * 1000 / elapsedMs) + QStringLiteral("/s"));
            m_lastSpeedBytes = bytesSent;
        }
    }
    // Both counts are stored before the signal goes out, because the dialog reads them back from
    // the row while handling it.
    m_bytesSent = bytesSent;
    m_bytesTotal = bytesTotal;
    emit signalUpdateProgress();
}

void WidTransferFile::slotTransferFinished(QString fileId, bool bSucced)
{
    if (fileId != m_key)
        return;
    m_finished = true;

    ui->label_uploadIcon->setProperty("bSucced", bSucced);
    repolish(ui->label_uploadIcon);
    ui->label_totalSize->setText(bSucced ? m_successText : m_failureText);
    ui->progressBar->hide();
    ui->label_uploadIcon->show();

    const QFileInfo file(m_filePath);
    // The size comes from the disk and not from the reports; a file that is missing counts as 0.
    const qint64 size = file.isFile() ? file.size() : 0;
    if (m_bytesSent > 0) {
        // Only whole seconds count, so 4.9 seconds divide as 4. Below one second the divisor would
        // be 0, and the byte count itself is shown as the speed.
        const qint64 secs = m_startClock.isValid() ? m_startClock.elapsed() / 1000 : 0;
        ui->label_uploadSpeed->setText(formatByteSize(secs != 0 ? m_bytesSent / secs : m_bytesSent) +
                                       QStringLiteral("/s"));
    } else {
        // No bytes were ever reported, so the size on disk stands in for the speed.
        ui->label_uploadSpeed->setText(formatByteSize(size) + QStringLiteral("/s"));
    }
    ui->label_size->setText(formatByteSize(size));
    // Sets the maximum as well as the minimum, and the dialog's fitRowHeights reads that maximum
    // for finished rows.
    setFixedHeight(scaleByDpi(76));
}

void WidTransferFile::slotOpenFolder()
{
    if (m_filePath.isEmpty())
        return;
    // The folder is what has to exist, not the file, which may have been moved or deleted since.
    const QString folder = QFileInfo(m_filePath).path();
    if (QDir(folder).exists())
        openContainingFolder(m_filePath);
}

bool WidTransferFile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter)
            setHovered(true);
        else if (event->type() == QEvent::Leave)
            setHovered(false);
        else if (event->type() == QEvent::MouseButtonDblClick && m_finished && QFileInfo(m_filePath).isFile())
            openDownloadedFile(m_filePath);
    }
    // Events are only observed here and go on to their normal handling.
    return QWidget::eventFilter(watched, event);
}

void WidTransferFile::setHovered(bool hovered)
{
    ui->frame_transferBg->setProperty("enter", hovered);
    repolish(ui->frame_transferBg);
}
