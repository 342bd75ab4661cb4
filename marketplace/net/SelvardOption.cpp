/*
 * Posts the lawyer's requests to the marketplace and turns the replies into signals. A public
 * method builds its form and sends it with an action code, often through postAsLawyer, which adds
 * the lawyer's id; uploads go through uploadSite, and two team requests use the base class's post.
 * The code ties a reply to its request: handleReply parses the body once, offers it to
 * handleOrderReply and, if that does not know the code, to handleProfileReply. A new request that
 * awaits an answer thus needs a code and a case in one of the two switches. openLawyerHomePage
 * opens a browser page instead.
 */
#include "marketplace/net/SelvardOption.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/ServerSetting.h"
#include "network/net/SharedReaders.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Shared by the two requests that go through the base class's post() instead of the marketplace
// address: getServiceTeamList and getLegalAdviserPackageIndex.
const QString kSelvardTeamController = QStringLiteral("lawCaseServiceController");

// QString::number ignores the locale, so no grouping sign gets into the form: 12000 goes out as
// "12000".
QString selvardDecimal(int value)
{
    return QString::number(value);
}

// Flags travel as the words true and false, not as 1 and 0. Where a request takes an int, such as
// finish or noReply, selvardDecimal is used instead.
QString selvardFlagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Coordinates go out with two decimals: the service keeps nothing finer.
QString selvardCoordinate(double value)
{
    // The 'f' format rounds, pads and avoids exponents: 116.40717 goes out as "116.41" and 39.9 as
    // "39.90".
    return QString::number(value, 'f', 2);
}

} // namespace

// Both addresses are read from ServerSetting here, and the methods below use the members without
// asking it again. The settings therefore have to be filled in before this object is built.
SelvardOption::SelvardOption(QObject *parent)
    : NetworkOption(parent), m_marketplaceUrl(ServerSetting::instance()->marketplaceUrl),
      m_marketplaceRootUrl(ServerSetting::instance()->marketplaceRootUrl)
{}

// Starts a form with the lawyer's id. The id is read from Global at the moment of the call, so a
// request made after the user has changed carries the new id. The form is returned by value, and
// each caller is free to add its own fields.
QUrlQuery SelvardOption::lawyerForm()
{
    QUrlQuery form;
    addField(form, QStringLiteral("bindAllUserId"), Global::instance()->userInfo().bindAllUserId);
    return form;
}

// The common way out for requests without files. The lawyer's id comes first, then the given
// fields in the order they were listed. userData is handed on to the base class with the request;
// the methods that take it are the paged lists, where a caller may need to tell one pending
// request from another.
void SelvardOption::postAsLawyer(const QString &path, int actionId, const FormFields &fields,
                                 const QString &userData)
{
    // A named variable is needed because postSite takes the form by non-const reference; the
    // result of lawyerForm() could not be passed directly.
    QUrlQuery form = lawyerForm();
    for (const auto &field : fields)
        addField(form, field.first, field.second);
    postSite(path, form, actionId, userData);
}

// Joins address and path as they stand, with no separator added. The paths in this class have no
// leading slash, so m_marketplaceUrl has to end with one: a base ending in "/api/" and
// "moneyRecord" give "/api/moneyRecord". Adds no lawyer id; a caller that needs one starts from
// lawyerForm().
void SelvardOption::postSite(const QString &path, QUrlQuery &form, int actionId, const QString &userData)
{
    postRequestToUrl(m_marketplaceUrl + path, form, actionId, userData);
}

// The counterpart of postSite for forms with files, joining address and path in the same way. It
// has no userData parameter, so an upload is told apart by its action code alone.
void SelvardOption::uploadSite(const QString &path, QUrlQuery &form, int actionId, const QStringList &files)
{
    uploadFilesToUrl(m_marketplaceUrl + path, form, actionId, files, false);
}

// The answer is read from the top level of the reply (status, lawyerGrade, option), not from
// "data".
void SelvardOption::checkHetongLawyer()
{
    postAsLawyer(QStringLiteral("checkHetongLawyer"), ActCheckHetongLawyer);
}

