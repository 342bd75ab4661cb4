#include "network/net/NetworkOption.h"

#include "common/Constants.h"
#include "common/FileWork.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "network/net/DownloadTarget.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/LogMask.h"
#include "network/net/QReplyTimeout.h"
#include "network/net/RepliesInFlight.h"
#include "network/net/RepliesReadAside.h"
#include "network/net/ServerSetting.h"
#include "network/net/WebAddress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>

#include <memory>

namespace {

constexpr qint64 kDiskCacheBytes = 209715200; // 200 MiB
constexpr int kMaxRedirects = 5;
// What a download reply may hold before the GUI thread writes it out. Without
// a limit the network thread reads a fast download whole into memory.
constexpr qint64 kDownloadReadBufferBytes = 1024 * 1024;

int s_formPostTimeoutMs = 300000;
QString s_diskCacheDirectory;

// Local data that travels with a request but is never sent: target paths and
// the caller's userData of a download may name folders of the user's disk.
constexpr QNetworkRequest::Attribute kLocalPathAttribute =
    QNetworkRequest::Attribute(QNetworkRequest::User + 1);
constexpr QNetworkRequest::Attribute kUserDataAttribute =
    QNetworkRequest::Attribute(QNetworkRequest::User + 2);

// Per-reply state of a download.
const char *const kRangeOffsetProperty = "torvaleRangeOffset";
const char *const kRedirectsProperty = "torvaleRedirects";
const char *const kWriteFailedProperty = "torvaleWriteFailed";
const char *const kTooLargeProperty = "torvaleTooLarge";

// The largest file an upload sends (512 MiB; the tip calls it 500M). The
// service takes no larger one, and a refusal would come only once the whole
// file was on its way.
constexpr qint64 kMaxUploadFileBytes = 536870912;
constexpr int kHttpPayloadTooLarge = 413;

QString oversizeTip(const QString &path)
{
    return QStringLiteral("允许上传的最大文件是500M，请检查文件%1").arg(QFileInfo(path).fileName());
}

// The largest answer to a form post. Answers are JSON read on the GUI thread;
// anything larger is no answer the program could show, and reading it would
// stall the window and fill the memory.
constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;
// The body bytes of the file written from this reply.
const char *const kBodyBytesProperty = "torvaleBodyBytes";

// Downloads running in this program, record id -> allFileId, over every
// NetworkOption object. A store row still marked underway after a crash, an
// interruption or the end of its object is no running download and must not
// block a new one.
QHash<QString, QString> &liveDownloads()
{
    static QHash<QString, QString> downloads;
    return downloads;
}

// allFileIds whose local copy is being hashed before a download.
QSet<QString> &checkingDownloads()
{
    static QSet<QString> checking;
    return checking;
}

bool isDownloadRunning(const QString &allFileId)
{
    const QHash<QString, QString> &downloads = liveDownloads();
    for (auto it = downloads.cbegin(); it != downloads.cend(); ++it) {
        if (it.value() == allFileId)
            return true;
    }
    return false;
}

// A key for a transfer the store could not record. Negative keys never name
// a store row, so store calls with them touch nothing, yet each transfer
// still has a key of its own.
QString nextUnrecordedKey()
{
    static int unrecorded = 0;
    return QString::number(-(++unrecorded));
}

FileUpDownLoadDataBase *store()
{
    return FileUpDownLoadDataBase::instance();
}

// The form as "key=value&..." for people to read (the log, the transfer
// store), secrets masked.
QString readableForm(const QUrlQuery &form)
{
    return LogMask::form(form.queryItems(QUrl::FullyDecoded));
}

// One line about a finished form post: its size and result, and its body
// (masked) only when the debug level is on. A body too large to log is not
// parsed here (its handler parses it anyway): its line names the action and
// the size, and nothing of the body.
void logReply(QNetworkReply *reply, const QByteArray &body, int actionId)
{
    if (!lcNet().isInfoEnabled())
        return;
    const QString address = LogMask::address(reply->url());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (body.size() > LogMask::MaxLoggedBodyBytes) {
        qCInfo(lcNet).noquote() << "reply action" << actionId << "from" << address << "HTTP" << status
                                << body.size() << "bytes, too large to log";
        return;
    }
    const QJsonObject object = LogMask::parseForLog(body).object();
    const QJsonValue result = object.contains(QStringLiteral("result"))
                                  ? object.value(QStringLiteral("result"))
                                  : object.value(QStringLiteral("status"));
    qCInfo(lcNet).noquote() << "reply action" << actionId << "from" << address << "HTTP" << status
                            << body.size() << "bytes, result"
                            << (result.isString() ? result.toString() : result.toVariant().toString());
    qCDebug(lcNet).noquote() << "reply body" << LogMask::body(body);
}

// application/x-www-form-urlencoded with UTF-8 percent-encoding, so that any
// value (with "&", "=", "+", "%" or line breaks) arrives as it was given.
QByteArray encodeForm(const QUrlQuery &form)
{
    QByteArray body;
    const auto items = form.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return body;
}

// A header value cannot hold line breaks; the handler gets the original text.
QByteArray headerValue(const QString &text)
{
    QString value = text;
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.toUtf8();
}

// A quoted name or file name of a multipart disposition, escaped the way
// browsers do, so that no name can end its quotes or its header line.
QString dispositionText(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("%22"));
    text.replace(QLatin1Char('\r'), QStringLiteral("%0D"));
    text.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return text;
}

