/*
 * Answers the dashboard's requests from the shared store. Installation first loads the built-in
 * home data: mottos and articles stay in one shared HomeData, while the dynamics go into a store
 * table, where later requests look them up. The routes under the controller first check that the
 * request's allUserId is a stored user and otherwise answer result false; the tool page is open to
 * everyone. Whether an item may be opened is decided in status(), which both the dynamics and the
 * chat cards use, so the two give the same answer for the same item.
 */
#include "MessageRoutes.h"

#include "CaseRoutes.h"
#include "DevService.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <memory>

namespace {
namespace messageRoutes {

using Request = FakeService::Request;

const QString Controller = QStringLiteral("msgController");
const QString Users = QStringLiteral("users");
const QString Dynamics = QStringLiteral("homeDynamics");

// What the home controller serves besides the shared tables.
struct HomeData
{
    // One entry is picked by the day's number; with an empty list the counters carry an empty
    // text.
    QStringList mottos;
    // Sent whole to the client, together with the index of today's article.
    QJsonArray articles;
};

// Goes through QVariant so that an id or code reads the same whether the JSON holds it as a number
// or as a string: 2101 and "2101" both give "2101". A missing key gives an empty text.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Whether a record lists the user as its owner or among its members.
bool names(const QJsonObject &record, const QString &userId)
{
    // Needs a userId that is not empty: a record without an owner reads as an empty text and would
    // match it. The routes see to this by looking the user up first.
    if (text(record, QStringLiteral("allUserId")) == userId)
        return true;
    // Different kinds of record keep their people under different keys. A key the record lacks
    // gives an empty array, so trying all four is harmless.
    for (const QString &key : {QStringLiteral("memberIds"), QStringLiteral("executorIds"),
                               QStringLiteral("receiverIdList"), QStringLiteral("userList")}) {
        const QJsonArray ids = record.value(key).toArray();
        for (const QJsonValue &id : ids) {
            if (id.toVariant().toString() == userId)
                return true;
        }
    }
    return false;
}

// status 1 when the user may open the item; otherwise 0 and why not.
QJsonObject status(DevStore &store, const QString &module, const QString &moduleId, const QString &userId)
{
    // Kept apart from allowed because the two refusals differ: an item that exists but is closed
    // to the user gets the permission message, a missing one the deleted message. A module not
    // handled below leaves both false and so reads as deleted.
    bool known = false;
    bool allowed = false;
    if (module == QLatin1String("lawCase")) {
        const QJsonObject *lawCase =
            store.find(QStringLiteral("lawCases"), QStringLiteral("lawCaseId"), moduleId);
        known = lawCase != nullptr;
        // The test of known comes first because it guards the dereference. Members may stand in
        // the case record itself or in rows of their own, and either is enough.
        allowed = known && (names(*lawCase, userId) ||
                            store.findIf(QStringLiteral("lawCaseMembers"), [&](const QJsonObject &row) {
                                return text(row, QStringLiteral("lawCaseId")) == moduleId &&
                                       text(row, QStringLiteral("allUserId")) == userId;
                            }) != nullptr);
    } else if (module == QLatin1String("agenda")) {
        const QJsonObject *agenda = store.find(QStringLiteral("agendas"), QStringLiteral("id"), moduleId);
        known = agenda != nullptr;
        allowed = known && names(*agenda, userId);
    } else if (module == QLatin1String("workRecord")) {
        const QJsonObject *record = store.find(QStringLiteral("caseRecords"), QStringLiteral("id"), moduleId);
        known = record != nullptr;
        allowed = known && names(*record, userId);
    } else if (module == QLatin1String("lawUnit")) {
        // A unit is not looked up as a record of its own here; it counts as existing while a
        // member row or a case still refers to it.
        const auto inUnit = [&](const QJsonObject &row) {
            return text(row, QStringLiteral("advisoryUnitId")) == moduleId;
        };
        // Without the check for an empty id, any row that has no advisoryUnitId would match and
        // the unit would seem to exist.
        known = !moduleId.isEmpty() && (store.findIf(QStringLiteral("advisoryUnitMembers"), inUnit) ||
                                        store.findIf(QStringLiteral("lawCases"), inUnit));
        // The user plays no part for units: one that exists may be opened.
        allowed = known;
    } else if (module == QLatin1String("task")) {
        const QJsonObject *task = store.find(QStringLiteral("teamTasks"), QStringLiteral("id"), moduleId);
        known = task != nullptr;
        allowed = known && names(*task, userId);
    }
    QJsonObject data{{QStringLiteral("module"), module},
                     {QStringLiteral("moduleId"), moduleId},
                     {QStringLiteral("status"), allowed ? 1 : 0}};
    if (!allowed)
        data.insert(QStringLiteral("msg"),
                    known ? QStringLiteral("您没有查看该内容的权限") : QStringLiteral("该内容已被删除"));
    return data;
}

// Points at the stored record, or is null for an unknown user. Writing through it changes the
// store, which is how the article switch is saved.
QJsonObject *userRecord(DevService &service, const QString &userId)
{
    return service.store().find(Users, QStringLiteral("allUserId"), userId);
}

void seed(DevService &service, HomeData &data)
{
    QFile file(QStringLiteral(":/devservice/home.json"));
    // The data is a compiled-in resource, so failing to open it means a broken build; qFatal ends
    // the program instead of serving an empty dashboard.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in home data is missing");
    const QJsonObject seedData = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &motto : seedData.value(QStringLiteral("mottos")).toArray())
        data.mottos << motto.toString();
    data.articles = seedData.value(QStringLiteral("lawArticles")).toArray();
    // Dynamics happened a while before the service started.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonValue &value : seedData.value(QStringLiteral("dynamics")).toArray()) {
        QJsonObject dynamic = value.toObject();
        // Taken out rather than read, so the helper value never reaches the table or the client.
        // With 90 at 10:00 the dynamic is stored as created at 08:30 the same day; a missing value
        // counts as 0, which means now.
        const int minutesAgo = dynamic.take(QStringLiteral("minutesAgo")).toInt();
        dynamic.insert(QStringLiteral("created"),
                       now.addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        service.store().table(Dynamics).append(dynamic);
    }
}

// The dashboard's counters over the user's cases and schedule entries.
QJsonObject indexCount(DevService &service, const HomeData &data, const QString &userId)
{
    // The three case counters are independent, so one case can add to several of them.
    int monthNew = 0;
    int doing = 0;
    int monthDone = 0;
    for (const QJsonObject &lawCase : service.store().table(QStringLiteral("lawCases"))) {
        if (!CaseRoutes::isMember(service, text(lawCase, QStringLiteral("lawCaseId")), userId))
            continue;
        monthNew += CaseRoutes::matchesParameter(lawCase, QStringLiteral("newCase")) ? 1 : 0;
        monthDone += CaseRoutes::matchesParameter(lawCase, QStringLiteral("monthDoneCase")) ? 1 : 0;
        doing += text(lawCase, QStringLiteral("status")) == QLatin1String("2101") ? 1 : 0;
    }
    const QDate today = QDate::currentDate();
    int todayCount = 0;
    int courtCount = 0;
    int weekCount = 0;
    for (const QJsonObject &agenda : service.store().table(QStringLiteral("agendas"))) {
        if (!names(agenda, userId))
            continue;
        // The first ten characters hold the date, so a time after it is ignored. Text that is no
        // ISO date gives an invalid QDate.
        const QDate day = QDate::fromString(text(agenda, QStringLiteral("startdate")).left(10), Qt::ISODate);
        todayCount += day == today ? 1 : 0;
        // Covers today and the six days after it: on the 10th, an entry on the 16th is 6 days away
        // and counts, one on the 17th is 7 away and does not. The isValid test is needed because
        // daysTo returns 0 for an invalid date, which would pass as today.
        weekCount += day.isValid() && today.daysTo(day) >= 0 && today.daysTo(day) < 7 ? 1 : 0;
        // Unlike the week's count this has no upper limit; it takes in every later day.
        courtCount += agenda.value(QStringLiteral("type")).toInt() == 1402 && day >= today ? 1 : 0;
    }
    int tasks = 0;
    for (const QJsonObject &task : service.store().table(QStringLiteral("teamTasks")))
        tasks += names(task, userId) ? 1 : 0;

    // Sorts a copy, which leaves the order in the store alone. The stored format runs from year to
    // minute with fixed widths, so comparing the texts compares the times; entries of the same
    // minute keep their table order.
    QVector<QJsonObject> dynamics = service.store().table(Dynamics);
    std::stable_sort(dynamics.begin(), dynamics.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("created")) > text(b, QStringLiteral("created"));
    });
    QJsonArray dynamicList;
    for (const QJsonObject &dynamic : qAsConst(dynamics)) {
        QJsonObject shown = dynamic;
        // The list does not say where a dynamic leads; the client asks getDynamicModule for that,
        // which also checks access.
        shown.remove(QStringLiteral("module"));
        shown.remove(QStringLiteral("moduleId"));
        dynamicList.append(shown);
    }
    // One motto a day.
    const QString motto = data.mottos.value(int(today.toJulianDay() % std::max(1, int(data.mottos.size()))));
    // The dynamics are not filtered by user, so teamDynamicCnt is the size of the whole table.
    // msgCnt and teamCnt are fixed at 0.
    return {{QStringLiteral("result"), true},
            {QStringLiteral("monthNewCaseCnt"), monthNew},
            {QStringLiteral("doingCaseCnt"), doing},
            {QStringLiteral("monthDoneCaseCnt"), monthDone},
            {QStringLiteral("scheduleTodayCnt"), todayCount},
            {QStringLiteral("scheduleCourtCnt"), courtCount},
            {QStringLiteral("scheduleWeekCnt"), weekCount},
            {QStringLiteral("teamCaseTaskCnt"), tasks},
            {QStringLiteral("teamDynamicCnt"), dynamicList.size()},
            {QStringLiteral("msgCnt"), 0},
            {QStringLiteral("teamCnt"), 0},
            {QStringLiteral("language"), motto},
            {QStringLiteral("dynamicList"), dynamicList}};
}