// One request brings two counts and three lists: orders in progress, finished orders and package
// orders. handleOrderReply unpacks them into a single signal.
void SelvardOption::hetongIndex()
{
    postAsLawyer(QStringLiteral("service/hetongIndex"), ActHetongIndex);
}

// The reply has two parts: the page of records under "data" and the balance beside it, which
// handleOrderReply puts together in one AccountList.
void SelvardOption::moneyRecord(int pageNum, const QString &userData)
{
    postAsLawyer(QStringLiteral("moneyRecord"), ActMoneyRecord,
                 {{QStringLiteral("pageNum"), selvardDecimal(pageNum)}}, userData);
}

// finish is an int in the request although ServiceInfo holds a bool of that name, so it is sent as
// a number. The value is passed through unchecked.
void SelvardOption::serviceInfoList(int finish, int pageNum, const QString &userData)
{
    postAsLawyer(QStringLiteral("service/serviceInfoList"), ActServiceInfoList,
                 {{QStringLiteral("pageNum"), selvardDecimal(pageNum)},
                  {QStringLiteral("finish"), selvardDecimal(finish)}},
                 userData);
}

// Takes the same id as adviserPackageOrderContent but answers with the advisory unit behind the
// package order; the other one answers with the package and its items.
void SelvardOption::adviserPackageOrderIndex(const QString &packageOrderId)
{
    postAsLawyer(QStringLiteral("service/adviserPackageOrderIndex"), ActAdviserPackageOrderIndex,
                 {{QStringLiteral("packageOrderId"), packageOrderId}});
}

void SelvardOption::adviserPackageOrderContent(const QString &packageOrderId)
{
    postAsLawyer(QStringLiteral("service/adviserPackageOrderContent"), ActAdviserPackageOrderContent,
                 {{QStringLiteral("packageOrderId"), packageOrderId}});
}

// Asks for the full order. Inside this class the plain name orderInfo means this method, so the
// record type has to be written SelvardNet::orderInfo.
void SelvardOption::orderInfo(const QString &serviceId)
{
    postAsLawyer(QStringLiteral("service/orderInfo"), ActOrderInfo,
                 {{QStringLiteral("serviceId"), serviceId}});
}

// Like serviceInfoList, but for the orders of one package. Both replies are read by
// parseServiceInfoList, yet each has its own signal, so a listener to one does not see the other's
// pages.
void SelvardOption::orderList(int finish, int pageNum, const QString &packageOrderId, const QString &userData)
{
    postAsLawyer(QStringLiteral("service/orderList"), ActOrderList,
                 {{QStringLiteral("pageNum"), selvardDecimal(pageNum)},
                  {QStringLiteral("finish"), selvardDecimal(finish)},
                  {QStringLiteral("packageOrderId"), packageOrderId}},
                 userData);
}

// Goes through the base class's post() with a controller name, and identifies the user by
// currentUserId() under "allUserId". The other marketplace requests use bindAllUserId, so
// postAsLawyer cannot replace this call.
void SelvardOption::getServiceTeamList()
{
    post(kSelvardTeamController, QStringLiteral("getServiceTeamList"),
         {{QStringLiteral("allUserId"), currentUserId()}}, ActGetServiceTeamList);
}

// Text and files go out in one upload request, and an answer without files takes the same route
// with an empty list. The signal hands back the answer as the service returned it, read by
// parseReplyInfo.
void SelvardOption::addServiceReply(const QString &content, const QString &serviceId,
                                    const QString &personInfoId, const QStringList &files)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("content"), content);
    addField(form, QStringLiteral("serviceId"), serviceId);
    addField(form, QStringLiteral("personInfoId"), personInfoId);
    uploadSite(QStringLiteral("service/addServiceReply"), form, ActAddServiceReply, files);
}

