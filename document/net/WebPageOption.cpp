/*
 * Turns each catalogue or saved-page call into a form post, and each recognised answer into one
 * signal. The public request methods hand their fields to send(), which posts them together with
 * an action number. That number comes back to handleReply() as actionId and selects the JSON key
 * to read, the reader to use and the signal to emit. The static readers build the records; the
 * list readers apply the single-record readers to each object.
 */
#include "document/net/WebPageOption.h"

#include "network/net/JsonRules.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kWebPageController = QStringLiteral("webpageShareController");

// These keys serve both the request fields and the reply readers, so changing a spelling here
// changes what is sent as well as what is understood.
const QString kId = QStringLiteral("id");
const QString kNameKey = QStringLiteral("name");
const QString kUserId = QStringLiteral("userId");
const QString kTitle = QStringLiteral("title");
const QString kCatalogId = QStringLiteral("catalogId");

} // namespace

WebPageOption::WebPageOption(QObject *parent) : NetworkOption(parent) {}

// Every request of this class passes through here, so the remembered action and the posted one
// always agree.
void WebPageOption::send(Action action, const QString &actId, const FormFields &fields,
                         const QString &userData)
{
    // Each request overwrites this value. With two requests under way it names the later one,
    // which is why handleReply() switches on its own actionId argument instead.
    m_actionId = action;
    post(kWebPageController, actId, fields, m_actionId, userData);
}

void WebPageOption::addWebpageShareCatalog(const QString &userId, const QString &name)
{
    send(ActAddCatalog, QStringLiteral("addWebpageShareCatalog"), {{kUserId, userId}, {kNameKey, name}});
}

void WebPageOption::updateWebpageShareCatalog(const QString &id, const QString &name, const QString &userData)
{
    send(ActUpdateCatalog, QStringLiteral("updateWebpageShareCatalog"), {{kId, id}, {kNameKey, name}},
         userData);
}

void WebPageOption::updateWebpageShare(const QString &id, const QString &title, const QString &userData)
{
    send(ActUpdateShare, QStringLiteral("updateWebpageShare"), {{kId, id}, {kTitle, title}}, userData);
}

void WebPageOption::getWebpageShareCatalogList(const QString &userId)
{
    send(ActCatalogList, QStringLiteral("getWebpageShareCatalogList"), {{kUserId, userId}});
}

// The two numbers travel as decimal text: page 2 with 20 entries goes out as "2" and "20". Title
// and catalogId are handed on even when empty.
void WebPageOption::getWebpageShareList(const QString &userId, const QString &catalogId, int pageNum,
                                        const QString &title, int pageSize, const QString &userData)
{
    send(ActShareList, QStringLiteral("getWebpageShareList"),
         {{kUserId, userId},
          {kTitle, title},
          {QStringLiteral("pageSize"), QString::number(pageSize)},
          {QStringLiteral("pageNum"), QString::number(pageNum)},
          {kCatalogId, catalogId}},
         userData);
}

void WebPageOption::delWebpageShare(const QString &id)
{
    send(ActDelShare, QStringLiteral("delWebpageShare"), {{kId, id}});
}

// Answered by a signal of its own, unlike the deletion of a single page, which shares one with
// moving and copying.
void WebPageOption::delWebpageShareCatalog(const QString &id)
{
    send(ActDelCatalog, QStringLiteral("delWebpageShareCatalog"), {{kId, id}});
}

void WebPageOption::moveWebpageShare(const QString &id, const QString &catalogId)
{
    send(ActMoveShare, QStringLiteral("moveWebpageShare"), {{kId, id}, {kCatalogId, catalogId}});
}

void WebPageOption::copyWebpageShare(const QString &id, const QString &catalogId)
{
    send(ActCopyShare, QStringLiteral("copyWebpageShare"), {{kId, id}, {kCatalogId, catalogId}});
}

WebPageNet::WebpageShareCatalog WebPageOption::readWebpageShareCatalog(const QJsonObject &object)
{
    WebPageNet::WebpageShareCatalog catalog;
    catalog.id = JsonRules::text(object, kId);
    catalog.name = JsonRules::text(object, kNameKey);
    catalog.userId = JsonRules::text(object, kUserId);
    catalog.createDate = JsonRules::text(object, QStringLiteral("createDate"));
    catalog.createDateStr = JsonRules::text(object, QStringLiteral("createDateStr"));
    return catalog;
}

