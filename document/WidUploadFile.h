#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class WidUploadFile;
}

// One upload in the upload dialog: name, start date, progress bar, bytes
// sent and speed, and at the end "恭喜你,上传成功!" or "上传失败!" with its
// icon. It follows Global's transfer signals for its transfer record id.
class WidUploadFile final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidUploadFile)

public:
    explicit WidUploadFile(QWidget *parent = nullptr);
    ~WidUploadFile() override;

    // Binds the row to the upload recorded under fileId of the local file path.
    void setTransfer(const QString &fileId, const QString &path);
    bool isFinished() const { return m_finished; }
    QString fileId() const { return m_fileId; }

public slots:
    void slotTrasferProgress(qlonglong bytesSent, qlonglong bytesTotal, QString fileId);
    void slotTransferFinished(QString fileId, bool bSucced);

private:
    std::unique_ptr<Ui::WidUploadFile> ui;
    bool m_finished = false;
    // Monotonic: the time of day turns back at midnight.
    QElapsedTimer m_started;
    QString m_path;
    QString m_fileId;
};
