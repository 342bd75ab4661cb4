#pragma once

#include <QString>
#include <QThread>

// Fetches one picture into one local file on a worker thread of its own, then
// signals the file's path (also when the fetch failed: the receiver then finds
// the older file, if any). Create it with new, connect signalIamgeFinish and
// start() it; it deletes itself when its thread has finished. Fetches still
// running when the application object goes are stopped and waited for.
class ImageThread final : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY(ImageThread)

public:
    ImageThread(QString url, QString path);
    // Stops a running fetch and waits for its thread to end.
    ~ImageThread() override;

signals:
    void signalIamgeFinish(QString path);

protected:
    void run() override;

private:
    QString m_url;
    QString m_path;
};