qint64 rangeStart(const QString &range)
{
    if (!range.startsWith(QLatin1String("bytes=")))
        return 0;
    QString number = range.mid(6);
    number.chop(1);
    return number.toLongLong();
}

// "1,<path>" asks for a copy of the finished download at <path>.
QString copyToPathOf(const QString &userData)
{
    const QStringList parts = userData.split(QLatin1Char(','));
    return parts.size() >= 2 && parts.first() == QLatin1String("1") ? parts.at(1) : QString();
}

// Failures of the connection or of the server that a later attempt may get
// past; a download that ends with one keeps its partial file for resumption.
bool isTransient(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// Opens file for a download from its first byte. An earlier file there is
// moved aside and removed on the thread pool instead of truncated: truncating
// frees all its blocks inside open(), and ext4 flushes a file that was
// truncated and written again when it is closed, both on the GUI thread. A
// link there is removed first: opened, it would write the download into the
// file it names, or create the one a dangling link names.
bool openFromStart(QFile &file)
{
    const QFileInfo there(file.fileName());
    if (there.isSymLink()) {
        if (!QFile::remove(file.fileName()))
            return false;
    } else if (there.size() > 0) {
        FileWork::discard(file.fileName());
    }
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// Removes a download's file without waiting for its blocks to be freed.
void discardDownload(QFile &file)
{
    file.close();
    if (!FileWork::discard(file.fileName()))
        file.remove();
}

} // namespace

NetworkOption::NetworkOption(QObject *parent)
    : QObject(parent), baseUrl(ServerSetting::instance()->requestUrl)
{
    manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &NetworkOption::slotNetworkAccessFineshed);

    Global *global = Global::instance();
    connect(this, &NetworkOption::signalTransferFile, global, &Global::signalTransferFile);
    connect(this, &NetworkOption::signalTrasferProgress, global, &Global::signalTrasferProgress);
    connect(this, &NetworkOption::signalTransferFinished, global, &Global::signalTransferFinished);
    connect(global, &Global::signalStopTranferFile, this, &NetworkOption::slotStopTranferFile);
}

NetworkOption::~NetworkOption()
{
    // Running replies die with the manager after this body; none of them may
    // reach the slots of an object whose subclass is already gone.
    manager->disconnect(this);
    const auto replies = manager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    // Unfinished downloads keep their partial file and their underway row,
    // so that they can be resumed later.
    for (auto it = downloadFiles.begin(); it != downloadFiles.end(); ++it) {
        liveDownloads().remove(it.key());
        it.value()->close();
        delete it.value();
    }
}

