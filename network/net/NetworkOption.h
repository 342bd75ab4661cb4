#pragma once

#include "network/net/TextList.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <QVariant>
#include <QVector>

#include <functional>

class QFile;
class QJsonObject;
class QNetworkAccessManager;
class QNetworkReply;
class QReplyTimeout;
class RepliesReadAside;

// The base of every server-API class ("...Option").
//
// A widget creates the API object of its area with itself as parent, calls
// its request operations and connects to its result signals. This base posts
// the forms, uploads and downloads files, guards every form post with a
// time-out and hands each good reply to the subclass's handleReply, in the
// GUI thread, in the order the replies finish. A request that fails (network
// error, time-out, stop) never reaches handleReply: the base has already told
// the user with a tip.
//
// A thin subclass needs three things: a constructor that runs this one, one
// request operation per service action (each with an action number unique
// within the class), and a reply handler that switches on that number:
//
//     class FooOption final : public NetworkOption
//     {
//         Q_OBJECT
//     public:
//         explicit FooOption(QObject *parent) : NetworkOption(parent) {}
//         void getBar(const QString &barId)
//         {
//             post(QStringLiteral("fooController"), QStringLiteral("getBar"),
//                  {{QStringLiteral("allUserId"), currentUserId()}, {QStringLiteral("barId"), barId}},
//                  ActGetBar);
//         }
//     signals:
//         void signalGetBar(bool result);
//     protected:
//         void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override
//         {
//             const QJsonObject reply = JsonRules::parseObject(body);
//             switch (actionId) {
//             case ActGetBar: emit signalGetBar(isResultTrue(reply)); break;
//             default: break; // not ours
//             }
//         }
//     private:
//         enum Action { ActGetBar = 0 };
//     };
//
// Forms whose fields repeat or depend on conditions are built as a QUrlQuery:
// start with dispatcherForm(urlId, actId), add each field with addField (not
// QUrlQuery::addQueryItem, which turns "%41" in a value into "A"), then call
// postRequest, uploadFiles or postMultipartMap.
//
// Transfers: the signals below report uploads and downloads; every object
// forwards signalTransferFile, signalTrasferProgress and signalTransferFinished
// to the signals of the same names of Global, and stops its own transfer when
// Global::signalStopTranferFile names its record id.
class NetworkOption : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(NetworkOption)

public:
    // Ordered form fields; keys may repeat.
    using FormFields = QList<QPair<QString, QString>>;

    explicit NetworkOption(QObject *parent);
    ~NetworkOption() override;

    // True exactly when "result" is the JSON boolean true or the string "true".
    static bool isResultTrue(const QJsonObject &object);
    // True when the reply carries a "result" flag and it is not true. A page
    // of a list read without its flag stays a page; one the service refused
    // is asked for again.
    static bool isRefused(const QJsonObject &object);

    // The list as a compact JSON array of strings (["a","b"]; "[]" when empty),
    // for form fields whose value is a list.
    static QString toJsonArrayString(const TextList &values);

    // A dispatcher form holding "urlId" and "actId".
    static QUrlQuery dispatcherForm(const QString &urlId, const QString &actId);
    // Appends key = value so that the value is sent exactly as given.
    static void addField(QUrlQuery &form, const QString &key, const QString &value);

    // How long a form post may run before it is aborted with "网络超时"
    // (300000 ms). Tests lower it.
    static int formPostTimeoutMs();
    static void setFormPostTimeoutMs(int ms);

    // The folder of the network disk cache (200 MiB): the program folder +
    // "/Cache" unless set. Takes effect for objects created afterwards.
    static QString diskCacheDirectory();
    static void setDiskCacheDirectory(const QString &directory);

    // While the signals of a reply run, the userData its request carried
    // (empty otherwise). Lists send a request generation there and drop
    // answers to requests they have since replaced.
    QString replyUserData() const { return m_replyUserData; }

signals:
    void signalDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal, QString fileName);
    void signalTrasferProgress(qlonglong bytesReceived, qlonglong bytesTotal, QString fileId);
    // A download completed, or was not needed (dbId empty) because the local
    // file already had the expected MD5. fileName is the local file.
    void signalDownloadFinished(QString fileName, QString userData, QString dbId);
    // A download was refused or did not complete: fileName is the local file
    // asked for, userData the request's.
    void signalDownloadFailed(QString fileName, QString userData);
    // Any reply ended; fileId is the transfer record id, empty for form posts.
    void signalTransferFinished(QString fileId, bool bSucced);
    // A recorded transfer started.
    void signalTransferFile(QString fileId, QString fileName, bool bDownload);

