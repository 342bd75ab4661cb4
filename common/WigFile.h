#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

class FileNetOption;

namespace Ui {
class WigFile;
}

// One attachment chip: the file-kind icon, the elided file name and an
// optional close button. A double-click opens a file the user added
// (isLocal), or downloads a server file into the download folder and opens
// it, through the check for downloaded files, once it has arrived. A server
// file with no download folder, a download that is refused or breaks off,
// and a service record without a file id show the failure state instead.
// While the file is uploaded or downloaded the chip shows how far it got.
class WigFile final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigFile)

public:
    WigFile(QWidget *parent, bool closable);
    ~WigFile() override;

    void setFileInfo(const Network::AllFileModel &file);
    // The chip shows another file (a list's rows are drawn from records):
    // what it knew of the last file's transfer goes.
    void showFile(const Network::AllFileModel &file, const QString &downloadFolder);
    Network::AllFileModel fileInfo() const;
    void setDownloadFolder(const QString &folder);
    void hideCloseButton();

    // Where the last double-click downloads the server file to ("" when it
    // had nowhere to go).
    QString targetPath() const { return m_targetPath; }

signals:
    // The close button was pressed; the owner removes the chip.
    void signalDeleteFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_closeFile_clicked();
    void slotDownloadFinished(QString fileName);
    void slotDownloadFailed(QString fileName);
    void slotTransferFile(QString fileId, QString fileName, bool bDownload);
    void slotTrasferProgress(qlonglong bytesSent, qlonglong bytesTotal, QString fileId);
    void slotTransferFinished(QString fileId, bool bSucced);

private:
    void openFile();
    void showTransferState(const QString &text, const QString &state);

    Ui::WigFile *ui;
    Network::AllFileModel m_file;
    FileNetOption *m_fileOption;
    QString m_downloadFolder;
    QString m_targetPath;
    // Record id of the upload or download of this chip's file under way.
    QString m_transferId;
    // The file-kind icon shown, so that a chip filled again with a file of
    // the same kind keeps its style.
    int m_iconKind = -1;
};
