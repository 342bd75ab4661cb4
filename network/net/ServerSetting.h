#pragma once

#include <QObject>
#include <QString>

// The addresses of the remote service and the IM application identifier.
// They are fixed when the program is built; one instance exists and is
// read-only after construction.
class ServerSetting final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ServerSetting)

public:
    static ServerSetting *instance();

    // Points every address at other hosts. Only tests and the screenshot
    // tour call this, before any server-API object exists.
    static void useBases(const QString &apiBase, const QString &marketBase, const QString &webBase,
                         const QString &serviceBase);

    // The base address of the web pages (sign-in, map, help, points).
    static QString webBase();
    // Scheme, host and port of the API service, without a trailing "/"; the
    // service's own pages (the tool web site) lie under it.
    static QString apiBase();
    // Scheme, host and port of the web server of the lawyer-fee guide,
    // without a trailing "/".
    static QString feeGuideBase();
    // Scheme, host and port of the points web server, without a trailing "/".
    static QString pointsBase();
    // Points the points page at another server. Only tests call this.
    static void usePointsBase(const QString &base);

    QString requestUrl;
    QString marketplaceUrl;
    QString marketplaceRootUrl;
    QString serviceUrl;
    quint32 imAppId = 0;

private:
    ServerSetting();
    void setBases(const QString &apiBase, const QString &marketBase, const QString &webBase,
                  const QString &serviceBase);

    QString m_webBase;
    QString m_apiBase;
    QString m_feeGuideBase;
    QString m_pointsBase;
};