bool NetworkOption::isResultTrue(const QJsonObject &object)
{
    const QJsonValue result = object.value(QStringLiteral("result"));
    return (result.isBool() && result.toBool()) ||
           (result.isString() && result.toString() == QLatin1String("true"));
}

bool NetworkOption::isRefused(const QJsonObject &object)
{
    return object.contains(QStringLiteral("result")) && !isResultTrue(object);
}

QString NetworkOption::toJsonArrayString(const TextList &values)
{
    QJsonArray array;
    for (const QString &value : values)
        array.append(value);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QUrlQuery NetworkOption::dispatcherForm(const QString &urlId, const QString &actId)
{
    QUrlQuery form;
    addField(form, QStringLiteral("urlId"), urlId);
    addField(form, QStringLiteral("actId"), actId);
    return form;
}

void NetworkOption::addField(QUrlQuery &form, const QString &key, const QString &value)
{
    // QUrlQuery decodes percent sequences it is given ("%41" becomes "A");
    // escaping "%" keeps every value exactly as the caller wrote it.
    QString escapedKey = key;
    QString escapedValue = value;
    escapedKey.replace(QLatin1Char('%'), QStringLiteral("%25"));
    escapedValue.replace(QLatin1Char('%'), QStringLiteral("%25"));
    form.addQueryItem(escapedKey, escapedValue);
}

int NetworkOption::formPostTimeoutMs()
{
    return s_formPostTimeoutMs;
}

void NetworkOption::setFormPostTimeoutMs(int ms)
{
    s_formPostTimeoutMs = ms;
}

// Made with the object's first request: its folders cost a round of
// directory calls, and most request objects of a page send nothing until the
// user acts (the login window alone has four).
void NetworkOption::prepareDiskCache()
{
    if (manager->cache())
        return;
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(diskCacheDirectory());
    cache->setMaximumCacheSize(kDiskCacheBytes);
    manager->setCache(cache);
}

QString NetworkOption::diskCacheDirectory()
{
    if (!s_diskCacheDirectory.isEmpty())
        return s_diskCacheDirectory;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStandardPaths::displayName(QStandardPaths::CacheLocation);
}

void NetworkOption::setDiskCacheDirectory(const QString &directory)
{
    s_diskCacheDirectory = directory;
}

QString NetworkOption::currentUserId()
{
    return Global::instance()->userInfo().allUserId;
}

void NetworkOption::post(const QString &urlId, const QString &actId, const FormFields &fields, int actionId,
                         const QString &userData)
{
    QUrlQuery form = dispatcherForm(urlId, actId);
    for (const auto &field : fields)
        addField(form, field.first, field.second);
    postRequest(form, actionId, userData);
}

void NetworkOption::postRequest(QUrlQuery &form, const int &actionId, const QString &userData)
{
    sendForm(baseUrl, form, actionId, userData);
}

void NetworkOption::postRequestToUrl(const QString &url, QUrlQuery &form, const int &actionId,
                                     const QString &userData)
{
    sendForm(url, form, actionId, userData);
}

void NetworkOption::sendForm(const QString &url, QUrlQuery &form, int actionId, const QString &userData)
{
    form.addQueryItem(QStringLiteral("clientFlag"), QStringLiteral("windows"));
    const QByteArray body = encodeForm(form);

    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("actionId", QByteArray::number(actionId));
    request.setRawHeader("userData", headerValue(userData));
    request.setAttribute(kUserDataAttribute, userData);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded;"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());

    prepareDiskCache();
    QNetworkReply *reply = manager->post(request, body);
    RepliesInFlight::track(reply);
    limitAnswerSize(reply);
    replyTimeouts.insert(new QReplyTimeout(reply, s_formPostTimeoutMs), reply);
    qCDebug(lcNet).noquote() << "post params:" << readableForm(form) << "action id:" << actionId
                             << LogMask::address(reply->url());
}

void NetworkOption::uploadFiles(QUrlQuery &form, int actionId, const TextList &filePaths, bool record)
{
    uploadFilesToUrl(baseUrl, form, actionId, filePaths, record);
}

void NetworkOption::uploadFilesToUrl(const QString &url, QUrlQuery &form, int actionId,
                                     const TextList &filePaths, bool record)
{
    QVector<FilePart> files;
    for (const QString &path : filePaths)
        files.append({path, QStringLiteral("uploaded_file")});
    postMultipart(url, form, actionId, files, record);
}

void NetworkOption::postMultipartMap(QUrlQuery &form, int actionId, const QMap<QString, QString> &files)
{
    QVector<FilePart> parts;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        parts.append({it.key(), it.value()});
    postMultipart(baseUrl, form, actionId, parts, false);
}

void NetworkOption::postMultipart(const QString &url, QUrlQuery &form, int actionId,
                                  const QVector<FilePart> &files, bool record)
{
    qCDebug(lcNet).noquote() << "post params:" << readableForm(form) << "action id:" << actionId
                             << LogMask::address(QUrl(url));
    form.addQueryItem(QStringLiteral("clientFlag"), QStringLiteral("windows"));

    // Every file must be readable before anything is sent: a form that
    // silently lost an attachment would look like a success.
    std::vector<std::unique_ptr<QFile>> bodies;
    for (const FilePart &file : files) {
        auto body = std::make_unique<QFile>(file.path);
        const bool readable = body->open(QIODevice::ReadOnly);
        if (!readable || body->size() > kMaxUploadFileBytes) {
            qCInfo(lcNet) << "upload: cannot send" << file.path;
            Global::showErrorTip(readable ? oversizeTip(file.path) : QStringLiteral("上传失败!"));
            Global::hideProgress();
            emit signalTransferFinished(QString(), false);
            return;
        }
        bodies.push_back(std::move(body));
    }

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto items = form.queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        QHttpPart part;
        part.setRawHeader("Content-Type", "text/plain;charset=utf-8");
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data;name=\"%1\"").arg(dispositionText(item.first)).toUtf8());
        part.setBody(item.second.toUtf8());
        multipart->append(part);
    }
    for (int i = 0; i < files.size(); ++i) {
        QHttpPart part;
        part.setRawHeader("Content-Type", "text/plain");
        part.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                              .arg(dispositionText(files.at(i).fieldName),
                                   dispositionText(QFileInfo(files.at(i).path).fileName()))
                              .toUtf8());
        QFile *body = bodies[size_t(i)].release();
        body->setParent(multipart);
        part.setBodyDevice(body);
        multipart->append(part);
    }

    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("actionId", QByteArray::number(actionId));
    if (!files.isEmpty())
        request.setAttribute(kLocalPathAttribute, files.first().path);
    QString key;
    if (record && !files.isEmpty()) {
        const QString firstPath = files.first().path;
        key = store()->addRecord(QString(), QString(), QString(), false, firstPath, QString(),
                                 readableForm(form), 0, 0);
        if (key.isEmpty())
            key = nextUnrecordedKey();
        request.setRawHeader("dataBaseId", key.toUtf8());
        emit signalTransferFile(key, firstPath, false);
    }

    prepareDiskCache();
    QNetworkReply *reply = manager->post(request, multipart);
    RepliesInFlight::track(reply);
    limitAnswerSize(reply);
    multipart->setParent(reply);
    if (!key.isEmpty())
        transferReplies.insert(key, reply);
    connect(reply, &QNetworkReply::uploadProgress, this, &NetworkOption::slotUploadProgress);
}

