/*
 * Answers the marketplace requests of the development service from tables in its store: orders,
 * packages, money records, lawyers and service teams. Installing first loads the tables and the
 * files to be served from built-in resources, then binds the addresses to handlers. A handler
 * takes the user's id from the request, looks up records and, for commands, changes them in place,
 * so that later requests see the new state. An order starts out waiting and is then taken or
 * refused; its model, holder, addressee, status and finish flag together decide who sees it, what
 * may be done with it and what a reply reveals.
 */
#include "MarketRoutes.h"

#include "AccountRoutes.h"
#include "AdvisoryRoutes.h"
#include "DevService.h"
#include "OrderFlowRoutes.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
namespace marketRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// Ends in a slash because install() appends the rest of the address directly, for example
// "moneyRecord".
const QString SitePath = QStringLiteral("/hetong/quorbel/");
// These names serve twice: as tables in the store and as keys in marketplace.json. seed() uses one
// name for both, so renaming a table means renaming its key in the seed file too.
const QString Lawyers = QStringLiteral("hetongLawyers");
const QString Orders = QStringLiteral("serviceOrders");
const QString Packages = QStringLiteral("packageOrders");
const QString MoneyRecords = QStringLiteral("moneyRecords");
const QString ServiceTeams = QStringLiteral("serviceTeams");
const QString TeamController = QStringLiteral("lawCaseServiceController");
// Paths are kept without a host. served() puts the service's base address in front while a reply
// is being built.
const QString HeadPath = QStringLiteral("/devservice/market/heads/");
const QString FilePath = QStringLiteral("/devservice/market/files/");
constexpr int OrdersPerPage = 6;
constexpr int MoneyRecordsPerPage = 10;
// The bench's index shows this many of the newest orders of each tab.
constexpr int IndexOrderCount = 8;

// Order states: waiting for a lawyer, in service, refused.
constexpr int StatusWaiting = 1;
constexpr int StatusServing = 2;
// A refusal also sets "finish", so a refused order is counted and listed with the finished ones.
constexpr int StatusRefused = 3;

// List filters ("finish").
constexpr int FilterFinished = 1;
constexpr int FilterDoing = 2;