// Sends the same four fields as lawyerAcceptStatus; path, action code and signal differ. price is
// sent even when accept is false, so the caller always supplies a number.
void SelvardOption::updateAcceptService(const QString &serviceId, const QString &option, bool accept,
                                        int price)
{
    postAsLawyer(QStringLiteral("service/updateAcceptService"), ActUpdateAcceptService,
                 {{QStringLiteral("option"), option},
                  {QStringLiteral("serviceId"), serviceId},
                  {QStringLiteral("accept"), selvardFlagText(accept)},
                  {QStringLiteral("price"), selvardDecimal(price)}});
}

// Sends a phone number where the two accept requests send accept and price. The signal carries the
// result alone, so the changed order has to be fetched again with orderInfo.
void SelvardOption::robbingOrder(const QString &serviceId, const QString &option, const QString &phone)
{
    postAsLawyer(QStringLiteral("service/robbingOrder"), ActRobbingOrder,
                 {{QStringLiteral("option"), option},
                  {QStringLiteral("serviceId"), serviceId},
                  {QStringLiteral("phone"), phone}});
}

void SelvardOption::lawyerAcceptStatus(const QString &serviceId, const QString &option, bool accept,
                                       int price)
{
    postAsLawyer(QStringLiteral("service/lawyerAcceptStatus"), ActLawyerAcceptStatus,
                 {{QStringLiteral("option"), option},
                  {QStringLiteral("serviceId"), serviceId},
                  {QStringLiteral("accept"), selvardFlagText(accept)},
                  {QStringLiteral("price"), selvardDecimal(price)}});
}

void SelvardOption::confirmService(const QString &serviceId)
{
    postAsLawyer(QStringLiteral("service/confirmService"), ActConfirmService,
                 {{QStringLiteral("serviceId"), serviceId}});
}

// The text comes back under "explain" inside "data". The signal does not repeat serviceType, so a
// caller that asks for several types at once cannot tell the answers apart by the signal's
// arguments.
void SelvardOption::explain(int serviceType)
{
    postAsLawyer(QStringLiteral("service/explain"), ActExplain,
                 {{QStringLiteral("serviceType"), selvardDecimal(serviceType)}});
}

// Uses the team controller and currentUserId(), as getServiceTeamList does. Its reply has no
// "data" part to unpack: the whole reply goes to parsePackageIndexInfo.
void SelvardOption::getLegalAdviserPackageIndex(const QString &advisoryUnitId)
{
    post(kSelvardTeamController, QStringLiteral("getLegalAdviserPackageIndex"),
         {{QStringLiteral("allUserId"), currentUserId()}, {QStringLiteral("advisoryUnitId"), advisoryUnitId}},
         ActGetLegalAdviserPackageIndex);
}

void SelvardOption::unReadNum()
{
    postAsLawyer(QStringLiteral("service/unReadNum"), ActUnReadNum);
}

void SelvardOption::lawyerInfo()
{
    postAsLawyer(QStringLiteral("lawyerInfo"), ActLawyerInfo);
}

// Starts from an empty form and calls postSite directly, so the request names the contract but not
// the lawyer. contentTemplet does the same with its type.
void SelvardOption::contractInfo(const QString &hetongInfoId)
{
    QUrlQuery form;
    addField(form, QStringLiteral("hetongInfoId"), hetongInfoId);
    postSite(QStringLiteral("contractInfo"), form, ActContractInfo);
}

void SelvardOption::contentTemplet(int type)
{
    QUrlQuery form;
    addField(form, QStringLiteral("type"), selvardDecimal(type));
    postSite(QStringLiteral("contentTemplet"), form, ActContentTemplet);
}

// The reply is read by parseContractList, which also serves hetongSellRecordList; a change to that
// parser touches both lists.
void SelvardOption::contractList(int status, int pageNum, const QString &userData)
{
    postAsLawyer(QStringLiteral("contractList"), ActContractList,
                 {{QStringLiteral("status"), selvardDecimal(status)},
                  {QStringLiteral("pageNum"), selvardDecimal(pageNum)}},
                 userData);
}

void SelvardOption::contractUpload(const QStringList &files)
{
    QUrlQuery form = lawyerForm();
    uploadSite(QStringLiteral("contractUpload"), form, ActContractUpload, files);
}