bool NetworkOption::downloadFile(const QString &fileId, const QString &allFileId, const QString &md5,
                                 const QString &url, const int &actionId, const QString &localPath,
                                 const QString &userData)
{
    if (checkingDownloads().contains(allFileId) ||
        (isDownloadRunning(allFileId) && store()->isUnderway(allFileId))) {
        Global::showInfoTip(QStringLiteral("文件正在下载,请稍后..."));
        emit signalDownloadFailed(localPath, userData);
        return false;
    }
    const QString target = safeDownloadTarget(localPath);
    if (target.isEmpty() || !WebAddress::isWeb(QUrl(url))) {
        qCInfo(lcNet).noquote() << "download refused:" << localPath << "from" << LogMask::address(QUrl(url));
        Global::showErrorTip(QStringLiteral("下载失败"));
        emit signalDownloadFailed(localPath, userData);
        return false;
    }
    const auto start = [this, fileId, allFileId, md5, url, actionId, target, userData] {
        // Opened before the record is added: a target that cannot be written
        // leaves no underway row behind.
        auto file = std::make_unique<QFile>(target);
        if (!openFromStart(*file)) {
            qCInfo(lcNet) << "download: cannot write" << target;
            Global::showErrorTip(QStringLiteral("下载失败"));
            emit signalDownloadFailed(target, userData);
            return false;
        }
        const QString copyToPath = copyToPathOf(userData);
        QString key = store()->addRecord(fileId, allFileId, md5, true, target, copyToPath, url, 0, 0);
        if (key.isEmpty())
            key = nextUnrecordedKey();
        return startDownload(file.release(), key, allFileId, copyToPath.isEmpty() ? target : copyToPath, url,
                             actionId, target, QString(), userData);
    };
    if (userData.isEmpty() || md5.isEmpty() || !QFileInfo::exists(target))
        return start();

    // Hashing a large local copy takes seconds: it runs on a worker thread,
    // and the download starts only if the copy turns out to differ.
    auto *check = new QFutureWatcher<QByteArray>(this);
    checkingDownloads().insert(allFileId);
    connect(check, &QObject::destroyed, [allFileId] { checkingDownloads().remove(allFileId); });
    connect(check, &QFutureWatcherBase::finished, this, [this, check, start, target, userData, md5] {
        check->deleteLater();
        if (QString::fromLatin1(check->result()) == md5) {
            qCDebug(lcNet) << "不需要下载 = " << target;
            emit signalDownloadFinished(target, userData, QString());
            return;
        }
        start();
    });
    check->setFuture(FileWork::run([target] { return fileMd5(target); }));
    return true;
}

