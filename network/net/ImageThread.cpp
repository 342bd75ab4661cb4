#include "network/net/ImageThread.h"

#include "network/net/WebAddress.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <memory>

ImageThread::ImageThread(QString url, QString path) : m_url(std::move(url)), m_path(std::move(path))
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

ImageThread::~ImageThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

void ImageThread::run()
{
    const QUrl url(m_url);
    // A picture address from a reply never reads a local file or another protocol.
    if (!WebAddress::isWeb(url)) {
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
