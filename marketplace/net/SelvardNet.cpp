/*
 * Copies marketplace replies out of JSON into plain records, one key to one member, through the
 * readers in JsonRules. Data moves from the outside in: a page or order parser takes its object
 * apart and hands the nested objects and arrays to smaller parsers, which can also be called
 * alone. The functions share no state; single records come back by value, and lists are filled
 * through the vector the caller passes in. A few members are left to the caller, because their
 * values stand outside the object being parsed.
 */
#include "marketplace/net/SelvardNet.h"

#include "network/net/JsonHead.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QJsonArray>
#include <QJsonObject>

namespace SelvardNet {

using JsonRules::flag;
using JsonRules::integer;
using JsonRules::text;

// Serves as the row parser that parseServiceInfoArray hands to readList, so it has to stay a
// function of one object that returns one record. serviceType and serviceTypeStr are separate
// keys; neither is derived from the other.
ServiceInfo parseServiceInfo(const QJsonObject &object)
{
    ServiceInfo info;
    info.id = text(object, "id");
    info.allUserId = text(object, "allUserId");
    info.lawCaseId = text(object, "lawCaseId");
    info.orderNum = text(object, "orderNum");
    info.content = text(object, "content");
    info.personName = text(object, "personName");
    info.personHeadImage = text(object, "personHeadImage");
    info.packageOrderId = text(object, "packageOrderId");
    info.serviceTypeStr = text(object, "serviceTypeStr");
    info.serviceType = integer(object, "serviceType");
    info.createdStr = text(object, "createdStr");
    info.price = integer(object, "price");
    info.percentage = integer(object, "percentage");
    info.finish = flag(object, "finish");
    info.model = integer(object, "model");
    info.lawyerType = integer(object, "lawyerType");
    info.status = integer(object, "status");
    info.read = integer(object, "read");
    return info;
}

// Passes the array on at whatever length it has. The row limit of a page is applied by
// parseServiceInfoList before it calls here, so a direct caller, such as the hetongIndex reply,
// gets no limit from this function.
void parseServiceInfoArray(const QJsonArray &array, QVector<ServiceInfo> &list)
{
    JsonRules::readList(array, list, parseServiceInfo);
}

ServiceInfoList parseServiceInfoList(const QJsonObject &object)
{
    ServiceInfoList page;
    // The limit is applied to the raw array, before parsing, so rows beyond MaxPageRows are not
    // turned into records at all.
    parseServiceInfoArray(JsonRules::head(JsonRules::array(object, "list"), JsonRules::MaxPageRows),
                          page.list);
    // These counters are taken from the reply as sent and not worked out from page.list, so they
    // may well differ from the number of rows held here.
    page.pageNum = integer(object, "pageNum");
    page.totalPage = integer(object, "totalPage");
    // The key is totleNum here but totalNum in parseAccountList. The string is what gets looked
    // up, so tidying the spelling would stop the value from being found.
    page.totleNum = integer(object, "totleNum");
    page.doingNum = integer(object, "doingNum");
    page.finishNum = integer(object, "finishNum");
    return page;
}

// Leaves fileList empty because the files stand under a different key in each reply that has them:
// parseOrderInfo reads them from "files", the praise detail reply from "fileList", both beside the
// order object.
ServiceDetail parseServiceDetail(const QJsonObject &object)
{
    ServiceDetail detail;
    detail.allUserId = text(object, "allUserId");
    detail.autoFinish = flag(object, "autoFinish");
    detail.cityStr = text(object, "cityStr");
    detail.content = text(object, "content");
    detail.createdStr = text(object, "createdStr");
    // documentFristPrice, like lawyerSureServieTime below, must keep its spelling in the string,
    // or the lookup misses.
    detail.documentFristPrice = integer(object, "documentFristPrice");
    detail.email = text(object, "email");
    detail.finish = flag(object, "finish");
    detail.id = text(object, "id");
    detail.lawCaseId = text(object, "lawCaseId");
    detail.lawyerName = text(object, "lawyerName");
    detail.lawyerReplyCount = integer(object, "lawyerReplyCount");
    detail.lawyerSubjectId = text(object, "lawyerSubjectId");
    detail.lawyerSureOptions = text(object, "lawyerSureOptions");
    detail.lawyerSureServieTime = text(object, "lawyerSureServieTime");
    detail.lawyerType = integer(object, "lawyerType");
    detail.marker = text(object, "marker");
    detail.meetSpace = text(object, "meetSpace");
    detail.model = integer(object, "model");
    detail.officeName = text(object, "officeName");
    detail.orderNum = text(object, "orderNum");
    detail.paysuccess = flag(object, "paysuccess");
    detail.percentage = integer(object, "percentage");
    // Read with real() because the member is a double; the int used for percentage above could not
    // hold a fraction.
    detail.percentageCooperation = JsonRules::real(object, "percentageCooperation");
    detail.personName = text(object, "personName");
    detail.personHeadImage = text(object, "personHeadImage");
    detail.personInfoId = text(object, "personInfoId");
    detail.phone = text(object, "phone");
    detail.praise = flag(object, "praise");
    detail.price = integer(object, "price");
    detail.provinceStr = text(object, "provinceStr");
    detail.status = integer(object, "status");
    detail.serviceTypeStr = text(object, "serviceTypeStr");
    detail.serviceType = integer(object, "serviceType");
    detail.timeKind = integer(object, "timeKind");
    detail.unReadNum = integer(object, "unReadNum");
    detail.read = integer(object, "read");
    detail.unionid = text(object, "unionid");
    detail.packageOrderId = text(object, "packageOrderId");
    detail.contractServiceTypeName = text(object, "contractServiceTypeName");
    detail.servicePricegrade = text(object, "servicePricegrade");
    detail.timeKindStr = text(object, "timeKindStr");
    return detail;
}

// payMoney and price are independent keys, copied side by side; neither stands in for the other
// when one is 0.
QuoteInfo parseQuoteInfo(const QJsonObject &object)
{
    QuoteInfo quote;
    quote.accept = flag(object, "accept");
    quote.id = text(object, "id");
    quote.allUserId = text(object, "allUserId");
    quote.options = text(object, "options");
    quote.payMoney = integer(object, "payMoney");
    quote.price = integer(object, "price");
    quote.serviceId = text(object, "serviceId");
    return quote;
}

// The row parser is a lambda, since a supplement has no parser of its own. Each record gets its
// files before it is returned, so no second pass over the list is needed.
void parseServiceSupplyArray(const QJsonArray &array, QVector<ServiceSupply> &list)
{
    JsonRules::readList(array, list, [](const QJsonObject &object) {
        ServiceSupply supply;
        supply.supplyContent = text(object, "supplyContent");
        parseFileModelList(JsonRules::array(object, "files"), supply.files);
        return supply;
    });
}

// Used for the answers inside an order and also, directly, for the reply to addServiceReply, so a
// change of keys here affects both.
ReplyInfo parseReplyInfo(const QJsonObject &object)
{
    ReplyInfo reply;
    reply.createdStr = text(object, "createdStr");
    // The key has a lower-case c. The form field that lawyerReplyPraise sends is replyContent,
    // with a capital C; JSON keys are case-sensitive, so the two are not interchangeable.
    reply.replycontent = text(object, "replycontent");
    reply.allUserId = text(object, "allUserId");
    reply.lawyerToPerson = flag(object, "lawyerToPerson");
    parseFileModelList(JsonRules::array(object, "files"), reply.files);
    return reply;
}

void parseReplyInfoArray(const QJsonArray &array, QVector<ReplyInfo> &list)
{
    JsonRules::readList(array, list, parseReplyInfo);
}

// Gathers an order with its quotation, supplements and answers. These are siblings in the object,
// so each nested parser is given its own part and not the whole.
orderInfo parseOrderInfo(const QJsonObject &object)
{
    orderInfo info;
    info.compete = flag(object, "compete");
    info.quote = flag(object, "quote");
    info.noReply = flag(object, "noReply");
    info.grabbingButton = flag(object, "grabbingButton");
    info.sureSevice = flag(object, "sureSevice");
    info.word = text(object, "word");
    info.memberAccount = text(object, "memberAccount");
    // This has to come before the files are read. The assignment replaces the whole bean, fileList
    // included, and parseServiceDetail returns that list empty, so the reverse order would drop
    // the files.
    info.serviceInfoBean = parseServiceDetail(JsonRules::object(object, "serviceInfoBean"));
    info.quoteBean = parseQuoteInfo(JsonRules::object(object, "quoteBean"));
    // The order's files stand beside the bean, not inside it.
    parseFileModelList(JsonRules::array(object, "files"), info.serviceInfoBean.fileList);
    // Answers and supplements carry files of their own, read row by row; they do not mix with the
    // order's files above.
    parseReplyInfoArray(JsonRules::array(object, "replys"), info.replys);
    parseServiceSupplyArray(JsonRules::array(object, "serviceSupplys"), info.serviceSupplys);
    return info;
}

// The description is under "describe" here but under "describl" in parsePackageContent, so the two
// parsers cannot share a reader for that member unless it handles both keys.
PackageOrderInfo parsePackageOrderInfo(const QJsonObject &object)
{
    PackageOrderInfo order;
    order.advisoryUnitId = text(object, "advisoryUnitId");
    order.allUserId = text(object, "allUserId");
    order.describe = text(object, "describe");
    order.endDate = text(object, "endDate");
    order.num = integer(object, "num");
    order.packageName = text(object, "packageName");
    order.packageOrderId = text(object, "packageOrderId");
    order.packageType = integer(object, "packageType");
    order.personInfoId = text(object, "personInfoId");
    order.price = integer(object, "price");
    order.startDate = text(object, "startDate");
    order.status = integer(object, "status");
    order.unitName = text(object, "unitName");
    return order;
}

void parsePackageOrderInfoArray(const QJsonArray &array, QVector<PackageOrderInfo> &list)
{
    JsonRules::readList(array, list, parsePackageOrderInfo);
}

// Copies the quantities and the unlimited flag as they come. Nothing adjusts the numbers when the
// flag is set, so code that uses the record has to look at the flag as well.
PackageContentItem parsePackageContentItem(const QJsonObject &object)
{
    PackageContentItem item;
    item.effectiveQuantity = integer(object, "effectiveQuantity");
    item.number = integer(object, "number");
    item.packageOrderContentId = text(object, "packageOrderContentId");
    item.packageOrderId = text(object, "packageOrderId");
    item.serviceName = text(object, "serviceName");
    item.serviceType = integer(object, "serviceType");
    item.unlimited = flag(object, "unlimited");
    return item;
}

void parsePackageContentItemArray(const QJsonArray &array, QVector<PackageContentItem> &list)
{
    JsonRules::readList(array, list, parsePackageContentItem);
}

// Does not read a packageOrderId at this level; that id is read per item, by
// parsePackageContentItem.
PackageContent parsePackageContent(const QJsonObject &object)
{
    PackageContent content;
    content.advisoryUnitId = text(object, "advisoryUnitId");
    content.allUserId = text(object, "allUserId");
    content.describl = text(object, "describl");
    content.endDate = text(object, "endDate");
    content.lawyerName = text(object, "lawyerName");
    content.num = integer(object, "num");
    content.packageName = text(object, "packageName");
    content.packageType = integer(object, "packageType");
    content.personInfoId = text(object, "personInfoId");
    content.price = integer(object, "price");
    content.startDate = text(object, "startDate");
    content.status = integer(object, "status");
    content.unitName = text(object, "unitName");
    parsePackageContentItemArray(JsonRules::array(object, "orderContentList"), content.orderContentList);
    return content;
}

// Joins two levels of the reply: id and name come from the nested advisoryUnitBean, while
// memberList and teamInfo are looked up beside it. The caller therefore has to pass the outer
// object.
PackageIndexInfo parsePackageIndexInfo(const QJsonObject &object)
{
    PackageIndexInfo index;
    const QJsonObject unit = JsonRules::object(object, "advisoryUnitBean");
    index.advisoryUnitId = text(unit, "advisoryUnitId");
    index.name = text(unit, "name");
    // When the key is absent the reader is not called, and the list stays empty as the new record
    // has it.
    if (object.contains(QLatin1String("memberList")))
        parseFriendGroupMemberList(JsonRules::array(object, "memberList"), index.memberList);
    index.teamInfo = parseFriendGroup(JsonRules::object(object, "teamInfo"));
    return index;
}

// Unlike parsePackageIndexInfo, reads the members from the same object as the unit's own fields,
// so the caller passes the unit object and not the reply around it.
AdvisoryUnitInfo parseAdvisoryUnitInfo(const QJsonObject &object)
{
    AdvisoryUnitInfo unit;
    unit.advisoryUnitId = text(object, "advisoryUnitId");
    unit.allUserId = text(object, "allUserId");
    unit.caseNum = integer(object, "caseNum");
    unit.level = integer(object, "level");
    unit.name = text(object, "name");
    unit.status = integer(object, "status");
    unit.statusStr = text(object, "statusStr");
    unit.toDoNum = integer(object, "toDoNum");
    if (object.contains(QLatin1String("memberList")))
        parseFriendGroupMemberList(JsonRules::array(object, "memberList"), unit.memberList);
    return unit;
}

AccountInfo parseAccountInfo(const QJsonObject &object)
{
    AccountInfo account;
    account.allUserId = text(object, "allUserId");
    account.created = text(object, "created");
    account.id = text(object, "id");
    account.kind = integer(object, "kind");
    account.lawyerName = text(object, "lawyerName");
    account.money = integer(object, "money");
    account.personInfoId = text(object, "personInfoId");
    account.personName = text(object, "personName");
    account.prikey = text(object, "prikey");
    // A money record holds serviceType as text, while orders hold it as an int; comparing the two
    // takes a conversion.
    account.serviceType = text(object, "serviceType");
    account.serviceTypeStr = text(object, "serviceTypeStr");
    return account;
}

void parseAccountInfoArray(const QJsonArray &array, QVector<AccountInfo> &list)
{
    JsonRules::readList(array, list, parseAccountInfo);
}

// Leaves page.money at 0, since the balance is not in the page object. handleOrderReply sets it
// from the outer reply, and any other caller has to do the same or it will show a balance of 0.
AccountList parseAccountList(const QJsonObject &object)
{
    AccountList page;
    parseAccountInfoArray(JsonRules::array(object, "list"), page.list);
    page.pageNum = integer(object, "pageNum");
    page.totalPage = integer(object, "totalPage");
    page.totalNum = integer(object, "totalNum");
    return page;
}

} // namespace SelvardNet