// Sends the profile text, the location and the files in one upload. The two id lists each travel
// as JSON array text in a single field, whose name is singular: advisoryTypeId and delFileId.
void SelvardOption::updateLawyerInfo(double latitude, double longitude, const QString &address,
                                     const QString &description, const QStringList &advisoryTypeIds,
                                     const QStringList &delFileIds, const QStringList &files)
{
    QUrlQuery form = lawyerForm();
    addField(form, QStringLiteral("latitude"), selvardCoordinate(latitude));
    addField(form, QStringLiteral("longitude"), selvardCoordinate(longitude));
    addField(form, QStringLiteral("address"), address);
    addField(form, QStringLiteral("description"), description);
    // An empty list leaves the field out of the form altogether, rather than sending an empty
    // array. The same holds for delFileId below.
    if (!advisoryTypeIds.isEmpty())
        addField(form, QStringLiteral("advisoryTypeId"), toJsonArrayString(advisoryTypeIds));
    if (!delFileIds.isEmpty())
        addField(form, QStringLiteral("delFileId"), toJsonArrayString(delFileIds));
    uploadSite(QStringLiteral("updateLawyerInfo"), form, ActUpdateLawyerInfo, files);
}

void SelvardOption::deleteContract(const QString &hetongInfoId)
{
    postAsLawyer(QStringLiteral("deleteContract"), ActDeleteContract,
                 {{QStringLiteral("hetongInfoId"), hetongInfoId}});
}

// The form is empty but still has to be a named variable, because postSite takes it by non-const
// reference. getIndustryClassify does the same, and both replies share one case in
// handleProfileReply.
void SelvardOption::getHetongClassify()
{
    QUrlQuery form;
    postSite(QStringLiteral("getHetongClassify"), form, ActGetHetongClassify);
}

void SelvardOption::getIndustryClassify()
{
    QUrlQuery form;
    postSite(QStringLiteral("getIndustryClassify"), form, ActGetIndustryClassify);
}

void SelvardOption::hetongSellRecordList(int pageNum, const QString &userData)
{
    postAsLawyer(QStringLiteral("hetongSellRecordList"), ActHetongSellRecordList,
                 {{QStringLiteral("pageNum"), selvardDecimal(pageNum)}}, userData);
}

void SelvardOption::lawyerServicePrice()
{
    postAsLawyer(QStringLiteral("lawyerServicePrice"), ActLawyerServicePrice);
}

// Passes on thirteen fields each time, with no check for what has changed. The record should thus
// be complete, for example one loaded through contractInfo and then edited; a member left at its
// default goes into the field list like any other.
void SelvardOption::updateContractInfo(const SelvardNet::ContractDetailInfo &info)
{
    postAsLawyer(QStringLiteral("updateContractInfo"), ActUpdateContractInfo,
                 {{QStringLiteral("hetongInfoId"), info.hetongInfoId},
                  {QStringLiteral("title"), info.title},
                  {QStringLiteral("industryCategory"), info.industryCategory},
                  {QStringLiteral("descripition"), info.descripition},
                  {QStringLiteral("attentionPoint"), info.attentionPoint},
                  {QStringLiteral("backgroundNote"), info.backgroundNote},
                  {QStringLiteral("interpretation"), info.interpretation},
                  {QStringLiteral("priceDescription"), info.priceDescription},
                  {QStringLiteral("hetongClassifyId"), info.hetongClassifyId},
                  {QStringLiteral("industryClassifyId"), info.industryClassifyId},
                  {QStringLiteral("tag"), info.tag},
                  {QStringLiteral("sellPrice"), selvardDecimal(info.sellPrice)},
                  {QStringLiteral("status"), selvardDecimal(info.status)}});
}

void SelvardOption::updateLawyerStatus(int status)
{
    postAsLawyer(QStringLiteral("updateLawyerStatus"), ActUpdateLawyerStatus,
                 {{QStringLiteral("status"), selvardDecimal(status)}});
}

