#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QUrl;

// Streams one file from an http(s) address to disk. The bytes go to a
// temporary file beside the target, which takes the target's name only once
// the whole body has arrived, so a failed transfer never leaves a file that
// looks complete.
class Download final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Download)

public:
    explicit Download(QObject *parent = nullptr);
    ~Download() override;

    // Starts the transfer. On any failure, sigDownloadFailed follows (later,
    // from the event loop), and nothing is left at filePath.
    void download(const QUrl &url, const QString &filePath);

signals:
    void sigProgress(qlonglong received, qlonglong total);
    void sigDownloadFinish();
    void sigDownloadFailed(const QString &message);

private slots:
    void updateProgress(qlonglong received, qlonglong total);
    void finished();

private:
    void writeAvailable();
    void fail(const QString &message);
    void discardFile();

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QSaveFile *m_file = nullptr;
    qint64 m_written = 0;
    bool m_writeFailed = false;
};