QString field(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// A missing key or a value that is not a string reads as an empty string. The checks below rely on
// this to mean "not set"; an id stored as a number would look unset too.
QString text(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// The marketplace site's handlers know the lawyer by this field, while the team controller's
// handlers at the end read "allUserId" instead.
QString lawyerOf(const Request &request)
{
    return field(request, "bindAllUserId");
}

// The bare answer for commands that return no data, and for refusals of any kind; the client is
// given no reason.
Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Local time to the minute, in the form in which replies store "createdStr".
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Open means model 1, no holder and still waiting. All three are needed: a refused order of model
// 1 has no holder either, but its status 3 keeps it from being taken.
bool isOpen(const QJsonObject &order)
{
    return order.value(QStringLiteral("model")).toInt() == 1 && text(order, "allUserId").isEmpty() &&
           order.value(QStringLiteral("status")).toInt() == StatusWaiting;
}

// The check for an empty lawyer matters: an order without an addressee reads as an empty string,
// which would equal the empty id of a request that names nobody.
bool isAddressedTo(const QJsonObject &order, const QString &lawyer)
{
    return !lawyer.isEmpty() && text(order, "addressedTo") == lawyer;
}

// As with the addressee, an empty id must not match, or a request without a lawyer would hold each
// untaken order and be shown its full phone number.
bool isHeldBy(const QJsonObject &order, const QString &lawyer)
{
    return !lawyer.isEmpty() && text(order, "allUserId") == lawyer;
}

// What the square shows the lawyer: open orders, orders addressed to him and his own.
bool isInSquare(const QJsonObject &order, const QString &lawyer)
{
    // The status is left out on purpose of this test's wording: unlike isOpen(), it lets a refused
    // order of model 1 through, which then appears in the square as finished.
    const bool untaken = text(order, "allUserId").isEmpty();
    return (order.value(QStringLiteral("model")).toInt() == 1 && untaken) || isAddressedTo(order, lawyer) ||
           isHeldBy(order, lawyer);
}

// 1 keeps finished orders and 2 unfinished ones. Any other number lets both through, including the
// 0 that toInt() gives for text that is not a number.
bool matchesFilter(const QJsonObject &order, int finish)
{
    const bool finished = order.value(QStringLiteral("finish")).toBool();
    if (finish == FilterFinished)
        return finished;
    if (finish == FilterDoing)
        return !finished;
    return true;
}

// The addresses the client fetches are the service's own.
QString served(DevService &service, const QString &path)
{
    // An empty path stays empty, so a record without a picture does not get the bare base address
    // as if it were one.
    return path.isEmpty() ? QString() : service.baseUrl() + path;
}

// Works on copies: the stored records keep just their path, and "url" is worked out anew for each
// reply.
QJsonArray servedFiles(DevService &service, const QJsonArray &files)
{
    QJsonArray list;
    for (const QJsonValue &value : files) {
        QJsonObject file = value.toObject();
        file.insert(QStringLiteral("url"), served(service, text(file, "path")));
        list.append(file);
    }
    return list;
}

// A phone number is shown in full only to the lawyer who holds the order.
QString phoneFor(const QJsonObject &order, const QString &lawyer)
{
    const QString phone = text(order, "phone");
    // The first three digits are kept and eight stars follow whatever the length: 1234567890
    // becomes 123********. An order without a phone number shows the stars alone to those who do
    // not hold it.
    return isHeldBy(order, lawyer) ? phone : phone.left(3) + QStringLiteral("********");
}

// The short form of an order, used for lists and as the base of the detail. Keys are copied by
// name, so a new field in the seed reaches the client only once it is added here or in
// orderDetail(). The phone number is left to orderDetail(), which masks it.
QJsonObject listEntry(DevService &service, const QJsonObject &order)
{
    QJsonObject entry;
    // A key the order lacks yields an undefined value, and inserting that leaves the key out of
    // the entry instead of sending null.
    for (const char *key : {"id", "allUserId", "lawCaseId", "orderNum", "content", "personName",
                            "packageOrderId", "serviceTypeStr", "serviceType", "createdStr", "price",
                            "percentage", "finish", "model", "lawyerType", "status", "read"})
        entry.insert(QLatin1String(key), order.value(QLatin1String(key)));
    entry.insert(QStringLiteral("personHeadImage"), served(service, text(order, "personHeadImage")));
    return entry;
}

// Builds one page of the orders that pass the given test. The square and the lawyer's own list
// share it and differ just in that test.
Reply page(DevService &service, const Request &request, const std::function<bool(const QJsonObject &)> &shown)
{
    const int finish = field(request, "finish").toInt();
    QVector<QJsonObject> all;
    int doing = 0;
    int finished = 0;
    for (const QJsonObject &order : service.store().table(Orders)) {
        if (!shown(order))
            continue;
        // Both totals are counted before the "finish" filter, so the client can label both tabs
        // whichever it asked for. With 3 orders in progress and 2 finished, a request with finish
        // 1 gets doingNum 3, finishNum 2 and totleNum 2.
        if (order.value(QStringLiteral("finish")).toBool())
            ++finished;
        else
            ++doing;
        if (matchesFilter(order, finish))
            all.append(order);
    }
    // The page is worked out from the filtered count, so it has to follow the loop.
    const Paging::Page page = Paging::requested(request, all.size(), OrdersPerPage);
    const QJsonArray list =
        Paging::rowsOf(all, page, [&service](const QJsonObject &order) { return listEntry(service, order); });
    // "totleNum" is the key of this reply, whereas moneyRecord() sends "totalNum"; the two
    // spellings are not interchangeable for whoever reads them.
    const QJsonObject data{{QStringLiteral("list"), list},
                           {QStringLiteral("pageNum"), page.number},
                           {QStringLiteral("totalPage"), page.totalPages},
                           {QStringLiteral("totleNum"), all.size()},
                           {QStringLiteral("doingNum"), doing},
                           {QStringLiteral("finishNum"), finished}};
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), data}});
}

