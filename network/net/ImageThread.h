#pragma once

#include <QObject>
#include <QString>

// Fetches one picture into one local file, then signals the file's path
// (also when the fetch failed: the receiver then finds the older file, if
// any). Create it with new, connect signalIamgeFinish and start() it; it
// deletes itself once it has signalled. The fetch is an asynchronous reply
// of one access manager shared by all pictures, on the thread that starts
// it; pictures asked for again while their fetch runs share it.
class ImageThread final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ImageThread)

public:
    ImageThread(QString url, QString path);
    ~ImageThread() override;

    void start();

    // Longest wait for a picture.
    static constexpr int kTimeoutMs = 30000;

signals:
    void signalIamgeFinish(QString path);

private:
    void finish();

    QString m_url;
    QString m_path;
};