WebPageNet::WebpageShare WebPageOption::readWebpageShare(const QJsonObject &object)
{
    WebPageNet::WebpageShare share;
    share.id = JsonRules::text(object, kId);
    share.title = JsonRules::text(object, kTitle);
    // The address is decoded in two steps, Base64 to bytes and then bytes as UTF-8: "aHR0cA=="
    // becomes "http". Qt skips characters outside the Base64 alphabet instead of reporting them,
    // so a damaged value gives different text, not an error.
    share.url =
        QString::fromUtf8(QByteArray::fromBase64(JsonRules::text(object, QStringLiteral("url")).toUtf8()));
    share.userId = JsonRules::text(object, kUserId);
    share.createDate = JsonRules::text(object, QStringLiteral("createDate"));
    share.catalogId = JsonRules::text(object, kCatalogId);
    share.createDateStr = JsonRules::text(object, QStringLiteral("createDateStr"));
    return share;
}

WebPageNet::WebpageShareList WebPageOption::readWebpageShareList(const QJsonObject &object)
{
    WebPageNet::WebpageShareList page;
    // This uses the refusal test, not the isResultTrue() check that handleReply() makes for the
    // other actions. The counters and the list below are read whatever it says, so a receiver must
    // look at result first.
    page.result = !isRefused(object);
    page.pageNum = JsonRules::integer(object, QStringLiteral("pageNum"));
    page.pageSize = JsonRules::integer(object, QStringLiteral("pageSize"));
    page.totalPage = JsonRules::integer(object, QStringLiteral("totalPage"));
    page.total = JsonRules::integer(object, QStringLiteral("total"));
    readWebpageShareArray(JsonRules::array(object, QStringLiteral("list")), page.list);
    return page;
}

void WebPageOption::readWebpageShareCatalogArray(const QJsonArray &array,
                                                 QVector<WebPageNet::WebpageShareCatalog> &target)
{
    // The record reader is passed as a function, so a field added to it reaches single answers and
    // lists alike.
    JsonRules::readList(array, target, &WebPageOption::readWebpageShareCatalog);
}

void WebPageOption::readWebpageShareArray(const QJsonArray &array, QVector<WebPageNet::WebpageShare> &target)
{
    JsonRules::readList(array, target, &WebPageOption::readWebpageShare);
}

void WebPageOption::handleReply(const QByteArray &body, const int &actionId, const QString &userData)
{
    // The signals do not carry userData; receivers that need it fetch it through replyUserData().
    Q_UNUSED(userData)
    const QJsonObject reply = JsonRules::parseDocument(body).object;
    const bool result = isResultTrue(reply);
    switch (actionId) {
    case ActAddCatalog:
        // The record is read and emitted even when result is false, so a receiver must check the
        // flag before using the catalogue.
        emit signalAddWebpageShareCatalog(
            result, readWebpageShareCatalog(JsonRules::object(reply, QStringLiteral("catalog"))));
        break;
    case ActUpdateCatalog:
        emit signalUpdateWebpageShareCatalog(
            result, readWebpageShareCatalog(JsonRules::object(reply, QStringLiteral("catalog"))));
        break;
    case ActUpdateShare:
        emit signalUpdateWebpageShare(
            result, readWebpageShare(JsonRules::object(reply, QStringLiteral("webpageShare"))));
        break;
    case ActCatalogList: {
        QVector<WebPageNet::WebpageShareCatalog> catalogs;
        // This signal has no success flag: the receiver gets just the catalogues that could be
        // read, and an empty list does not tell a refusal from a user without catalogues.
        readWebpageShareCatalogArray(JsonRules::array(reply, QStringLiteral("list")), catalogs);
        emit signalGetWebpageShareCatalogList(catalogs);
        break;
    }
    case ActShareList:
        emit signalGetWebpageShareList(readWebpageShareList(reply));
        break;
    // Three actions share one signal, so a receiver learns whether the operation succeeded but not
    // which of them it was.
    case ActDelShare:
    case ActMoveShare:
    case ActCopyShare:
        emit signalOperationWebpageShare(result);
        break;
    case ActDelCatalog:
        emit signalDelWebpageShareCatalog(result);
        break;
    // A number outside the enum, such as the unused 1, emits nothing.
    default:
        break;
    }
}