// Wraps the path in a list of one, as uploadSite expects a list. Neither switch below has a case
// for this action code, so this class emits no signal when the reply arrives.
void SelvardOption::updateLawyerTopimage(const QString &filePath)
{
    QUrlQuery form = lawyerForm();
    uploadSite(QStringLiteral("updateLawyerTopimage"), form, ActUpdateLawyerTopimage, {filePath});
}

void SelvardOption::getLawyerAdvisoryType()
{
    postAsLawyer(QStringLiteral("getLawyerAdvisoryType"), ActGetLawyerAdvisoryType);
}

// Sends the whole selection as one JSON array text, not the difference from the last one. With an
// empty selection the form holds the lawyer's id and no advisoryTypeId field.
void SelvardOption::updateLawyerAdvisoryType(const QStringList &advisoryTypeIds)
{
    QUrlQuery form = lawyerForm();
    if (!advisoryTypeIds.isEmpty())
        addField(form, QStringLiteral("advisoryTypeId"), toJsonArrayString(advisoryTypeIds));
    postSite(QStringLiteral("updateLawyerAdvisoryType"), form, ActUpdateLawyerAdvisoryType);
}

// The six prices go out together, whichever of them was edited, so the record has to hold the
// current value of the others too; lawyerServicePrice loads them.
void SelvardOption::updateServicePrice(const SelvardNet::ServicePrice &prices)
{
    postAsLawyer(QStringLiteral("updateServicePrice"), ActUpdateServicePrice,
                 {{QStringLiteral("hetongprice"), selvardDecimal(prices.hetongprice)},
                  {QStringLiteral("hetongPhonePrice"), selvardDecimal(prices.hetongPhonePrice)},
                  {QStringLiteral("hetongAdvisoryPrice"), selvardDecimal(prices.hetongAdvisoryPrice)},
                  {QStringLiteral("hetongMeetPrice"), selvardDecimal(prices.hetongMeetPrice)},
                  {QStringLiteral("hetongauditprice"), selvardDecimal(prices.hetongauditprice)},
                  {QStringLiteral("videoAdvisoryPrice"), selvardDecimal(prices.videoAdvisoryPrice)}});
}

void SelvardOption::lawyerAppraise(int noReply, int pageNum, const QString &userData)
{
    postAsLawyer(QStringLiteral("lawyerAppraise"), ActLawyerAppraise,
                 {{QStringLiteral("noReply"), selvardDecimal(noReply)},
                  {QStringLiteral("pageNum"), selvardDecimal(pageNum)}},
                 userData);
}

// The order's id goes under serviceInfoId here, not under serviceId as in the order requests
// above.
void SelvardOption::praiseDetailInfo(const QString &serviceInfoId)
{
    postAsLawyer(QStringLiteral("praiseDetailInfo"), ActPraiseDetailInfo,
                 {{QStringLiteral("serviceInfoId"), serviceInfoId}});
}

void SelvardOption::lawyerReplyPraise(const QString &id, const QString &replyContent)
{
    postAsLawyer(QStringLiteral("lawyerReplyPraise"), ActLawyerReplyPraise,
                 {{QStringLiteral("id"), id}, {QStringLiteral("replyContent"), replyContent}});
}

void SelvardOption::getLawyerAdvisoryUnits()
{
    postAsLawyer(QStringLiteral("getLawyerAdvisoryUnits"), ActGetLawyerAdvisoryUnits);
}

// The signal reports the result without the new entry or its id. getLawyerAdvisoryUnits has to be
// called again before the entry can be passed to delLawyerUnit. addLawyerCase and getLawyerCases
// work together in the same way.
void SelvardOption::addLawyerUnit(const QString &content)
{
    postAsLawyer(QStringLiteral("addLawyerUnit"), ActAddLawyerUnit, {{QStringLiteral("content"), content}});
}

void SelvardOption::delLawyerUnit(const QString &id)
{
    postAsLawyer(QStringLiteral("delLawyerUnit"), ActDelLawyerUnit, {{QStringLiteral("id"), id}});
}

void SelvardOption::getLawyerCases()
{
    postAsLawyer(QStringLiteral("getLawyerCases"), ActGetLawyerCases);
}