bool NetworkOption::resumeDownload(const QString &allFileId, const QString &md5, const QString &url,
                                   const int &actionId, const QString &localPath, const QString &displayName,
                                   const QString &recordId, qint64 offset)
{
    if (recordId.isEmpty() || liveDownloads().contains(recordId))
        return false;
    if (!WebAddress::isWeb(QUrl(url))) {
        Global::showErrorTip(QStringLiteral("下载失败"));
        return false;
    }
    const QString target = safeDownloadTarget(localPath);
    if (target.isEmpty())
        return false;
    const bool sameContent = store()->md5ByAllFileId(allFileId) == md5;
    auto file = std::make_unique<QFile>(target);
    // A partial file is only continued where it is our own file, never through a link.
    const bool continues = sameContent && !QFileInfo(target).isSymLink();
    if (!(continues ? file->open(QIODevice::WriteOnly | QIODevice::Append) : openFromStart(*file)))
        return false;
    // The bytes on disk are what the Range must continue; recorded progress
    // may lag behind them or run ahead of them.
    const qint64 start = continues ? file->size() : 0;
    if (continues && start != offset)
        qCDebug(lcNet) << "resume" << recordId << "from the partial file's" << start << "bytes, recorded"
                       << offset;
    return startDownload(file.release(), recordId, allFileId, displayName.isEmpty() ? target : displayName,
                         url, actionId, target, QStringLiteral("bytes=%1-").arg(start), QString());
}