// Today's article and the ones around it; the same day always starts on the
// same article.
QJsonObject lawArticles(const HomeData &data)
{
    const QDate today = QDate::currentDate();
    const int count = data.articles.size();
    // The day number grows by one each day, so the articles take turns: with 7 articles, day
    // 2460000 gives index 4 and the next day 5. An empty list must skip the modulo, which would
    // divide by zero.
    const int number = count > 0 ? int(today.toJulianDay() % count) : 0;
    return {{QStringLiteral("result"), true},
            {QStringLiteral("month"), QStringLiteral("%1月").arg(today.month())},
            {QStringLiteral("day"), today.day()},
            {QStringLiteral("number"), number},
            {QStringLiteral("bean"), count > 0 ? data.articles.at(number).toObject() : QJsonObject()},
            {QStringLiteral("list"), data.articles}};
}

const char ToolSitePage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>律师工具网站</title></head>
<body style="font-family:sans-serif;margin:40px;color:#464046">
<h2>律师常用工具网站</h2>
<ul>
<li>中国裁判文书网</li><li>国家企业信用信息公示系统</li><li>中国执行信息公开网</li><li>国家法律法规数据库</li>
</ul>
<p>（开发服务的示例页面）</p>
</body></html>
)";

} // namespace messageRoutes
} // namespace