void SelvardOption::addLawyerCase(const QString &title, const QString &year)
{
    postAsLawyer(QStringLiteral("addLawyerCase"), ActAddLawyerCase,
                 {{QStringLiteral("title"), title}, {QStringLiteral("year"), year}});
}

void SelvardOption::delLawyerCase(const QString &id)
{
    postAsLawyer(QStringLiteral("delLawyerCase"), ActDelLawyerCase, {{QStringLiteral("id"), id}});
}

void SelvardOption::openLawyerHomePage()
{
    // One slash between the root and the page, and the id as a query value,
    // so that "&" or "#" in it stay inside the value.
    QString root = m_marketplaceRootUrl;
    // A loop and not a single test, so that several trailing slashes are removed too: "root//"
    // becomes "root". An empty root ends the loop at once.
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    QUrl url(root + QStringLiteral("/hetong/person/law/lawyer/lawyerInfo"));
    QUrlQuery query;
    // QUrlQuery expects a value that is already encoded where delimiters matter, so the id is
    // encoded first: "a&b" becomes "a%26b", and a "+" becomes "%2B" instead of being read as a
    // space.
    query.addQueryItem(QStringLiteral("allUserId"), QString::fromUtf8(QUrl::toPercentEncoding(
                                                        Global::instance()->userInfo().bindAllUserId)));
    url.setQuery(query);
    QDesktopServices::openUrl(url);
}

// The entry point for replies to this class's requests. The action code selects the case, and the
// last argument is left unnamed because the routing does not depend on it. The order switch is
// tried first; a code it handles does not reach the profile switch, so a code belongs in only one
// of them.
void SelvardOption::handleReply(const QByteArray &body, const int &actionId, const QString &)
{
    // Has to stay alive until both handlers are done, since reply below is a reference into it.
    const JsonRules::Document document = JsonRules::parseDocument(body);
    const QJsonObject &reply = document.object;
    const bool result = isResultTrue(reply);
    if (!handleOrderReply(actionId, result, reply))
        handleProfileReply(actionId, result, reply);
}