// Extends the list entry with the detail fields and works out, from the order's state and the
// asking lawyer, the flags that tell what he can do now. It changes nothing in the store.
QJsonObject orderDetail(DevService &service, const QJsonObject &order, const QString &lawyer)
{
    QJsonObject bean = listEntry(service, order);
    for (const char *key : {"personInfoId", "provinceStr", "cityStr", "meetSpace", "timeKind", "timeKindStr",
                            "servicePricegrade", "contractServiceTypeName"})
        bean.insert(QLatin1String(key), order.value(QLatin1String(key)));
    bean.insert(QStringLiteral("phone"), phoneFor(order, lawyer));
    bean.insert(QStringLiteral("praise"), false);
    const int status = order.value(QStringLiteral("status")).toInt();
    const int type = order.value(QStringLiteral("serviceType")).toInt();
    const bool open = isOpen(order);
    // An order that was addressed to him but has been taken or refused no longer counts, since its
    // status has moved on from waiting.
    const bool waitingForHim = isAddressedTo(order, lawyer) && status == StatusWaiting;
    const bool holds = isHeldBy(order, lawyer);
    const bool finished = order.value(QStringLiteral("finish")).toBool();
    // Open meetings are accepted directly; the other open kinds are grabbed.
    const bool grabbing = open && type != 4 && type != 1;
    // Written replies apply to type 1 alone, and to a lawyer who could take the order or already
    // has it. The flag is sent inverted as "noReply": a held order of type 1 gives false, and true
    // once it is finished.
    const bool mayAnswer = type == 1 && !finished && (open || waitingForHim || holds);
    // "quote" is set when the client asked for a price and this lawyer is the one to answer.
    // "sureSevice" is set for the holder until confirmService() marks the order confirmed.
    QJsonObject reply{
        {QStringLiteral("compete"), open},
        {QStringLiteral("grabbingButton"), grabbing},
        {QStringLiteral("quote"), waitingForHim && order.value(QStringLiteral("clientQuote")).toBool()},
        {QStringLiteral("noReply"), !mayAnswer},
        {QStringLiteral("sureSevice"), holds && order.value(QStringLiteral("sureSevice")).toBool() &&
                                           !order.value(QStringLiteral("confirmed")).toBool()},
        {QStringLiteral("word"), text(order, "word")},
        {QStringLiteral("memberAccount"), QStringLiteral("client_") + text(order, "personInfoId")},
        {QStringLiteral("serviceInfoBean"), bean},
        {QStringLiteral("files"), servedFiles(service, order.value(QStringLiteral("files")).toArray())}};
    // Without an earlier quote this is an empty object, so "quoteBean" is still sent but holds
    // nothing except the order's id.
    QJsonObject quote = order.value(QStringLiteral("lawyerQuote")).toObject();
    quote.insert(QStringLiteral("serviceId"), text(order, "id"));
    reply.insert(QStringLiteral("quoteBean"), quote);
    QJsonArray replys;
    // The files inside a reply are stored with paths as well, so each reply is copied and its file
    // list replaced by one with addresses.
    for (const QJsonValue &value : order.value(QStringLiteral("replys")).toArray()) {
        QJsonObject answer = value.toObject();
        answer.insert(QStringLiteral("files"),
                      servedFiles(service, answer.value(QStringLiteral("files")).toArray()));
        replys.append(answer);
    }
    reply.insert(QStringLiteral("replys"), replys);
    QJsonArray supplys;
    // Supplements carry their own file lists and need the same treatment as the replies above.
    for (const QJsonValue &value : order.value(QStringLiteral("serviceSupplys")).toArray()) {
        QJsonObject supply = value.toObject();
        supply.insert(QStringLiteral("files"),
                      servedFiles(service, supply.value(QStringLiteral("files")).toArray()));
        supplys.append(supply);
    }
    reply.insert(QStringLiteral("serviceSupplys"), supplys);
    return reply;
}

// Returns a pointer into the store, so what a handler writes through it is kept. It is null when
// no order has the id, which callers must check first.
QJsonObject *findOrder(DevService &service, const Request &request)
{
    return service.store().find(Orders, QStringLiteral("id"), field(request, "serviceId"));
}

Reply orderInfo(DevService &service, const Request &request)
{
    QJsonObject *order = findOrder(service, request);
    if (!order)
        return result(false);
    // Marked before the detail is built, so the answer already carries read 1. There is one mark
    // for the order, not one for each lawyer: after this unReadNum() skips the order for whoever
    // asks.
    order->insert(QStringLiteral("read"), 1);
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("data"), orderDetail(service, *order, lawyerOf(request))}});
}

// Makes the lawyer the holder and starts the service. It checks nothing itself; robbingOrder() and
// answerOrder() must first make sure that the order is waiting and the id is not empty.
void takeOrder(DevService &service, QJsonObject &order, const QString &lawyer)
{
    order.insert(QStringLiteral("allUserId"), lawyer);
    order.insert(QStringLiteral("status"), StatusServing);
    // A contract order is carried out on a case of its own, stage by stage.
    const int type = order.value(QStringLiteral("serviceType")).toInt();
    // Types 3 and 6 are the contract kinds, drafting and review, as named in explain(). An order
    // that already has a case keeps it, and its flow is not started a second time.
    if ((type == 3 || type == 6) && text(order, "lawCaseId").isEmpty()) {
        // The case id is derived from the order's id, so order "o7" gets "svc-case-o7".
        order.insert(QStringLiteral("lawCaseId"), QStringLiteral("svc-case-") + text(order, "id"));
        OrderFlowRoutes::startFlow(service, order);
    }
}

