#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

// An HTTP/1.1 server on 127.0.0.1 that stands in for the remote service.
// It records every request and answers with scripted replies. Form posts
// to the dispatcher path are routed by their "urlId" and "actId" fields;
// every other request by its path. Handlers run on the server's threads.
class FakeService final
{
public:
    struct Part
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray data;
    };

    struct Request
    {
        QString method;
        QString path;
        QString query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QList<QPair<QString, QString>> form; // decoded, in sent order, repeats kept; multipart text parts too
        QVector<Part> parts;                 // multipart parts in sent order
        QByteArray range;                    // the Range header, if any

        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
        QString field(const QString &name) const; // first value, "" if absent
        QStringList fields(const QString &name) const;
        QStringList fieldNames() const;
        bool hasField(const QString &name) const;
        QString urlId() const { return field(QStringLiteral("urlId")); }
        QString actId() const { return field(QStringLiteral("actId")); }
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json;charset=UTF-8";
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;        // wait before answering
        bool silent = false;    // never answer (until the service stops)
        int truncateAfter = -1; // announce the whole body, send this many bytes, then drop the connection

        static Reply json(const QByteArray &body, int status = 200);
        static Reply text(const QByteArray &body, int status = 200);
        static Reply redirect(const QByteArray &location, int status = 302);
        static Reply noAnswer();
    };

    using Handler = std::function<Reply(const Request &)>;

    // The path of the form-post dispatcher, as the request layer posts to it.
    static QString dispatcherPath();

    FakeService();
    ~FakeService();
    FakeService(const FakeService &) = delete;
    FakeService &operator=(const FakeService &) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns false on failure.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    QString url(const QString &path) const;

    void onAction(const QString &urlId, const QString &actId, const Reply &reply);
    void onAction(const QString &urlId, const QString &actId, Handler handler);
    void onPath(const QString &path, const Reply &reply);
    void onPath(const QString &path, Handler handler);
    // Serves bytes for GET at path, honouring "Range: bytes=N-".
    void serveFile(const QString &path, const QByteArray &content);
    // Serves size bytes of generatedBytes for GET at path, honouring Range,
    // made as they are sent: large files cost the service no memory.
    void serveGeneratedFile(const QString &path, qint64 size);
    // The bytes of a generated file from offset on: a fixed pseudo-random
    // sequence, so a byte lost, doubled or moved shows in a comparison.
    static QByteArray generatedBytes(qint64 offset, qint64 length);
    // Answers what no route matches (default: 404 with an empty JSON object).
    void setFallback(Handler handler);
    void clearRoutes();

    QVector<Request> requests() const;
    int requestCount() const;
    Request lastRequest() const;
    QVector<Request> requestsFor(const QString &urlId, const QString &actId) const;
    // The requests sent to exactly this path (query not included).
    QVector<Request> requestsForPath(const QString &path) const;
    void clearRequests();
    // Spins the Qt event loop until count requests have arrived or the time is up.
    bool waitForRequests(int count, int timeoutMs = 30000) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
