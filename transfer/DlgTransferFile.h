#pragma once

#include "common/CommonDialog.h"

#include <memory>

namespace Ui {
class DlgTransferFile;
}

class FileNetOption;
class WidTransferFile;

// "文件上传/下载": every recorded upload and download of this session, newest
// on top, one row per transfer key. Transfers arrive through Global's
// transfer signals, so the window lists those of every module. It also
// resumes the downloads left unfinished by an earlier run and reports the
// overall percentage for the navigation bar's transfer button.
class DlgTransferFile final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgTransferFile)

public:
    explicit DlgTransferFile(QWidget *parent = nullptr);
    ~DlgTransferFile() override;

    // Restarts the current user's downloads that the transfer store still
    // holds as under way, where they lie inside the user's download folder;
    // the others are listed as failed and no longer under way.
    void resumeDownloads();

signals:
    // 0-100 over all rows, or -1 when the last row was removed.
    void signalTransFileProgress(int progress);

public slots:
    void slotTransferFile(QString dbPrimarykey, QString file, bool bDownload);
    void slotDelete();
    void slotDownloadFinished(QString fileName, QString userData, QString dbId);
    void slotUpdateProgress();
    void on_pushButton_quit_clicked();

private:
    WidTransferFile *rowWidget(int row) const;
    void setListShown(bool shown);
    // Finished rows are lower; their table rows follow so no gaps open up.
    void fitRowHeights();

    std::unique_ptr<Ui::DlgTransferFile> ui;
    FileNetOption *m_fileOption = nullptr;
    int m_rowHeight = 0;
};