// Records the offer without taking the order: holder and status stay as they are, so the lawyer
// can still accept, refuse or quote again. A later quote replaces the earlier one. A price that is
// not a whole number is stored as 0.
void quote(QJsonObject &order, const Request &request, const QString &lawyer)
{
    order.insert(QStringLiteral("lawyerQuote"),
                 QJsonObject{{QStringLiteral("price"), field(request, "price").toInt()},
                             {QStringLiteral("options"), field(request, "option")},
                             {QStringLiteral("allUserId"), lawyer},
                             {QStringLiteral("accept"), false}});
}

Reply robbingOrder(DevService &service, const Request &request)
{
    QJsonObject *order = findOrder(service, request);
    const QString lawyer = lawyerOf(request);
    // An empty id is refused because the order would otherwise be in service with no holder. After
    // the first lawyer succeeds the order has a holder and status 2, so a second attempt ends
    // here.
    if (!order || lawyer.isEmpty() || !isOpen(*order))
        return result(false);
    takeOrder(service, *order, lawyer);
    return result(true);
}

// The lawyer answers an order addressed to him (model 0) or an open one
// (model 1): accepts it, refuses it, or names his price.
Reply answerOrder(DevService &service, const Request &request, int model)
{
    QJsonObject *order = findOrder(service, request);
    const QString lawyer = lawyerOf(request);
    // The model comes from the route that was called, so an addressed order cannot be answered
    // through the route for open ones, or the other way round. The status check refuses an answer
    // to an order already taken or refused.
    if (!order || lawyer.isEmpty() || order->value(QStringLiteral("model")).toInt() != model ||
        order->value(QStringLiteral("status")).toInt() != StatusWaiting)
        return result(false);
    if (model == 0 && !isAddressedTo(*order, lawyer))
        return result(false);
    if (model == 1 && !isOpen(*order))
        return result(false);
    // Just the exact text "true" accepts. Any other value, or none, counts as a refusal unless an
    // option is given.
    const bool accept = field(request, "accept") == QLatin1String("true");
    const bool priced = !field(request, "option").isEmpty();
    // The option is looked at first: a request with both an option and accept "true" leaves a
    // quote and does not take the order.
    if (priced) {
        quote(*order, request, lawyer);
    } else if (accept) {
        takeOrder(service, *order, lawyer);
    } else {
        // The holder stays empty; status 3 and the finish flag together take the order out of the
        // waiting and unread ones.
        order->insert(QStringLiteral("status"), StatusRefused);
        order->insert(QStringLiteral("finish"), true);
    }
    return result(true);
}

// The holder closes his service. This works only on an order whose "sureSevice" is set; repeating
// it changes nothing and succeeds again.
Reply confirmService(DevService &service, const Request &request)
{
    QJsonObject *order = findOrder(service, request);
    if (!order || !isHeldBy(*order, lawyerOf(request)) ||
        !order->value(QStringLiteral("sureSevice")).toBool())
        return result(false);
    // This is what makes orderDetail() stop offering the confirmation, while "finish" moves the
    // order to the finished tab.
    order->insert(QStringLiteral("confirmed"), true);
    order->insert(QStringLiteral("finish"), true);
    return result(true);
}

