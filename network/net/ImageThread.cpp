#include "network/net/ImageThread.h"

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
    QNetworkAccessManager manager;
    const QUrl url(m_url);
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    // Only a complete picture replaces the file: a redirect or error page, or
    // a fetch cut short, leaves the cached picture as it was. The new file is
    // written aside and renamed into place, so a parallel fetch of the same
    // picture never leaves a mixture of both.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError && (!web || status == 200)) {
        QSaveFile file(m_path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(reply->readAll());
            file.commit();
        }
    }
    reply.reset();
    emit signalIamgeFinish(m_path);
}
