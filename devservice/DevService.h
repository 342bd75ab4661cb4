#pragma once

#include "DevStore.h"
#include "FakeService.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTimer>

#include <mutex>

// The stateful development service: the fake service core answering the
// same controllers as the real service over an in-memory data set. Each area
// of the application adds the controllers it uses through its own routes
// class, installed by installRoutes().
class DevService final
{
public:
    using Handler = std::function<FakeService::Reply(const FakeService::Request &)>;

    DevService();
    ~DevService();
    DevService(const DevService &) = delete;
    DevService &operator=(const DevService &) = delete;

    bool start(quint16 port);
    quint16 port() const;
    QString baseUrl() const;

    DevStore &store() { return m_store; }

    // From now on the version check offers an update after its first
    // answer (the start-up check of Torvale), until the update archive has
    // been fetched; then it answers "current" again, so the restarted
    // program starts normally.
    void offerUpdate() { m_offerUpdate = true; }
    static const QString UpdateArchivePath;

    // Every action ("urlId/actId") and path the service answers, in the
    // order they were installed: a test walks them all.
    QStringList routes() const { return m_routes; }

    // Answers a dispatcher action. Handlers run one at a time, so they may
    // read and change the store without locking; each request is logged.
    void route(const QString &urlId, const QString &actId, Handler handler);
    // Answers every request for path (a web page or other GET), one handler
    // at a time like the actions.
    void routePath(const QString &path, Handler handler);
    void serveFile(const QString &path, const QByteArray &content);
    // The lower-case hexadecimal MD5 of what is served at path ("" when nothing).
    QString servedMd5(const QString &path) const;

    static FakeService::Reply json(const QJsonObject &object);
    // The folders of a document tree, each with only its folders below it:
    // a folder tree lists no documents.
    static QJsonArray foldersOnly(const QJsonArray &nodes);
    // A web page of the service.
    static FakeService::Reply html(const QByteArray &page);
    // Writes one line to the service log (standard output).
    static void log(const QString &line);

private:
    void installRoutes();
    void installVersionCheck();
    static QString describe(const FakeService::Request &request);

    FakeService m_service;
    DevStore m_store;
    QHash<QString, QString> m_servedMd5;
    QStringList m_routes;
    std::mutex m_handlerMutex;
    bool m_offerUpdate = false;
    int m_versionChecks = 0;
    bool m_updateFetched = false;
    // The fake core records every request; a long-running service forgets them.
    QTimer m_forgetTimer;
};