// Appends the lawyer's written answer, with any uploaded files, to the order. The files are served
// first, then the answer is stored with their paths, and a copy with full addresses is returned.
Reply addServiceReply(DevService &service, const Request &request)
{
    QJsonObject *order = findOrder(service, request);
    const QString lawyer = lawyerOf(request);
    // He may answer an open order, one addressed to him or one he holds. Answering does not take
    // the order.
    if (!order || lawyer.isEmpty() ||
        !(isOpen(*order) || isAddressedTo(*order, lawyer) || isHeldBy(*order, lawyer)))
        return result(false);
    QJsonArray files;
    for (const FakeService::Part &part : request.parts) {
        // Parts without a file name are not uploads and are passed over.
        if (part.fileName.isEmpty())
            continue;
        // The time in milliseconds alone could repeat within one request, so the number of files
        // collected so far is added: the first ends in -0, the next in -1.
        const QString stamp =
            QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(files.size());
        // Served under its id: a name with spaces or signs would not survive the address.
        const QString path = FilePath + QStringLiteral("answer-") + stamp;
        service.serveFile(path, part.data);
        // Stored files carry their ids, as the real service's do.
        files.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("mf-") + stamp},
                                 {QStringLiteral("allFileId"), QStringLiteral("maf-") + stamp},
                                 {QStringLiteral("name"), part.fileName},
                                 {QStringLiteral("format"), part.fileName.section(QLatin1Char('.'), -1)},
                                 {QStringLiteral("size"), QString::number(part.data.size())},
                                 {QStringLiteral("path"), path}});
    }
    const QJsonObject answer{{QStringLiteral("createdStr"), now()},
                             {QStringLiteral("replycontent"), field(request, "content")},
                             {QStringLiteral("allUserId"), lawyer},
                             {QStringLiteral("lawyerToPerson"), true},
                             {QStringLiteral("files"), files}};
    // toArray() gives a copy, so the longer list has to be inserted into the order again or the
    // answer would be lost.
    QJsonArray replys = order->value(QStringLiteral("replys")).toArray();
    replys.append(answer);
    order->insert(QStringLiteral("replys"), replys);
    // The addresses go into this copy alone; the stored answer keeps paths, which orderDetail()
    // turns into addresses when the order is next opened.
    QJsonObject shown = answer;
    shown.insert(QStringLiteral("files"), servedFiles(service, files));
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), shown}});
}

Reply explain(const Request &request)
{
    // The same type numbers steer the rules above: 1 can be answered in writing, 3 and 6 get a
    // case of their own, 4 is not grabbed. A number not listed here gets the general wording.
    static const QHash<int, QString> kinds{{1, QStringLiteral("图文咨询")}, {2, QStringLiteral("电话咨询")},
                                           {3, QStringLiteral("合同代写")}, {4, QStringLiteral("见面预约")},
                                           {6, QStringLiteral("合同审核")}, {8, QStringLiteral("视频咨询")}};
    const QString kind = kinds.value(field(request, "serviceType").toInt(), QStringLiteral("法律服务"));
    const QString text =
        QStringLiteral(
            "<p style=\"font-size:16px; font-weight:bold\">%1服务说明</p>"
            "<p style=\"font-size:13px\">1. 接单后请在约定时间内与客户联系并提供服务。</p>"
            "<p style=\"font-size:13px\">2. 服务费用在客户确认服务完成后结算到您的账户。</p>"
            "<p style=\"font-size:13px\">3. 平台按订单金额收取信息服务费，实际到账以订单显示金额为准。</p>")
            .arg(kind);
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("data"), QJsonObject{{QStringLiteral("explain"), text}}}});
}

// Counts unread, unfinished orders once each: those he holds go to the bench, the others he can
// see go to the square.
Reply unReadNum(DevService &service, const Request &request)
{
    const QString lawyer = lawyerOf(request);
    int square = 0;
    int bench = 0;
    for (const QJsonObject &order : service.store().table(Orders)) {
        if (order.value(QStringLiteral("read")).toInt() != 0 ||
            order.value(QStringLiteral("finish")).toBool())
            continue;
        // Held orders must be tested first, because isInSquare() is true for them as well and
        // would count them under the square.
        if (isHeldBy(order, lawyer))
            ++bench;
        else if (isInSquare(order, lawyer))
            ++square;
    }
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("data"), QJsonObject{{QStringLiteral("unReadNum1"), square},
                                                                  {QStringLiteral("unReadNum2"), bench}}}});
}

Reply adviserPackageOrderIndex(DevService &service, const Request &request)
{
    const QJsonObject *package =
        service.store().find(Packages, QStringLiteral("packageOrderId"), field(request, "packageOrderId"));
    // A package names its lawyer under "lawyer", not "allUserId" as orders do. Another lawyer's
    // package is answered like one that does not exist.
    if (!package || text(*package, "lawyer") != lawyerOf(request))
        return result(false);
    // The status and its text are fixed here and not read from the package.
    const QJsonObject unit{{QStringLiteral("advisoryUnitId"), text(*package, "advisoryUnitId")},
                           {QStringLiteral("name"), text(*package, "unitName")},
                           {QStringLiteral("status"), 1},
                           {QStringLiteral("statusStr"), QStringLiteral("服务中")}};
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("advisoryUnitInfo"), unit}});
}

