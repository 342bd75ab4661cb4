/*
 * Fetches one file into a QSaveFile, so the target path receives its content only after the whole
 * reply has arrived and passed the checks. download() opens the file and starts the request,
 * writeAvailable() streams the data into it, and finished() picks the outcome, sigDownloadFinish
 * or sigDownloadFailed. m_reply is set only while a request runs.
 */
#include "Download.h"

#include "network/net/UpdateAddress.h"
#include "network/net/WebAddress.h"
#include "updater/UpdateLog.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

Download::Download(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // Mirrors move; every hop must be an address an update may come from,
    // and never drop from https to http.
    m_manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

Download::~Download()
{
    if (m_reply)
        m_reply->abort();
    discardFile();
}

void Download::download(const QUrl &url, const QString &filePath)
{
    m_file = new QSaveFile(filePath, this);
    // Without the fallback, open() fails if no temporary file can be created, instead of writing
    // straight over the target.
    m_file->setDirectWriteFallback(false);
    if (!m_file->open(QIODevice::WriteOnly)) {
        qCDebug(lcUpdate) << "Download: cannot open" << filePath << m_file->errorString();
        // Reported from the event loop, so every caller sees the same order of events.
        QTimer::singleShot(0, this, [this] { fail(tr("文件打开失败请重试！")); });
        return;
    }
    m_written = 0;
    m_writeFailed = false;
    m_reply = m_manager->get(QNetworkRequest(url));
    QNetworkReply *reply = m_reply;
    // A redirect waits until redirectAllowed is emitted. Aborting ends in finished() as an
    // ordinary download failure. The reply is captured itself because finished() clears m_reply.
    connect(reply, &QNetworkReply::redirected, this, [reply](const QUrl &target) {
        if (UpdateAddress::isAccepted(target) && WebAddress::mayRedirect(reply->url(), target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::writeAvailable);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &Download::updateProgress);
    connect(m_reply, &QNetworkReply::finished, this, &Download::finished);
}

void Download::updateProgress(qlonglong received, qlonglong total)
{
    emit sigProgress(received, total);
}

// Draining the reply as data arrives keeps memory flat whatever the archive's size.
void Download::writeAvailable()
{
    const QByteArray chunk = m_reply->readAll();
    if (m_writeFailed || chunk.isEmpty())
        return;
    if (m_file->write(chunk) != chunk.size()) {
        // Set before abort(), which leads to finished(), where this flag decides the message.
        m_writeFailed = true;
        m_reply->abort();
        return;
    }
    m_written += chunk.size();
}

void Download::finished()
{
    // The last bytes are fetched while m_reply is still set, since writeAvailable reads through
    // it.
    if (m_reply->error() == QNetworkReply::NoError)
        writeAvailable();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Deletion is postponed because the reply is still emitting its signal and is read further
    // below.
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    qCDebug(lcUpdate) << "Download: finished, status" << status << "error" << reply->error() << "bytes"
                      << m_written;

    // Tested first: a failed write also aborts the reply, which would otherwise pass for a network
    // error.
    if (m_writeFailed) {
        fail(tr("升级包无法写入磁盘，请检查磁盘空间后重试。"));
    } else if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        fail(tr("升级包下载失败，请检查网络后重试。"));
    } else if (reply->rawHeader("Content-Encoding").isEmpty() && announced.isValid() &&
               announced.toLongLong() != m_written) {
        // Reached when, say, 1000 bytes were announced and 900 written. Replies with a
        // Content-Encoding are exempt, as their length counts packed bytes while m_written counts
        // unpacked ones.
        fail(tr("升级包下载不完整，请检查网络后重试。"));
    } else if (!m_file->commit()) {
        qCDebug(lcUpdate) << "Download: cannot save" << m_file->fileName() << m_file->errorString();
        fail(tr("升级包无法写入磁盘，请检查磁盘空间后重试。"));
    } else {
        emit sigDownloadFinish();
    }
}

void Download::fail(const QString &message)
{
    // Discarding comes first, so the partial file is gone by the time a receiver reacts.
    discardFile();
    emit sigDownloadFailed(message);
}

// Committing a cancelled save removes its temporary file at once.
void Download::discardFile()
{
    // A committed file is no longer open, so a completed download is left untouched.
    if (m_file && m_file->isOpen()) {
        m_file->cancelWriting();
        m_file->commit();
    }
}
