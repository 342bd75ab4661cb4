#include "network/net/ImageThread.h"

#include "network/net/RepliesInFlight.h"
#include "network/net/WebAddress.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace {

QNetworkAccessManager *sharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

// The running fetch of each target file, keyed by file and address.
QHash<QString, QPointer<QNetworkReply>> &runningFetches()
{
    static QHash<QString, QPointer<QNetworkReply>> running;
    return running;
}

// Only a complete picture replaces the file: a redirect or error page, or a
// fetch cut short, leaves the cached picture as it was. The new file is
// written aside and renamed into place, so a parallel fetch of the same
// picture never leaves a mixture of both.
void store(QNetworkReply *reply, const QString &path)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(reply->readAll());
        file.commit();
    }
}

QNetworkReply *fetch(const QUrl &url, const QString &path)
{
    const QString key = path + QLatin1Char('\n') + url.toString();
    if (QNetworkReply *running = runningFetches().value(key))
        return running;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(ImageThread::kTimeoutMs);
    QNetworkReply *reply = sharedManager()->get(request);
    RepliesInFlight::track(reply);
    runningFetches().insert(key, reply);
    // Connected first, so the file is in place before any asker hears of it.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, key, path] {
        runningFetches().remove(key);
        store(reply, path);
        reply->deleteLater();
    });
    return reply;
}

} // namespace

ImageThread::ImageThread(QString url, QString path) : m_url(std::move(url)), m_path(std::move(path)) {}

ImageThread::~ImageThread() = default;

void ImageThread::start()
{
    const QUrl url(m_url);
    // A picture address from a reply never reads a local file or another protocol.
    if (!WebAddress::isWeb(url) || !QCoreApplication::instance()) {
        QTimer::singleShot(0, this, &ImageThread::finish);
        return;
    }
    connect(fetch(url, m_path), &QNetworkReply::finished, this, &ImageThread::finish);
}

void ImageThread::finish()
{
    emit signalIamgeFinish(m_path);
    deleteLater();
}