bool NetworkOption::startDownload(QFile *file, const QString &recordId, const QString &allFileId,
                                  const QString &shownName, const QString &url, int actionId,
                                  const QString &localPath, const QString &range, const QString &userData)
{
    downloadFiles.insert(recordId, file);
    liveDownloads().insert(recordId, allFileId);
    emit signalTransferFile(recordId, shownName, true);
    getUrl(url, actionId, recordId, localPath, range, userData);
    return true;
}

void NetworkOption::getUrl(const QString &url, int actionId, const QString &recordId,
                           const QString &localPath, const QString &range, const QString &userData)
{
    qCDebug(lcNet).noquote() << "NetworkOption::getUrl-->" << LogMask::address(QUrl(url)) << actionId
                             << recordId << localPath << range;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("actionId", QByteArray::number(actionId));
    request.setRawHeader("dataBaseId", recordId.toUtf8());
    request.setRawHeader("getFlag", "1");
    request.setAttribute(kLocalPathAttribute, localPath);
    request.setAttribute(kUserDataAttribute, userData);
    if (!range.isEmpty())
        request.setRawHeader("Range", range.toLatin1());
    // A file may change on the service under the same address: always fetch
    // it, and keep large files out of the disk cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    prepareDiskCache();
    QNetworkReply *reply = manager->get(request);
    RepliesInFlight::track(reply);
    reply->setReadBufferSize(kDownloadReadBufferBytes);
    reply->setProperty(kRangeOffsetProperty, rangeStart(range));
    transferReplies.insert(recordId, reply);
    connect(reply, &QNetworkReply::downloadProgress, this, &NetworkOption::slotDownloadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &NetworkOption::slotReadyRead);
}

void NetworkOption::slotReadyRead()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QString key = QString::fromUtf8(reply->request().rawHeader("dataBaseId"));
    QFile *file = downloadFiles.value(key);
    if (!file || !file->isOpen())
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        // A redirect or error page is not the file.
        reply->readAll();
        return;
    }
    if (status == 200 && reply->property(kRangeOffsetProperty).toLongLong() > 0) {
        // The service ignored the Range and sends the whole file.
        file->close();
        reply->setProperty(kRangeOffsetProperty, 0);
        if (!openFromStart(*file)) {
            reply->setProperty(kWriteFailedProperty, true);
            reply->abort();
            return;
        }
    }
    const QByteArray data = reply->readAll();
    if (file->write(data) != data.size()) {
        reply->setProperty(kWriteFailedProperty, true);
        reply->abort();
        return;
    }
    reply->setProperty(kBodyBytesProperty, reply->property(kBodyBytesProperty).toLongLong() + data.size());
    store()->updateProcessed(key.toInt(), file->size());
}

void NetworkOption::slotDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status <= 399)
        return;
    const qint64 offset = reply->property(kRangeOffsetProperty).toLongLong();
    bytesReceived += offset;
    if (bytesTotal >= 0)
        bytesTotal += offset;
    const QNetworkRequest request = reply->request();
    const QString key = QString::fromUtf8(request.rawHeader("dataBaseId"));
    emit signalDownloadProgress(bytesReceived, bytesTotal, request.attribute(kLocalPathAttribute).toString());
    emit signalTrasferProgress(bytesReceived, bytesTotal, key);
    store()->updateProgress(key.toInt(), bytesReceived, bytesTotal);
}

void NetworkOption::slotUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    const QString key = QString::fromUtf8(reply->request().rawHeader("dataBaseId"));
    emit signalTrasferProgress(bytesSent, bytesTotal, key);
    if (!key.isEmpty())
        store()->updateProgress(key.toInt(), bytesSent, bytesTotal);
}

void NetworkOption::slotStopTranferFile(QString key)
{
    QNetworkReply *reply = transferReplies.value(key);
    if (!reply)
        return;
    // Runs the reply slot at once; the map entry is gone afterwards.
    reply->abort();
    reply->deleteLater();
}