// Returns whether the action code belongs to this switch, not whether the request succeeded. A
// false result is no early exit: the payload is parsed and the signal goes out all the same, with
// result as its first argument, so listeners have to test that before using the rest.
bool SelvardOption::handleOrderReply(int actionId, bool result, const QJsonObject &reply)
{
    // Fetched up front for the cases whose payload is under "data". Others read from the top level
    // of the reply, and moving a case from one to the other would lose its values.
    const QJsonObject data = JsonRules::object(reply, "data");
    switch (actionId) {
    case ActCheckHetongLawyer:
        emit signalCheckHetongLawyer(result, JsonRules::integer(reply, "status"),
                                     JsonRules::integer(reply, "lawyerGrade"),
                                     JsonRules::text(reply, "option"));
        break;
    // The counts come from the reply and not from the list sizes, since the lists may hold only
    // part of the orders.
    case ActHetongIndex: {
        QVector<SelvardNet::ServiceInfo> doing;
        QVector<SelvardNet::ServiceInfo> finished;
        QVector<SelvardNet::PackageOrderInfo> packages;
        SelvardNet::parseServiceInfoArray(JsonRules::array(reply, "serviceInfoList"), doing);
        SelvardNet::parseServiceInfoArray(JsonRules::array(reply, "finishServiceInfoList"), finished);
        SelvardNet::parsePackageOrderInfoArray(JsonRules::array(reply, "packageOrderList"), packages);
        emit signalHetongIndex(result, JsonRules::integer(reply, "doingNum"),
                               JsonRules::integer(reply, "finishNum"), doing, finished, packages);
        break;
    }
    case ActMoneyRecord: {
        SelvardNet::AccountList list = SelvardNet::parseAccountList(data);
        // The balance stands beside "data", so it is set after parseAccountList has returned; set
        // earlier, it would be overwritten by the returned record.
        list.money = JsonRules::integer(reply, "money");
        emit signalMoneyRecord(result, list);
        break;
    }
    case ActServiceInfoList:
        emit signalServiceInfoList(result, SelvardNet::parseServiceInfoList(data));
        break;
    // The unit is under its own key, "advisoryUnitInfo", and parseAdvisoryUnitInfo needs that
    // object rather than the reply.
    case ActAdviserPackageOrderIndex:
        emit signalAdviserPackageOrderIndex(
            result, SelvardNet::parseAdvisoryUnitInfo(JsonRules::object(reply, "advisoryUnitInfo")));
        break;
    case ActAdviserPackageOrderContent:
        emit signalAdviserPackageOrderContent(result, SelvardNet::parsePackageContent(data));
        break;
    case ActOrderInfo:
        emit signalOrderInfo(result, SelvardNet::parseOrderInfo(data));
        break;
    case ActOrderList:
        emit signalOrderList(result, SelvardNet::parseServiceInfoList(data));
        break;
    case ActGetServiceTeamList: {
        // noquote() keeps the JSON legible, as QDebug would otherwise quote the string and escape
        // the quotes within it. The text is built only while debug output for lcNet is switched
        // on.
        qCDebug(lcNet).noquote() << "service team:"
                                 << QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        QVector<FriendNet::FriendGroupMember> members;
        QVector<FriendNet::FriendGroup> teams;
        parseFriendGroupMemberList(JsonRules::array(reply, "memberList"), members);
        parseFriendGroupList(JsonRules::array(reply, "teamList"), teams);
        emit signalGetServiceTeamList(result, members, teams);
        break;
    }
    case ActAddServiceReply:
        emit signalAddServiceReply(result, SelvardNet::parseReplyInfo(data));
        break;
    case ActUpdateAcceptService:
        emit signalUpdateAcceptService(result);
        break;
    case ActRobbingOrder:
        emit signalRobbingOrder(result);
        break;
    case ActLawyerAcceptStatus:
        emit signalLawyerAcceptStatus(result);
        break;
    case ActConfirmService:
        emit signalConfirmService(result);
        break;
    case ActExplain:
        emit signalExplain(result, JsonRules::text(data, "explain"));
        break;
    case ActGetLegalAdviserPackageIndex:
        // Takes the whole reply, because the unit, the members and the team are siblings at its
        // top level.
        emit signalGetLegalAdviserPackageIndex(result, SelvardNet::parsePackageIndexInfo(reply));
        break;
    case ActUnReadNum: {
        SelvardNet::unReadNumInfo counts;
        counts.unReadNum1 = JsonRules::integer(data, "unReadNum1");
        counts.unReadNum2 = JsonRules::integer(data, "unReadNum2");
        emit signalUnReadNum(result, counts);
        break;
    }
    // Tells handleReply to try handleProfileReply. An order action without a case here would fall
    // through to that switch and end without a signal.
    default:
        return false;
    }
    return true;
}