void MessageRoutes::install(DevService &service)
{
    using namespace messageRoutes;
    // The handlers run long after install() has returned, so the data is shared: each handler that
    // needs it holds its own pointer.
    auto data = std::make_shared<HomeData>();
    seed(service, *data);
    // Captures the service by reference, as the handlers do; the service must outlive its routes.
    const auto knownUser = [&service](const Request &request) {
        return userRecord(service, request.field(QStringLiteral("allUserId"))) != nullptr;
    };

    service.route(
        Controller, QStringLiteral("getIndexCount"), [&service, data, knownUser](const Request &request) {
            if (!knownUser(request))
                return DevService::json({{QStringLiteral("result"), false}});
            return DevService::json(indexCount(service, *data, request.field(QStringLiteral("allUserId"))));
        });

    service.route(
        Controller, QStringLiteral("getDynamicModule"), [&service, knownUser](const Request &request) {
            if (!knownUser(request))
                return DevService::json({{QStringLiteral("result"), false}});
            const QJsonObject *dynamic = service.store().find(Dynamics, QStringLiteral("dynamicId"),
                                                              request.field(QStringLiteral("dynamicId")));
            // A dynamic that is gone is still a successful answer: result is true, and status 0
            // with its message tells the client what to show.
            if (!dynamic)
                return DevService::json({{QStringLiteral("result"), true},
                                         {QStringLiteral("status"), 0},
                                         {QStringLiteral("msg"), QStringLiteral("该动态已不存在")}});
            QJsonObject reply = status(service.store(), text(*dynamic, QStringLiteral("module")),
                                       text(*dynamic, QStringLiteral("moduleId")),
                                       request.field(QStringLiteral("allUserId")));
            // The status fields lie next to result here, while getModuleStatus nests them under
            // data.
            reply.insert(QStringLiteral("result"), true);
            return DevService::json(reply);
        });

    service.route(Controller, QStringLiteral("getLawArticlesInfo"),
                  [data, knownUser](const Request &request) {
                      if (!knownUser(request))
                          return DevService::json({{QStringLiteral("result"), false}});
                      return DevService::json(lawArticles(*data));
                  });

    service.route(Controller, QStringLiteral("updateLawArticlesShow"), [&service](const Request &request) {
        QJsonObject *user = userRecord(service, request.field(QStringLiteral("allUserId")));
        const QString value = request.field(QStringLiteral("lawArticles"));
        // Compares the text before converting it, because toInt() turns a missing or malformed
        // value into 0, which would silently switch the articles off.
        if (!user || (value != QLatin1String("0") && value != QLatin1String("1")))
            return DevService::json({{QStringLiteral("result"), false}});
        user->insert(QStringLiteral("lawArticles"), value.toInt());
        return DevService::json({{QStringLiteral("result"), true}});
    });

    service.routePath(QStringLiteral("/vkq/controller/website"),
                      [](const Request &) { return DevService::html(QByteArray(ToolSitePage)); });

    service.route(Controller, QStringLiteral("getModuleStatus"), [&service](const Request &request) {
        const QString userId = request.field(QStringLiteral("allUserId"));
        if (!service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"), userId))
            return DevService::json({{QStringLiteral("result"), false}});
        return DevService::json(
            {{QStringLiteral("result"), true},
             {QStringLiteral("data"), status(service.store(), request.field(QStringLiteral("module")),
                                             request.field(QStringLiteral("moduleId")), userId)}});
    });
}