void NetworkOption::readAside(const QByteArray &body, const QString &userData,
                              std::function<QVariant(const QByteArray &body)> read,
                              std::function<void(const QVariant &records)> deliver)
{
    if (!m_aside)
        m_aside = new RepliesReadAside(this);
    m_aside->read([body, read = std::move(read)] { return read(body); },
                  [this, userData, deliver = std::move(deliver)](const QVariant &records) {
                      const QPointer<NetworkOption> alive(this);
                      m_replyUserData = userData;
                      deliver(records);
                      if (alive)
                          m_replyUserData.clear();
                  });
}

void NetworkOption::slotNetworkAccessFineshed(QNetworkReply *reply)
{
    const QNetworkRequest request = reply->request();
    const int actionId = request.rawHeader("actionId").toInt();
    const QString key = QString::fromUtf8(request.rawHeader("dataBaseId"));
    const QVariant userDataAttribute = request.attribute(kUserDataAttribute);
    const QString userData = userDataAttribute.isValid() ? userDataAttribute.toString()
                                                         : QString::fromUtf8(request.rawHeader("userData"));
    const bool isDownload = request.rawHeader("getFlag") == "1";
    const QNetworkReply::NetworkError error = reply->error();

    // An answer marked too large fails even when it finished before the
    // abort could stop it.
    const bool tooLarge = reply->property(kTooLargeProperty).toBool();
    bool success = false;
    if (error == QNetworkReply::NoError && !tooLarge) {
        const QByteArray body = reply->readAll();
        if (isDownload) {
            if (!finishDownload(reply, key, success)) {
                releaseReply(reply);
                return;
            }
        } else {
            // A handler may delete its own object (a widget closing itself
            // on the answer); nothing of this object is touched after that.
            logReply(reply, body, actionId);
            QPointer<NetworkOption> alive(this);
            m_replyUserData = userData;
            handleReply(body, actionId, userData);
            if (!alive)
                return;
            m_replyUserData.clear();
            success = true;
            if (!key.isEmpty())
                store()->setUnderway(key.toInt(), false);
        }
    } else if (error == QNetworkReply::ContentNotFoundError) {
        Global::showErrorTip(QStringLiteral("访问的文件不存在"));
        Global::hideProgress();
        endTransfer(key, true, true);
    } else if (error == QNetworkReply::OperationCanceledError && !tooLarge) {
        if (reply->property(kWriteFailedProperty).toBool())
            Global::showErrorTip(QStringLiteral("下载失败"));
        else if (!key.isEmpty())
            Global::showInfoTip(isDownload ? QStringLiteral("取消下载") : QStringLiteral("取消上传"));
        endTransfer(key, true, true);
        Global::hideProgress();
    } else {
        // A service that refuses an upload's size says so before it has read
        // the whole file.
        const QString uploaded = isDownload ? QString() : request.attribute(kLocalPathAttribute).toString();
        const bool uploadRefused =
            !uploaded.isEmpty() &&
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == kHttpPayloadTooLarge;
        Global::showErrorTip(uploadRefused ? oversizeTip(uploaded) : QStringLiteral("网络错误"));
        // An interrupted download stays recorded with its partial file, so
        // that it resumes where it stopped instead of starting over.
        const bool resumable = isDownload && isTransient(error);
        endTransfer(key, !resumable, !resumable);
        Global::hideProgress();
        qCInfo(lcNet).noquote() << "slotNetworkAccessFineshed error:" << reply->error()
                                << "action id :" << actionId << LogMask::address(reply->url());
    }

    if (isDownload && !success)
        emit signalDownloadFailed(request.attribute(kLocalPathAttribute).toString(), userData);
    emit signalTransferFinished(key, success);
    releaseReply(reply);
}

