#include "common/WigFile.h"
#include "ui_WigFile.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/Global.h"
#include "common/OpenLocalFile.h"
#include "common/OwnCopyPath.h"
#include "common/UiUtils.h"
#include "network/net/FileNetOption.h"

#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QStyle>
#include <QToolTip>
#include <QUrl>

namespace {

// The tool tip with the full name stays while the cursor is in this area.
const QSize kToolTipArea(120, 40);

} // namespace

WigFile::WigFile(QWidget *parent, bool closable)
    : QWidget(parent), ui(new Ui::WigFile), m_fileOption(new FileNetOption(this))
{
    ui->setupUi(this);
    ui->pushButton_closeFile->setVisible(closable);
    ui->label_fileState->hide();
    ui->label_widgetFileIcon->installEventFilter(this);
    ui->label_fileName->installEventFilter(this);

    connect(m_fileOption, &NetworkOption::signalDownloadFinished, this, &WigFile::slotDownloadFinished);
    // A download refused before it starts (an address the program does not
    // follow, a target it cannot write) never becomes a transfer: only this
    // signal tells the chip.
    connect(m_fileOption, &NetworkOption::signalDownloadFailed, this, &WigFile::slotDownloadFailed);
    // Transfers are announced by whichever object runs them: the form uploads, this chip downloads.
    Global *hub = Global::instance();
    connect(hub, &Global::signalTransferFile, this, &WigFile::slotTransferFile);
    connect(hub, &Global::signalTrasferProgress, this, &WigFile::slotTrasferProgress);
    connect(hub, &Global::signalTransferFinished, this, &WigFile::slotTransferFinished);
}

WigFile::~WigFile()
{
    delete ui;
}

void WigFile::setFileInfo(const Network::AllFileModel &file)
{
    m_file = file;
    elideLabelText(ui->label_fileName, m_file.name);

    // Server records may carry a path without a suffix; the name then tells the kind.
    QString suffix = QFileInfo(m_file.path).suffix();
    if (suffix.isEmpty())
        suffix = QFileInfo(m_file.name).suffix();
    const int kind = getFileKind(QStringLiteral("Y"), QLatin1Char('.') + suffix);
    if (kind == m_iconKind)
        return;
    m_iconKind = kind;
    ui->label_widgetFileIcon->setStyleSheet(
        QStringLiteral("border-image: url(%1);").arg(FILE_KIND_ICONS.at(kind)));
}

void WigFile::showFile(const Network::AllFileModel &file, const QString &downloadFolder)
{
    m_targetPath.clear();
    m_transferId.clear();
    ui->label_fileState->hide();
    m_downloadFolder = downloadFolder;
    setFileInfo(file);
}

Network::AllFileModel WigFile::fileInfo() const
{
    return m_file;
}

void WigFile::setDownloadFolder(const QString &folder)
{
    m_downloadFolder = folder;
}

void WigFile::hideCloseButton()
{
    ui->pushButton_closeFile->hide();
}

void WigFile::on_pushButton_closeFile_clicked()
{
    emit signalDeleteFile();
}

bool WigFile::eventFilter(QObject *watched, QEvent *event)
{
    const bool onIcon = watched == ui->label_widgetFileIcon;
    const bool onName = watched == ui->label_fileName;
    if (onIcon || onName) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            openFile();
            break;
        case QEvent::Enter:
            if (onName) {
                const QPoint cursor = static_cast<QEnterEvent *>(event)->globalPos();
                QToolTip::showText(cursor, m_file.name, this, QRect(mapFromGlobal(cursor), kToolTipArea));
            } else {
                QToolTip::hideText();
            }
            break;
        case QEvent::Show:
        case QEvent::Resize:
            // The name fits the room the chip gives it now: a chip laid out
            // again after it was first shown (a wider row) has more.
            elideLabelText(ui->label_fileName, m_file.name);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WigFile::openFile()
{
    if (m_file.allFileId.isEmpty()) {
        // Only a file the user added here is opened in place; a path that
        // came with a service record names nothing of ours.
        if (m_file.isLocal)
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_file.path).absoluteFilePath()));
        else
            showTransferState(QStringLiteral("失败"), QStringLiteral("failed"));
        return;
    }
    // The name comes from the service: only its safe base name may touch the
    // disk, and only inside the download folder. Without a folder nothing is
    // fetched (the working folder may be the home folder). Each stored file
    // has a folder of its own there: another file of the same name, opened
    // from this form or another, never writes over the copy open from here.
    m_targetPath = ownCopyPath(m_downloadFolder, m_file.allFileId, m_file.name);
    if (m_targetPath.isEmpty()) {
        showTransferState(QStringLiteral("失败"), QStringLiteral("failed"));
        return;
    }
    m_fileOption->downloadFile(m_file.id, m_file.allFileId, m_file.url, m_targetPath, QString());
}

void WigFile::slotDownloadFinished(QString fileName)
{
    if (!m_targetPath.isEmpty() && fileName == m_targetPath)
        openDownloadedFile(fileName);
}

void WigFile::slotDownloadFailed(QString fileName)
{
    // A second double-click while the download runs is turned away; the
    // running one goes on and reports its own end.
    if (!m_transferId.isEmpty() || m_targetPath.isEmpty() ||
        QDir::cleanPath(fileName) != QDir::cleanPath(m_targetPath))
        return;
    showTransferState(QStringLiteral("失败"), QStringLiteral("failed"));
}

void WigFile::slotTransferFile(QString fileId, QString fileName, bool bDownload)
{
    const bool mine = bDownload
                          ? (!m_targetPath.isEmpty() && fileName == m_targetPath)
                          : (m_file.allFileId.isEmpty() && !m_file.path.isEmpty() && fileName == m_file.path);
    if (!mine)
        return;
    m_transferId = fileId;
    showTransferState(QStringLiteral("0%"), QStringLiteral("running"));
}

void WigFile::slotTrasferProgress(qlonglong bytesSent, qlonglong bytesTotal, QString fileId)
{
    if (m_transferId.isEmpty() || fileId != m_transferId || bytesTotal <= 0)
        return;
    showTransferState(QStringLiteral("%1%").arg(bytesSent * 100 / bytesTotal), QStringLiteral("running"));
}

void WigFile::slotTransferFinished(QString fileId, bool bSucced)
{
    if (m_transferId.isEmpty() || fileId != m_transferId)
        return;
    m_transferId.clear();
    if (bSucced)
        ui->label_fileState->hide();
    else
        showTransferState(QStringLiteral("失败"), QStringLiteral("failed"));
}

void WigFile::showTransferState(const QString &text, const QString &state)
{
    QLabel *label = ui->label_fileState;
    label->setText(text);
    label->setProperty("status", state);
    label->style()->unpolish(label);
    label->style()->polish(label);
    label->show();
}