// The lawyer's orders of one tab, newest first as the seed lists them.
QJsonArray heldOrders(DevService &service, const QString &lawyer, bool finished, int *count)
{
    QJsonArray list;
    *count = 0;
    for (const QJsonObject &order : service.store().table(Orders)) {
        if (!isHeldBy(order, lawyer) || order.value(QStringLiteral("finish")).toBool() != finished)
            continue;
        // The count goes up for each match, but entries are added just for the first eight: with
        // 10 matching orders the list has 8 and the count is 10.
        if ((*count)++ < IndexOrderCount)
            list.append(listEntry(service, order));
    }
    return list;
}

// Goes by the package id alone and ignores who holds the order, so untaken orders of the package
// are counted too.
int openOrdersOfPackage(DevService &service, const QString &packageOrderId)
{
    const QVector<QJsonObject> &orders = service.store().table(Orders);
    return int(std::count_if(orders.begin(), orders.end(), [&](const QJsonObject &order) {
        return text(order, "packageOrderId") == packageOrderId &&
               !order.value(QStringLiteral("finish")).toBool();
    }));
}

QJsonObject packageEntry(DevService &service, const QJsonObject &package)
{
    QJsonObject entry;
    for (const char *key : {"advisoryUnitId", "describe", "endDate", "packageName", "packageOrderId",
                            "packageType", "personInfoId", "price", "startDate", "status", "unitName"})
        entry.insert(QLatin1String(key), package.value(QLatin1String(key)));
    // Worked out at each request, so the number falls as soon as an order of the package is
    // finished.
    entry.insert(QStringLiteral("num"), openOrdersOfPackage(service, text(package, "packageOrderId")));
    return entry;
}

Reply hetongIndex(DevService &service, const Request &request)
{
    const QString lawyer = lawyerOf(request);
    // A user who is not in the lawyers' table has no bench, even if orders or packages carry his
    // id.
    if (!service.store().find(Lawyers, QStringLiteral("bindAllUserId"), lawyer))
        return result(false);
    int doing = 0;
    int finished = 0;
    // The counts come back through the last argument and can exceed the lengths of the lists,
    // which are cut at IndexOrderCount.
    const QJsonArray doingList = heldOrders(service, lawyer, false, &doing);
    const QJsonArray finishedList = heldOrders(service, lawyer, true, &finished);
    QJsonArray packages;
    for (const QJsonObject &package : service.store().table(Packages)) {
        if (text(package, "lawyer") == lawyer)
            packages.append(packageEntry(service, package));
    }
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("doingNum"), doing},
                             {QStringLiteral("finishNum"), finished},
                             {QStringLiteral("serviceInfoList"), doingList},
                             {QStringLiteral("finishServiceInfoList"), finishedList},
                             {QStringLiteral("packageOrderList"), packages}});
}

Reply moneyRecord(DevService &service, const Request &request)
{
    const QString lawyer = lawyerOf(request);
    if (lawyer.isEmpty())
        return result(false);
    QVector<QJsonObject> all;
    int balance = 0;
    for (const QJsonObject &record : service.store().table(MoneyRecords)) {
        if (text(record, "allUserId") != lawyer)
            continue;
        all.append(record);
        // Summed over the lawyer's whole record, not the page shown, so the balance is the same on
        // each page. Records of 500 and -120 give 380. Amounts must be whole numbers, as toInt()
        // turns 9.5 into 0.
        balance += record.value(QStringLiteral("money")).toInt();
    }
    const Paging::Page page = Paging::requested(request, all.size(), MoneyRecordsPerPage);
    const QJsonArray list = Paging::rowsOf(all, page, [](const QJsonObject &record) { return record; });
    const QJsonObject data{{QStringLiteral("list"), list},
                           {QStringLiteral("pageNum"), page.number},
                           {QStringLiteral("totalPage"), page.totalPages},
                           {QStringLiteral("totalNum"), all.size()}};
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("money"), balance},
                             {QStringLiteral("data"), data}});
}

Reply adviserPackageOrderContent(DevService &service, const Request &request)
{
    const QJsonObject *package =
        service.store().find(Packages, QStringLiteral("packageOrderId"), field(request, "packageOrderId"));
    if (!package || text(*package, "lawyer") != lawyerOf(request))
        return result(false);
    QJsonObject data = packageEntry(service, *package);
    // In this reply the description goes under "describl", so the key that packageEntry() copied
    // is taken out again.
    data.remove(QStringLiteral("describe"));
    data.insert(QStringLiteral("describl"), package->value(QStringLiteral("describe")));
    data.insert(QStringLiteral("lawyerName"), QStringLiteral("张明远"));
    QJsonArray items;
    // The items are copied and given the package's id on the way out; the stored list is not
    // changed.
    for (const QJsonValue &value : package->value(QStringLiteral("orderContentList")).toArray()) {
        QJsonObject item = value.toObject();
        item.insert(QStringLiteral("packageOrderId"), text(*package, "packageOrderId"));
        items.append(item);
    }
    data.insert(QStringLiteral("orderContentList"), items);
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), data}});
}