bool NetworkOption::finishDownload(QNetworkReply *reply, const QString &recordId, bool &success)
{
    const QNetworkRequest request = reply->request();
    const QString localPath = request.attribute(kLocalPathAttribute).toString();
    const QString userData = request.attribute(kUserDataAttribute).toString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    success = false;

    // A connection dropped mid-body can still end without an error: the
    // announced length decides, and the partial file stays for a resume.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (status >= 200 && status <= 207 && announced.isValid() && !reply->hasRawHeader("Content-Encoding") &&
        reply->property(kBodyBytesProperty).toLongLong() < announced.toLongLong()) {
        Global::showErrorTip(QStringLiteral("网络错误"));
        Global::hideProgress();
        endTransfer(recordId, false, false);
        return true;
    }

    if (status >= 200 && status <= 207) {
        endTransfer(recordId, false, false);
        emit signalDownloadFinished(localPath, userData, recordId);
        success = true;
    } else if (status >= 300 && status <= 307) {
        const int redirects = reply->property(kRedirectsProperty).toInt();
        const QUrl target =
            reply->url().resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        if (redirects < kMaxRedirects && WebAddress::mayRedirect(reply->url(), target)) {
            getUrl(target.toString(), request.rawHeader("actionId").toInt(), recordId, localPath,
                   QString::fromLatin1(request.rawHeader("Range")), userData);
            transferReplies.value(recordId)->setProperty(kRedirectsProperty, redirects + 1);
            return false;
        }
        qCInfo(lcNet).noquote() << "download: redirect not followed to" << LogMask::address(target);
        Global::showErrorTip(QStringLiteral("下载失败"));
        Global::hideProgress();
        endTransfer(recordId, true, true);
    } else if (status >= 400 && status <= 417) {
        Global::showErrorTip(QStringLiteral("请求错误"));
        Global::hideProgress();
        endTransfer(recordId, false, false);
    } else if (status >= 500 && status <= 507) {
        Global::showErrorTip(QStringLiteral("请求服务器失败"));
        Global::hideProgress();
        endTransfer(recordId, false, false);
    } else {
        endTransfer(recordId, false, false);
    }
    store()->setUnderway(recordId.toInt(), false);
    return true;
}

void NetworkOption::endTransfer(const QString &recordId, bool deleteRecord, bool deletePartialFile)
{
    if (recordId.isEmpty())
        return;
    liveDownloads().remove(recordId);
    if (QFile *file = downloadFiles.take(recordId)) {
        if (deletePartialFile)
            discardDownload(*file);
        else
            file->close();
        delete file;
    }
    if (deleteRecord)
        store()->deleteRecord(recordId.toInt());
}

void NetworkOption::limitAnswerSize(QNetworkReply *reply)
{
    // Qt reports progress at most every few dozen milliseconds, so a fast
    // answer may first be reported when it has already finished and can no
    // longer be aborted: the mark, not the abort, makes the request fail.
    // The announced length and each arrival are checked too, so that an
    // oversized answer stops before it is all in memory.
    const auto check = [reply](qint64 size) {
        if (size <= kMaxAnswerBytes || reply->property(kTooLargeProperty).toBool())
            return;
        qCInfo(lcNet).noquote() << "answer too large:" << size << "bytes from"
                                << LogMask::address(reply->url());
        reply->setProperty(kTooLargeProperty, true);
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this,
            [reply, check] { check(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    connect(reply, &QNetworkReply::readyRead, this, [reply, check] { check(reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [check](qint64 received, qint64 total) { check(qMax(received, total)); });
}

void NetworkOption::releaseReply(QNetworkReply *reply)
{
    for (auto it = replyTimeouts.begin(); it != replyTimeouts.end(); ++it) {
        if (it.value() == reply) {
            it.key()->deleteLater();
            replyTimeouts.erase(it);
            break;
        }
    }
    for (auto it = transferReplies.begin(); it != transferReplies.end(); ++it) {
        if (it.value() == reply) {
            transferReplies.erase(it);
            break;
        }
    }
    reply->deleteLater();
}
