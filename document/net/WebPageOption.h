#pragma once

#include "document/net/WebPageNet.h"
#include "network/net/NetworkOption.h"

#include <QVector>

class QJsonArray;
class QJsonObject;

// The collection catalogues and their saved web pages
// ("webpageShareController"). Requests carry only the fields the service
// knows for each action; the user is named only where the action asks for it.
class WebPageOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(WebPageOption)

public:
    explicit WebPageOption(QObject *parent);

    void addWebpageShareCatalog(const QString &userId, const QString &name);
    // Renames carry userData back with the answer (replyUserData), so a
    // refused rename can be undone on the right row.
    void updateWebpageShareCatalog(const QString &id, const QString &name,
                                   const QString &userData = QString());
    void updateWebpageShare(const QString &id, const QString &title, const QString &userData = QString());
    void getWebpageShareCatalogList(const QString &userId);
    // userData comes back with the answer (replyUserData), so a list can
    // drop answers to searches it has since replaced.
    void getWebpageShareList(const QString &userId, const QString &catalogId, int pageNum,
                             const QString &title, int pageSize, const QString &userData = QString());
    void delWebpageShare(const QString &id);
    void delWebpageShareCatalog(const QString &id);
    void moveWebpageShare(const QString &id, const QString &catalogId);
    void copyWebpageShare(const QString &id, const QString &catalogId);

    // Readers: missing or mistyped keys leave the defaults; "url" is decoded
    // from Base64. Array readers clear the target and skip non-objects.
    static WebPageNet::WebpageShareCatalog readWebpageShareCatalog(const QJsonObject &object);
    static WebPageNet::WebpageShare readWebpageShare(const QJsonObject &object);
    static WebPageNet::WebpageShareList readWebpageShareList(const QJsonObject &object);
    static void readWebpageShareCatalogArray(const QJsonArray &array,
                                             QVector<WebPageNet::WebpageShareCatalog> &target);
    static void readWebpageShareArray(const QJsonArray &array, QVector<WebPageNet::WebpageShare> &target);

    // The action of the request sent last.
    int lastActionId() const { return m_actionId; }

signals:
    void signalAddWebpageShareCatalog(bool result, WebPageNet::WebpageShareCatalog catalog);
    void signalUpdateWebpageShareCatalog(bool result, WebPageNet::WebpageShareCatalog catalog);
    void signalUpdateWebpageShare(bool result, WebPageNet::WebpageShare catalog);
    void signalGetWebpageShareCatalogList(QVector<WebPageNet::WebpageShareCatalog> reply);
    void signalGetWebpageShareList(WebPageNet::WebpageShareList reply);
    void signalOperationWebpageShare(bool isOk);
    void signalDelWebpageShareCatalog(bool isOk);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    enum Action
    {
        ActAddCatalog = 0,
        ActUpdateCatalog = 2,
        ActUpdateShare = 3,
        ActCatalogList = 4,
        ActShareList = 5,
        ActDelShare = 6,
        ActDelCatalog = 7,
        ActMoveShare = 8,
        ActCopyShare = 9,
    };

    void send(Action action, const QString &actId, const FormFields &fields,
              const QString &userData = QString());

    int m_actionId = -1;
};