// The second and last stop for a reply. It returns nothing, as no further handler follows. As in
// handleOrderReply, a failed result is still parsed and signalled.
void SelvardOption::handleProfileReply(int actionId, bool result, const QJsonObject &reply)
{
    const QJsonObject data = JsonRules::object(reply, "data");
    // "data" is an object in some replies and a list in others, so it is fetched both ways. Each
    // case knows which shape its reply has and uses that one.
    const QJsonArray dataArray = JsonRules::array(reply, "data");
    switch (actionId) {
    // Hands over the whole reply instead of data, so parseHetongLawyerInfo starts from the top
    // level.
    case ActLawyerInfo:
        emit signalLawyerInfo(result, SelvardNet::parseHetongLawyerInfo(reply));
        break;
    case ActContractInfo:
        emit signalContractInfo(result, SelvardNet::parseContractDetailInfo(data));
        break;
    case ActContentTemplet: {
        QVector<SelvardNet::InfoTemplateInfo> samples;
        SelvardNet::parseInfoTemplateInfoArray(dataArray, samples);
        emit signalContentTemplet(result, samples);
        break;
    }
    case ActContractList:
        emit signalContractList(result, JsonRules::text(reply, "msg"), SelvardNet::parseContractList(data));
        break;
    case ActContractUpload:
        emit signalContractUpload(result, JsonRules::text(reply, "msg"));
        break;
    case ActUpdateLawyerInfo:
        emit signalUpdateLawyerInfo(result);
        break;
    case ActDeleteContract:
        emit signalDeleteContract(result);
        break;
    case ActGetHetongClassify:
    // The two classifications have the same row type and are parsed by the same lines; the action
    // code then decides which signal goes out. A third list of this kind needs its own label and
    // its own branch, or it would be reported as industries.
    case ActGetIndustryClassify: {
        QVector<SelvardNet::ContractClassify> list;
        SelvardNet::parseContractClassifyArray(dataArray, list);
        if (actionId == ActGetHetongClassify)
            emit signalGetHetongClassify(result, list);
        else
            emit signalGetIndustryClassify(result, list);
        break;
    }
    case ActHetongSellRecordList:
        emit signalHetongSellRecordList(result, JsonRules::text(reply, "msg"),
                                        SelvardNet::parseContractList(data));
        break;
    case ActLawyerServicePrice:
        emit signalLawyerServicePrice(result, SelvardNet::parseServicePrice(data));
        break;
    case ActUpdateContractInfo:
        emit signalUpdateContractInfo(result);
        break;
    case ActUpdateContractStatus:
        emit signalUpdateContractStatus(result);
        break;
    case ActUpdateLawyerStatus:
        emit signalUpdateLawyerStatus(result);
        break;
    case ActGetLawyerAdvisoryType: {
        // Two lists from the top level: advisoryTypeList holds id and name pairs, and
        // advisoryTypeIds the bare ids. They are passed on separately, and matching them is left
        // to the listener.
        QVector<Network::CommonStrPair> types;
        parseCommonStrPairList(JsonRules::array(reply, "advisoryTypeList"), types);
        emit signalGetLawyerAdvisoryType(
            result, SelvardNet::parseTextArray(JsonRules::array(reply, "advisoryTypeIds")), types);
        break;
    }
    case ActUpdateLawyerAdvisoryType:
        emit signalUpdateLawyerAdvisoryType(result);
        break;
    case ActUpdateServicePrice:
        emit signalUpdateServicePrice(result);
        break;
    case ActLawyerAppraise:
        emit signalLawyerAppraise(result, SelvardNet::parseAppraiseList(data));
        break;
    case ActPraiseDetailInfo: {
        // Not const, because the files are added afterwards: they stand in the reply's "fileList",
        // beside serviceBean, and parseServiceDetail leaves order.fileList empty. The praise
        // itself comes from a third key, praiseBean.
        SelvardNet::ServiceDetail order =
            SelvardNet::parseServiceDetail(JsonRules::object(reply, "serviceBean"));
        parseFileModelList(JsonRules::array(reply, "fileList"), order.fileList);
        emit signalPraiseDetailInfo(
            result, SelvardNet::parseAppraiseInfo(JsonRules::object(reply, "praiseBean")), order);
        break;
    }
    case ActLawyerReplyPraise:
        emit signalLawyerReplyPraise(result);
        break;
    // The rows are directly under "data" as a list, so dataArray is used; the same goes for
    // ActGetLawyerCases.
    case ActGetLawyerAdvisoryUnits: {
        QVector<SelvardNet::ContractAdvisUnit> units;
        SelvardNet::parseContractAdvisUnitArray(dataArray, units);
        emit signalGetLawyerAdvisoryUnits(result, units);
        break;
    }
    case ActAddLawyerUnit:
        emit signalAddLawyerUnit(result);
        break;
    case ActDelLawyerUnit:
        emit signalDelLawyerUnit(result);
        break;
    case ActGetLawyerCases: {
        QVector<SelvardNet::ContractCases> cases;
        SelvardNet::parseContractCasesArray(dataArray, cases);
        emit signalGetLawyerCases(result, cases);
        break;
    }
    case ActAddLawyerCase:
        emit signalAddLawyerCase(result);
        break;
    case ActDelLawyerCase:
        emit signalDelLawyerCase(result);
        break;
    default:
        break; // 15 is not awaited; other codes are not this class's
    }
}