// Describes one person as a member of the given team. An unknown id gives an empty object, which
// serviceTeamList() takes as the sign to leave the person out.
QJsonObject teamMember(DevService &service, const QString &allUserId, const QString &teamId)
{
    const QJsonObject *person = AccountRoutes::findPerson(service, allUserId);
    if (!person)
        return {};
    return {{QStringLiteral("allUserId"), allUserId},
            {QStringLiteral("allowType"), person->value(QStringLiteral("allowType")).toString()},
            {QStringLiteral("headUrl"), AccountRoutes::headUrl(service, *person)},
            {QStringLiteral("memberAccount"), person->value(QStringLiteral("memberAccount")).toString()},
            {QStringLiteral("name"), person->value(QStringLiteral("realname")).toString()},
            {QStringLiteral("role"), QStringLiteral("Member")},
            {QStringLiteral("teamId"), teamId},
            {QStringLiteral("officename"), QString()}};
}

// The people and groups the lawyer serves marketplace orders with.
Reply serviceTeamList(DevService &service, const Request &request)
{
    const QString user = field(request, "allUserId");
    // This list runs across the user's teams, so a person in two of them appears twice, each time
    // with a different teamId. The teams also carry their own members below.
    QJsonArray members;
    QJsonArray teams;
    for (const QJsonObject &team : service.store().table(ServiceTeams)) {
        if (text(team, "allUserId") != user)
            continue;
        const QString teamId = text(team, "teamId");
        QJsonArray teamMembers;
        for (const QJsonValue &id : team.value(QStringLiteral("members")).toArray()) {
            const QJsonObject member = teamMember(service, id.toString(), teamId);
            if (member.isEmpty())
                continue;
            members.append(member);
            teamMembers.append(member);
        }
        QJsonObject entry;
        // These values are read as strings, so one that the seed stores as a number would be sent
        // empty.
        for (const char *key : {"allUserId", "teamType", "teamId", "name", "groupId", "introduction"})
            entry.insert(QLatin1String(key), text(team, key));
        entry.insert(QStringLiteral("memberList"), teamMembers);
        teams.append(entry);
    }
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("memberList"), members},
                             {QStringLiteral("teamList"), teams}});
}

// AdvisoryRoutes builds the content; an empty object from it is reported as a failure, and
// otherwise the "result" flag is added to what it returned.
Reply legalAdviserPackageIndex(DevService &service, const Request &request)
{
    QJsonObject reply =
        AdvisoryRoutes::unitIndex(service, field(request, "advisoryUnitId"), field(request, "allUserId"));
    if (reply.isEmpty())
        return result(false);
    reply.insert(QStringLiteral("result"), true);
    return DevService::json(reply);
}

// Fills the store and registers the served files. It appends without clearing, so a second call
// would double the records.
void seed(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/marketplace.json"));
    // qFatal() ends the program, as there would be nothing to answer from.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in marketplace is missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &name : {Lawyers, Orders, Packages, MoneyRecords, ServiceTeams}) {
        QVector<QJsonObject> &records = service.store().table(name);
        // The order in the file is kept, and with it the order in which the lists show their
        // records. A table missing from the file stays as it was.
        for (const QJsonValue &value : tables.value(name).toArray())
            records.append(value.toObject());
    }
    for (const char *head : {"c1.png", "c2.png", "c3.png", "c4.png"}) {
        QFile picture(QStringLiteral(":/devservice/market/") + QLatin1String(head));
        // A missing picture is skipped, unlike the missing tables above; its address is then
        // simply not registered.
        if (picture.open(QIODevice::ReadOnly))
            service.serveFile(HeadPath + QLatin1String(head), picture.readAll());
    }
    // The seeded attachments: a line of text under each name is enough to open.
    for (const QJsonObject &order : service.store().table(Orders)) {
        // A copy that also gathers the files of replies and supplements; appending to it does not
        // alter the order. The tables must be loaded before this loop can find any.
        QJsonArray files = order.value(QStringLiteral("files")).toArray();
        for (const QJsonValue &reply : order.value(QStringLiteral("replys")).toArray())
            for (const QJsonValue &value : reply.toObject().value(QStringLiteral("files")).toArray())
                files.append(value);
        for (const QJsonValue &supply : order.value(QStringLiteral("serviceSupplys")).toArray())
            for (const QJsonValue &value : supply.toObject().value(QStringLiteral("files")).toArray())
                files.append(value);
        for (const QJsonValue &value : files) {
            const QJsonObject attachment = value.toObject();
            service.serveFile(
                text(attachment, "path"),
                QStringLiteral("Torvale 示例附件：%1\n").arg(text(attachment, "name")).toUtf8());
        }
    }
}

} // namespace marketRoutes
} // namespace

