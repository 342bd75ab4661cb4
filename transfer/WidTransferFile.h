#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class WidTransferFile;
}

// One transfer in the transfer window: name, start date, progress bar,
// bytes done and expected, speed, and at the end a success or failure mark
// with the average speed. It follows Global's transfer signals for its key.
class WidTransferFile final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidTransferFile)

public:
    explicit WidTransferFile(bool bDownload, QWidget *parent = nullptr);
    ~WidTransferFile() override;

    // Fills the row for the transfer recorded under key (the transfer store's
    // row id); filePath is the local file as the transfer named it. Filling a
    // row again, for a transfer that restarts under its old key, starts it anew.
    void setTransferInfo(const QString &key, const QString &filePath);

    QString key() const { return m_key; }
    QString filePath() const { return m_filePath; }
    bool isFinished() const { return m_finished; }
    // The numbers of the last progress report (bytesTotal -1: size unknown).
    qint64 bytesSent() const { return m_bytesSent; }
    qint64 bytesTotal() const { return m_bytesTotal; }

signals:
    void signalDelete();
    void signalUpdateProgress();

public slots:
    void slotTrasferProgress(qlonglong bytesSent, qlonglong bytesTotal, QString fileId);
    void slotTransferFinished(QString fileId, bool bSucced);
    void slotOpenFolder();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHovered(bool hovered);

    std::unique_ptr<Ui::WidTransferFile> ui;
    QString m_key;
    QString m_filePath;
    const bool m_bDownload;
    QString m_successText;
    QString m_failureText;
    bool m_finished = false;
    qint64 m_bytesSent = 0;
    qint64 m_bytesTotal = 0;
    // Monotonic clocks: the time of day jumps back at midnight and with
    // clock changes, which would give negative speeds.
    QElapsedTimer m_startClock;
    QElapsedTimer m_speedClock;
    qint64 m_lastSpeedBytes = 0;
};