protected:
    // The reply of a request that finished without a network error, whatever
    // its HTTP status: the raw body, the request's action number (0 for a
    // request without one) and its userData text unchanged. Numbers a class
    // does not know are ignored.
    virtual void handleReply(const QByteArray &body, const int &actionId, const QString &userData) = 0;

    // The logged-in user's "allUserId".
    static QString currentUserId();

    // Reads a reply too large to read on the GUI thread (a handleReply
    // calls it instead of reading the body): read turns the body into
    // records on a worker, and deliver gets them back on the GUI thread,
    // with replyUserData() giving the request's userData, in the order the
    // replies came. Nothing is delivered once this object is gone.
    void readAside(const QByteArray &body, const QString &userData,
                   std::function<QVariant(const QByteArray &body)> read,
                   std::function<void(const QVariant &records)> deliver);

    // Posts "urlId", "actId" and then the fields, in order, to the dispatcher.
    void post(const QString &urlId, const QString &actId, const FormFields &fields, int actionId,
              const QString &userData = QString());

    // Form posts. "clientFlag" = "windows" is appended to the caller's form
    // (so posting one form twice sends it twice); the body is UTF-8 percent-
    // encoded; the headers "actionId" and "userData" travel with the request
    // and come back to handleReply.
    void postRequest(QUrlQuery &form, const int &actionId, const QString &userData = QString());
    void postRequestToUrl(const QString &url, QUrlQuery &form, const int &actionId,
                          const QString &userData = QString());

    // Multipart uploads to the dispatcher (or url): each form field a text
    // part, then each file a part named "uploaded_file". With record set and
    // at least one file, the first file is recorded in the transfer store,
    // copied to the upload cache and shown in the transfer window. The reply
    // reaches handleReply with an empty userData; there is no time-out. A
    // file that cannot be read stops the whole upload with a tip.
    void uploadFiles(QUrlQuery &form, int actionId, const TextList &filePaths, bool record);
    void uploadFilesToUrl(const QString &url, QUrlQuery &form, int actionId, const TextList &filePaths,
                          bool record);
    // The same without a record, each file under its own field name
    // (local path -> field name; parts in ascending path order).
    void postMultipartMap(QUrlQuery &form, int actionId, const QMap<QString, QString> &files);

    // Starts a recorded download of url into localPath. Refused (false) while
    // a download of the same allFileId runs, or when the target cannot be
    // written. When userData and md5 are not empty and the local file exists,
    // it is hashed on a worker thread first (true is returned at once): if it
    // already has the expected md5, nothing is downloaded and
    // signalDownloadFinished comes with an empty record id; otherwise the
    // download starts then. Bytes are written to the file as they arrive,
    // with at most 1 MiB held in memory. A userData of
    // "1,<path>" names the copy-to path shown as the transfer's name. The
    // file name part of localPath is reduced to a safe name inside its folder.
    // A download cut off by the network keeps its partial file and its row
    // for resumeDownload; a stop or a missing file removes both.
    // Results arrive through the signals, not handleReply.
    bool downloadFile(const QString &fileId, const QString &allFileId, const QString &md5, const QString &url,
                      const int &actionId, const QString &localPath, const QString &userData);
    // Restarts the interrupted download recorded under recordId: appends to
    // the partial file with a Range request when the stored MD5 of allFileId
    // equals md5, else starts over. displayName is shown in the transfer window
    // when not empty. offset is the progress the caller knows; the partial
    // file's own size decides where the download continues.
    bool resumeDownload(const QString &allFileId, const QString &md5, const QString &url, const int &actionId,
                        const QString &localPath, const QString &displayName, const QString &recordId,
                        qint64 offset);
    // The GET of a recorded download: range is "bytes=N-" or empty.
    void getUrl(const QString &url, int actionId, const QString &recordId, const QString &localPath,
                const QString &range, const QString &userData);

    // The object's own access manager. A request sent here directly is handled
    // like a form post (action 0 unless it carries an "actionId" header).
    QNetworkAccessManager *manager = nullptr;

private slots:
    void slotNetworkAccessFineshed(QNetworkReply *reply);
    void slotUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void slotDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void slotReadyRead();
    void slotStopTranferFile(QString key);

private:
    struct FilePart
    {
        QString path;
        QString fieldName;
    };

    void prepareDiskCache();
    void sendForm(const QString &url, QUrlQuery &form, int actionId, const QString &userData);
    void postMultipart(const QString &url, QUrlQuery &form, int actionId, const QVector<FilePart> &files,
                       bool record);
    bool startDownload(QFile *file, const QString &recordId, const QString &allFileId,
                       const QString &shownName, const QString &url, int actionId, const QString &localPath,
                       const QString &range, const QString &userData);
    // The download branch of the reply slot; false when the reply was
    // redirected and the transfer goes on under a new reply.
    bool finishDownload(QNetworkReply *reply, const QString &recordId, bool &success);
    void endTransfer(const QString &recordId, bool deleteRecord, bool deletePartialFile);
    // Drops the answer to a form post once it grows beyond what an answer
    // may hold; it then ends as a failed request.
    void limitAnswerSize(QNetworkReply *reply);
    void releaseReply(QNetworkReply *reply);

    QMap<QString, QFile *> downloadFiles;
    QString baseUrl;
    QMap<QReplyTimeout *, QNetworkReply *> replyTimeouts;
    QMap<QString, QNetworkReply *> transferReplies;
    QString m_replyUserData;
    RepliesReadAside *m_aside = nullptr;
};