void MarketRoutes::install(DevService &service)
{
    using namespace marketRoutes;
    seed(service);
    // The handlers run long after install() returns, so they capture this pointer by value. The
    // service must outlive them.
    DevService *dev = &service;
    const auto site = [dev](const QString &path, const std::function<Reply(const Request &)> &handler) {
        dev->routePath(SitePath + path, handler);
    };
    // A user who is not a marketplace lawyer is a valid answer here, with result true and status
    // 0, not a failed request.
    site(QStringLiteral("checkHetongLawyer"), [dev](const Request &request) {
        const QJsonObject *lawyer =
            dev->store().find(Lawyers, QStringLiteral("bindAllUserId"), lawyerOf(request));
        if (!lawyer)
            return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("status"), 0}});
        return DevService::json(
            {{QStringLiteral("result"), true},
             {QStringLiteral("status"), lawyer->value(QStringLiteral("status"))},
             {QStringLiteral("lawyerGrade"), lawyer->value(QStringLiteral("lawyerGrade"))},
             {QStringLiteral("option"), lawyer->value(QStringLiteral("option"))}});
    });
    site(QStringLiteral("service/unReadNum"),
         [dev](const Request &request) { return unReadNum(*dev, request); });
    // The test can hold the lawyer by reference because page() finishes with it before this
    // handler returns.
    site(QStringLiteral("service/serviceInfoList"), [dev](const Request &request) {
        const QString lawyer = lawyerOf(request);
        return page(*dev, request, [&lawyer](const QJsonObject &order) { return isInSquare(order, lawyer); });
    });
    // Without a package id this lists the orders the lawyer holds; with one, just those that
    // belong to that package.
    site(QStringLiteral("service/orderList"), [dev](const Request &request) {
        const QString lawyer = lawyerOf(request);
        const QString package = field(request, "packageOrderId");
        return page(*dev, request, [&](const QJsonObject &order) {
            return isHeldBy(order, lawyer) && (package.isEmpty() || text(order, "packageOrderId") == package);
        });
    });
    site(QStringLiteral("service/orderInfo"),
         [dev](const Request &request) { return orderInfo(*dev, request); });
    site(QStringLiteral("service/adviserPackageOrderIndex"),
         [dev](const Request &request) { return adviserPackageOrderIndex(*dev, request); });
    site(QStringLiteral("service/robbingOrder"),
         [dev](const Request &request) { return robbingOrder(*dev, request); });
    // This route and the next share answerOrder(); the last argument says which model may be
    // answered, 0 for addressed orders and 1 for open ones.
    site(QStringLiteral("service/updateAcceptService"),
         [dev](const Request &request) { return answerOrder(*dev, request, 0); });
    site(QStringLiteral("service/lawyerAcceptStatus"),
         [dev](const Request &request) { return answerOrder(*dev, request, 1); });
    site(QStringLiteral("service/confirmService"),
         [dev](const Request &request) { return confirmService(*dev, request); });
    site(QStringLiteral("service/addServiceReply"),
         [dev](const Request &request) { return addServiceReply(*dev, request); });
    site(QStringLiteral("service/explain"), [](const Request &request) { return explain(request); });
    site(QStringLiteral("service/hetongIndex"),
         [dev](const Request &request) { return hetongIndex(*dev, request); });
    site(QStringLiteral("moneyRecord"), [dev](const Request &request) { return moneyRecord(*dev, request); });
    site(QStringLiteral("service/adviserPackageOrderContent"),
         [dev](const Request &request) { return adviserPackageOrderContent(*dev, request); });
    // The team requests are registered by controller and method name instead of an address under
    // SitePath, so they do not go through site().
    service.route(TeamController, QStringLiteral("getServiceTeamList"),
                  [dev](const Request &request) { return serviceTeamList(*dev, request); });
    service.route(TeamController, QStringLiteral("getLegalAdviserPackageIndex"),
                  [dev](const Request &request) { return legalAdviserPackageIndex(*dev, request); });
}
