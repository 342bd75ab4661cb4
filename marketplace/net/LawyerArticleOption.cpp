/*
 * Sends requests about a lawyer's articles, service tags and advisory types, and turns the replies
 * into Qt signals. A public method fills a form and sends it with an action id, through postSite
 * or, for an edited article, as an upload. handleReply later gets that id back with the body and
 * picks the parser and the signal by it. The id is the sole link between the two steps, so a new
 * request needs its own id and its own case.
 */
#include "marketplace/net/LawyerArticleOption.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/LogMask.h"
#include "network/net/ServerSetting.h"
#include "network/net/SharedReaders.h"

#include <QUrlQuery>

// The address is copied here, so a later change of the server setting does not reach an object
// that already exists.
LawyerArticleOption::LawyerArticleOption(QObject *parent)
    : NetworkOption(parent), m_baseUrl(ServerSetting::instance()->marketplaceUrl)
{}

// Starts the form of a request made in a lawyer's name. The user is read anew at each call, so a
// request sent after a change of user carries the new id.
QUrlQuery LawyerArticleOption::lawyerForm()
{
    QUrlQuery form;
    addField(form, QStringLiteral("bindAllUserId"), Global::instance()->userInfo().bindAllUserId);
    return form;
}

// Path and base are joined by plain concatenation, so the base has to bring its own closing slash.
// The action id must be the one whose case in handleReply fits this path.
void LawyerArticleOption::postSite(const QString &path, QUrlQuery &form, int actionId,
                                   const QString &userData)
{
    postRequestToUrl(m_baseUrl + path, form, actionId, userData);
}

void LawyerArticleOption::lawyerArticleList(int status, int page, const QString &keyword,
                                            const QString &userData)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("status"), QString::number(status));
    addField(form, QStringLiteral("page"), QString::number(page));
    addField(form, QStringLiteral("keyword"), keyword);
    postSite(QStringLiteral("lawyerArticleList"), form, ActLawyerArticleList, userData);
}

void LawyerArticleOption::updateLawyerArticleStatus(const QString &id, int status)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("status"), QString::number(status));
    addField(form, QStringLiteral("id"), id);
    postSite(QStringLiteral("updateLawyerArticleStatus"), form, ActUpdateLawyerArticleStatus);
}

void LawyerArticleOption::getLawyerArticleInfo(const QString &id)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("id"), id);
    postSite(QStringLiteral("getLawyerArticleInfo"), form, ActGetLawyerArticleInfo);
}

// Sends the members an editor can change; counts, dates and display names of the article stay
// behind. The files are why this goes through uploadFilesToUrl and not postSite, though the reply
// arrives in handleReply like the others.
void LawyerArticleOption::editLawyerArticle(const LawyerArticleNet::LawyerArticle &article,
                                            const QStringList &files)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("status"), QString::number(article.status));
    addField(form, QStringLiteral("weixinAdvisoryTypeId"), article.weixinAdvisoryTypeId);
    addField(form, QStringLiteral("tag"), article.tag);
    addField(form, QStringLiteral("content"), article.content);
    addField(form, QStringLiteral("title"), article.title);
    addField(form, QStringLiteral("id"), article.id);
    uploadFilesToUrl(m_baseUrl + QStringLiteral("editLawyerArticle"), form, ActEditLawyerArticle, files,
                     false);
}

void LawyerArticleOption::deleteLawyerArticle(const QString &id)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("id"), id);
    postSite(QStringLiteral("deleteLawyerArticle"), form, ActDeleteLawyerArticle);
}

void LawyerArticleOption::addServiceTag(const QString &name, const QString &typeId)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("name"), name);
    addField(form, QStringLiteral("weixinAdvisoryTypeId"), typeId);
    postSite(QStringLiteral("addServiceTag"), form, ActAddServiceTag);
}

void LawyerArticleOption::getServiceTag(const QString &typeId)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("weixinAdvisoryTypeId"), typeId);
    postSite(QStringLiteral("getServiceTag"), form, ActGetServiceTag);
}

void LawyerArticleOption::delServiceTag(const QString &id)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("id"), id);
    postSite(QStringLiteral("delServiceTag"), form, ActDelServiceTag);
}

void LawyerArticleOption::getAdvisoryType()
{
    // The types are the same for every lawyer: the form names nobody.
    QUrlQuery form;
    postSite(QStringLiteral("getAdvisoryType"), form, ActGetAdvisoryType);
}

// A refused request still emits its signal, with whatever the parsers found in the body, so a
// receiver has to test the flag before it uses the payload.
void LawyerArticleOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    const JsonRules::Document document = JsonRules::parseDocument(body);
    // A reference into document, which therefore has to live until the switch is done.
    const QJsonObject &reply = document.object;
    const bool result = isResultTrue(reply);
    // Serves the cases whose "data" is an object. Others read from the reply itself, since their
    // values lie beside "data" or their "data" is an array.
    const QJsonObject data = JsonRules::object(reply, "data");
    switch (actionId) {
    case ActLawyerArticleList:
        emit signalLawyerArticleList(result, LawyerArticleNet::parseLawyerArticleList(data));
        break;
    case ActUpdateLawyerArticleStatus:
        emit signalUpdateLawyerArticleStatus(result);
        break;
    case ActGetLawyerArticleInfo:
        // The body passes through LogMask before it is logged, and noquote keeps the quotes of the
        // JSON from being escaped.
        qCDebug(lcNet).noquote() << "getLawyerArticleInfo = " << LogMask::body(body);
        emit signalGetLawyerArticleInfo(result, LawyerArticleNet::parseLawyerArticle(data));
        break;
    case ActEditLawyerArticle:
        emit signalEditLawyerArticle(result, LawyerArticleNet::parseLawyerArticle(data));
        break;
    case ActDeleteLawyerArticle:
        // The id lies at the top of the reply, not in "data"; it tells the receiver which article
        // is gone.
        emit signalDeleteLawyerArticle(result, JsonRules::text(reply, "id"));
        break;
    case ActAddServiceTag: {
        Network::CommonStrPair tag;
        tag.id = JsonRules::text(data, "id");
        tag.name = JsonRules::text(data, "name");
        emit signalAddServiceTag(result, tag);
        break;
    }
    // Both lists lie beside "data" at the top of the reply. They stay apart up to the signal, so
    // the receiver can tell system tags from the user's own.
    case ActGetServiceTag: {
        QVector<Network::CommonStrPair> systemList;
        QVector<Network::CommonStrPair> userDefinedList;
        parseCommonStrPairList(JsonRules::array(reply, "systemList"), systemList);
        parseCommonStrPairList(JsonRules::array(reply, "userDefinedList"), userDefinedList);
        emit signalGetServiceTag(result, systemList, userDefinedList);
        break;
    }
    // The signal carries the message and no tag id, so a receiver that wants to drop the tag from
    // its view has to remember which one it asked to delete.
    case ActDelServiceTag:
        emit signalDelServiceTag(result, JsonRules::text(reply, "msg"));
        break;
    case ActGetAdvisoryType: {
        QVector<Network::CommonStrPair> types;
        // Here "data" is an array, as in {"data": [...]}, so it is read from the reply again and
        // the object taken above is not used.
        parseCommonStrPairList(JsonRules::array(reply, "data"), types);
        emit signalGetAdvisoryType(result, types);
        break;
    }
    // An id without a case emits nothing.
    default:
        break;
    }
}
