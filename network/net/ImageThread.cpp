#include "network/net/ImageThread.h"

#include "network/net/WebAddress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSet>

#include <memory>

namespace {

// Every fetch not yet deleted. They are created, deleted and stopped on the
// GUI thread only.
QSet<ImageThread *> &liveFetches()
{
    static QSet<ImageThread *> fetches;
    return fetches;
}

bool s_stopRegistered = false;

// Runs while the application object is destroyed: a fetch still running (or
// only just starting) would go on using the network stack after the program's
// statics are gone.
void stopLiveFetches()
{
    s_stopRegistered = false;
    const QSet<ImageThread *> fetches = liveFetches();
    for (ImageThread *fetch : fetches)
        delete fetch;
}

} // namespace

ImageThread::ImageThread(QString url, QString path) : m_url(std::move(url)), m_path(std::move(path))
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    liveFetches().insert(this);
    if (!s_stopRegistered) {
        s_stopRegistered = true;
        qAddPostRoutine(stopLiveFetches);
    }
}

ImageThread::~ImageThread()
{
    liveFetches().remove(this);
    // Ends the fetch's event loop, also one that has not begun yet.
    requestInterruption();
    quit();
    wait();
}

void ImageThread::run()
{
    const QUrl url(m_url);
    // A picture address from a reply never reads a local file or another protocol.
    if (!WebAddress::isWeb(url)) {
        emit signalIamgeFinish(m_path);
        return;
    }
    if (isInterruptionRequested()) {
        emit signalIamgeFinish(m_path);
        return;
    }
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    // Only a complete picture replaces the file: a redirect or error page, or
    // a fetch cut short, leaves the cached picture as it was. The new file is
    // written aside and renamed into place, so a parallel fetch of the same
    // picture never leaves a mixture of both.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError && status == 200) {
        QSaveFile file(m_path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(reply->readAll());
            file.commit();
        }
    }
    reply.reset();
    emit signalIamgeFinish(m_path);
}
