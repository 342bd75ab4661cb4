/*
 * Serves user opinions with replies, likes and ratings, takes invitations, and renders two small
 * HTML pages about points. Opinions live in one store table, seeded at the start with times
 * relative to the present; adding, liking and rating write to it, and both list routes read it
 * through feedbackPage and feedbackBean. Answers are built anew for the asking user, so stored
 * records and answered ones differ in shape. Invitations are only checked and logged, and the
 * points pages show fixed figures. The seeding comes before the routes.
 */
#include "FeedbackRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {
namespace feedbackRoutes {

using Request = FakeService::Request;

// The table name is also the key of the opinions in the seed data.
const QString Feedbacks = QStringLiteral("feedbacks");
const QString Handlers = QStringLiteral("feedbackHandlers");
const QString FeedbackFilePath = QStringLiteral("/devservice/feedback/");
const QString PointsPath = QStringLiteral("/vkq/spread/spread/index");
const QString PointsRulePath = QStringLiteral("/vkq/spread/spread/rule");
constexpr int FeedbackPageSize = 6;

// Reads strings only: a number or boolean under the key gives an empty text, so such fields are
// read with toInt() or toBool() instead.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toString();
}

// Records store just the picture's file name, and the full address is made for each answer. No
// picture gives an empty address, not a link to the bare folder.
QString headUrl(DevService &service, const QString &head)
{
    return head.isEmpty() ? QString() : service.baseUrl() + QStringLiteral("/devservice/heads/") + head;
}

// All parts are padded and run from year to second, so comparing two stamps as text compares them
// in time. The sorting in feedbackPage depends on this format.
QString stamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

FakeService::Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Seeded times are minutes before the service started.
void seed(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/feedback.json"));
    // Stops the process when the resource cannot be opened, as the lists would otherwise come up
    // empty without a word.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in feedback data is missing");
    const QJsonObject seedData = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &value : seedData.value(QStringLiteral("handlers")).toArray())
        service.store().table(Handlers).append(value.toObject());
    // Taken once, so that all seeded times are counted from the same moment and keep their
    // distances exactly.
    const QDateTime now = QDateTime::currentDateTime();
    // A record with 90 in "minutesAgo" is stamped one and a half hours before the start; one
    // without the field gets the start time itself. The product is computed in 64 bits, so large
    // values do not overflow an int.
    const auto ago = [&now](const QJsonObject &record) {
        return stamp(now.addSecs(-60 * qint64(record.value(QStringLiteral("minutesAgo")).toInt())));
    };
    for (const QJsonValue &value : seedData.value(Feedbacks).toArray()) {
        // JSON values are copies here, so each changed reply goes into a new array and the array
        // back into the opinion; otherwise the stamps would be lost.
        QJsonObject feedback = value.toObject();
        feedback.insert(QStringLiteral("created"), ago(feedback));
        QJsonArray replies;
        for (const QJsonValue &reply : feedback.value(QStringLiteral("replies")).toArray()) {
            QJsonObject step = reply.toObject();
            step.insert(QStringLiteral("replydate"), ago(step));
            replies.append(step);
        }
        feedback.insert(QStringLiteral("replies"), replies);
        QJsonObject praise = feedback.value(QStringLiteral("praise")).toObject();
        // An opinion without a rating must stay without one: a stamp alone would make the object
        // non-empty, and non-empty is what counts as rated elsewhere.
        if (!praise.isEmpty()) {
            praise.insert(QStringLiteral("created"), ago(praise));
            feedback.insert(QStringLiteral("praise"), praise);
        }
        service.store().table(Feedbacks).append(feedback);
    }
}

// One opinion as the lists show it to the user who asks.
QJsonObject feedbackBean(DevService &service, const QJsonObject &feedback, const QString &viewer)
{
    // "lauds" holds the ids of the users who liked the opinion. The answer does not pass it on but
    // gives their number and whether the viewer is among them.
    const QJsonArray lauds = feedback.value(QStringLiteral("lauds")).toArray();
    QJsonArray replies;
    for (const QJsonValue &value : feedback.value(QStringLiteral("replies")).toArray()) {
        const QJsonObject step = value.toObject();
        replies.append(
            QJsonObject{{QStringLiteral("content"), text(step, QStringLiteral("content"))},
                        {QStringLiteral("replydate"), text(step, QStringLiteral("replydate"))},
                        {QStringLiteral("status"), step.value(QStringLiteral("status")).toInt()},
                        {QStringLiteral("workHours"), step.value(QStringLiteral("workHours")).toInt()},
                        {QStringLiteral("workMinute"), step.value(QStringLiteral("workMinute")).toInt()}});
    }
    QJsonObject worker;
    // The stored "handler" is a yes or no, not an id: each handled opinion shows the first person
    // of the handler table. Otherwise "worker" stays an empty object, and the id in the rating
    // below becomes empty too.
    const QVector<QJsonObject> &handlers = service.store().table(Handlers);
    if (feedback.value(QStringLiteral("handler")).toBool() && !handlers.isEmpty()) {
        const QJsonObject &handler = handlers.first();
        worker = {{QStringLiteral("workPersonnelId"), text(handler, QStringLiteral("workPersonnelId"))},
                  {QStringLiteral("name"), text(handler, QStringLiteral("name"))},
                  {QStringLiteral("memberAccount"), text(handler, QStringLiteral("memberAccount"))},
                  {QStringLiteral("headUrl"), headUrl(service, text(handler, QStringLiteral("head")))}};
    }
    const QJsonObject praise = feedback.value(QStringLiteral("praise")).toObject();
    QJsonObject praiseBean;
    // Whose rating it is needs no field of its own in the store: only the author can rate, so the
    // author's id is filled in.
    if (!praise.isEmpty())
        praiseBean = {{QStringLiteral("score"), praise.value(QStringLiteral("score")).toInt()},
                      {QStringLiteral("praiseContent"), text(praise, QStringLiteral("praiseContent"))},
                      {QStringLiteral("created"), text(praise, QStringLiteral("created"))},
                      {QStringLiteral("allUserId"), text(feedback, QStringLiteral("allUserId"))},
                      {QStringLiteral("userFeedBackId"), text(feedback, QStringLiteral("id"))},
                      {QStringLiteral("workPersonnelId"), text(worker, QStringLiteral("workPersonnelId"))}};
    // The fields are picked one by one, so seed helpers such as "minutesAgo" do not reach the
    // client. The first 16 characters of "created" keep the minutes and drop the seconds. "praise"
    // is a 0 or 1 here, while the rating itself is in "praiseBean".
    return {{QStringLiteral("id"), text(feedback, QStringLiteral("id"))},
            {QStringLiteral("allUserId"), text(feedback, QStringLiteral("allUserId"))},
            {QStringLiteral("realname"), text(feedback, QStringLiteral("realname"))},
            {QStringLiteral("allOfficeName"), text(feedback, QStringLiteral("allOfficeName"))},
            {QStringLiteral("headUrl"), headUrl(service, text(feedback, QStringLiteral("head")))},
            {QStringLiteral("type"), text(feedback, QStringLiteral("type"))},
            {QStringLiteral("content"), text(feedback, QStringLiteral("content"))},
            {QStringLiteral("created"), text(feedback, QStringLiteral("created")).left(16)},
            {QStringLiteral("fileList"), feedback.value(QStringLiteral("fileList")).toArray()},
            {QStringLiteral("finish"), feedback.value(QStringLiteral("finish")).toBool()},
            {QStringLiteral("workHours"), feedback.value(QStringLiteral("workHours")).toInt()},
            {QStringLiteral("workMinute"), feedback.value(QStringLiteral("workMinute")).toInt()},
            {QStringLiteral("laud"), lauds.contains(viewer) ? 1 : 0},
            {QStringLiteral("laudNum"), lauds.size()},
            {QStringLiteral("praise"), praise.isEmpty() ? 0 : 1},
            {QStringLiteral("praiseBean"), praiseBean},
            {QStringLiteral("replyList"), replies},
            {QStringLiteral("replynum"), replies.size()},
            {QStringLiteral("workPersonnelBean"), worker}};
}

// Serves both lists; "ownOnly" narrows them to the viewer's own opinions. An unknown viewer gets
// an empty list with "result" still true, not an error.
QJsonObject feedbackPage(DevService &service, const Request &request, bool ownOnly)
{
    const QString viewer = request.field(QStringLiteral("allUserId"));
    QVector<QJsonObject> found;
    if (service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"), viewer)) {
        for (const QJsonObject &feedback : service.store().table(Feedbacks)) {
            if (!ownOnly || text(feedback, QStringLiteral("allUserId")) == viewer)
                found.append(feedback);
        }
    }
    // Newest first, by comparing the stamps as text. Opinions of the same second keep their table
    // order, so they do not change places between pages.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("created")) > text(b, QStringLiteral("created"));
    });
    // The page is worked out from the filtered count, so the filter must come before it. The
    // number answered is the one Paging settled on, not the raw request field.
    const Paging::Page page = Paging::requested(request, found.size(), FeedbackPageSize);
    const QJsonArray list = Paging::rowsOf(found, page, [&service, &viewer](const QJsonObject &feedback) {
        return feedbackBean(service, feedback, viewer);
    });
    return {{QStringLiteral("result"), true},
            {QStringLiteral("pageNum"), page.number},
            {QStringLiteral("totalPage"), page.totalPages},
            {QStringLiteral("list"), list}};
}

// Checks author, text and type before anything is stored or served, so a refused request leaves no
// trace.
FakeService::Reply addFeedback(DevService &service, const Request &request)
{
    const QString author = request.field(QStringLiteral("allUserId"));
    const QJsonObject *user =
        service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"), author);
    const QString type = request.field(QStringLiteral("type"));
    const QString content = request.field(QStringLiteral("content"));
    // The type is one or more digits from 1 to 6 parted by commas: "2" and "2,5" pass, while "7",
    // "2," and an empty text are refused.
    if (!user || content.isEmpty() ||
        !QRegularExpression(QStringLiteral("^[1-6](,[1-6])*$")).match(type).hasMatch())
        return result(false);
    const QString id = service.store().nextId(Feedbacks, QStringLiteral("id"), QStringLiteral("fb"), 3001);
    QJsonArray files;
    // Counts accepted files only. For opinion "x" the files become "x-1", "x-2" and so on without
    // gaps, even when other parts lie between them.
    int fileNumber = 1;
    for (const FakeService::Part &part : request.parts) {
        // Ordinary form fields arrive as parts as well; just the parts named "uploaded_file" that
        // carry a file name are attachments.
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
            continue;
        const QString fileId = QStringLiteral("%1-%2").arg(id).arg(fileNumber++);
        // Keeps what follows the last slash, in case the client sent a path: "a/b.PDF" gives the
        // name "b.PDF" and the format "pdf". A name without a dot becomes its own format.
        const QString name = part.fileName.section(QLatin1Char('/'), -1);
        service.serveFile(FeedbackFilePath + fileId, part.data);
        // The address is stored in full, base included, since the bean hands "fileList" on as it
        // is. The size is stored as text.
        files.append(QJsonObject{{QStringLiteral("allFileId"), fileId},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("format"), name.section(QLatin1Char('.'), -1).toLower()},
                                 {QStringLiteral("size"), QString::number(part.data.size())},
                                 {QStringLiteral("url"), service.baseUrl() + FeedbackFilePath + fileId}});
    }
    // Name and picture are copied from the user, so a later change of the profile does not alter
    // old opinions. It starts unfinished, without a handler and without a "praise" key, which
    // feedbackPraise reads as not yet rated.
    service.store().table(Feedbacks).append(
        {{QStringLiteral("id"), id},
         {QStringLiteral("allUserId"), author},
         {QStringLiteral("realname"), text(*user, QStringLiteral("realname"))},
         {QStringLiteral("head"), text(*user, QStringLiteral("head"))},
         {QStringLiteral("type"), type},
         {QStringLiteral("content"), content},
         {QStringLiteral("created"), stamp(QDateTime::currentDateTime())},
         {QStringLiteral("fileList"), files},
         {QStringLiteral("finish"), false},
         {QStringLiteral("handler"), false},
         {QStringLiteral("lauds"), QJsonArray()}});
    return result(true);
}

// The service is captured by reference in these routes, so it must live at least as long as they
// do.
void installFeedback(DevService &service)
{
    const QString controller = QStringLiteral("userFeedbackController");
    service.route(controller, QStringLiteral("allFeedbackList"), [&service](const Request &request) {
        return DevService::json(feedbackPage(service, request, false));
    });
    service.route(controller, QStringLiteral("myFeedbackList"), [&service](const Request &request) {
        return DevService::json(feedbackPage(service, request, true));
    });
    service.route(controller, QStringLiteral("addFeedback"),
                  [&service](const Request &request) { return addFeedback(service, request); });
    service.route(controller, QStringLiteral("feedbackLaud"), [&service](const Request &request) {
        const QString viewer = request.field(QStringLiteral("allUserId"));
        QJsonObject *feedback = service.store().find(Feedbacks, QStringLiteral("id"),
                                                     request.field(QStringLiteral("feedbackId")));
        if (!feedback || viewer.isEmpty())
            return result(false);
        // The array is a copy and has to be inserted again to take effect. The viewer is added
        // only when absent, so liking twice still counts once and also answers true; there is no
        // way back to not liked.
        QJsonArray lauds = feedback->value(QStringLiteral("lauds")).toArray();
        if (!lauds.contains(viewer))
            lauds.append(viewer);
        feedback->insert(QStringLiteral("lauds"), lauds);
        return result(true);
    });
    service.route(controller, QStringLiteral("feedbackPraise"), [&service](const Request &request) {
        QJsonObject *feedback = service.store().find(Feedbacks, QStringLiteral("id"),
                                                     request.field(QStringLiteral("feedbackId")));
        // The separate flag is needed because toInt() gives 0 for unreadable text, and 0 is a
        // valid score.
        bool scoreOk = false;
        const int score = request.field(QStringLiteral("score")).toInt(&scoreOk);
        // Only the author rates, once, what has been processed.
        if (!feedback || !scoreOk || score < 0 || score > 5 ||
            text(*feedback, QStringLiteral("allUserId")) != request.field(QStringLiteral("allUserId")) ||
            !feedback->value(QStringLiteral("finish")).toBool() ||
            !feedback->value(QStringLiteral("praise")).toObject().isEmpty())
            return result(false);
        // The stored object is never empty, since it has its keys even when the comment is blank.
        // That is what makes the test above refuse a second rating.
        feedback->insert(
            QStringLiteral("praise"),
            QJsonObject{{QStringLiteral("score"), score},
                        {QStringLiteral("praiseContent"), request.field(QStringLiteral("praiseContent"))},
                        {QStringLiteral("created"), stamp(QDateTime::currentDateTime())}});
        return result(true);
    });
}

// Invitations: every address must be well formed; each one goes to the log.
FakeService::Reply invite(const Request &request, const QString &listField, const QRegularExpression &pattern)
{
    // Text that is not a JSON array turns into an empty array, so unreadable and empty lists are
    // refused alike.
    const QJsonArray addresses = QJsonDocument::fromJson(request.field(listField).toUtf8()).array();
    if (addresses.isEmpty())
        return result(false);
    // Checking and logging are separate passes: with one bad address among five, none of the five
    // is logged. An element that is no string reads as empty and fails both patterns.
    for (const QJsonValue &address : addresses) {
        if (!pattern.match(address.toString()).hasMatch())
            return result(false);
    }
    for (const QJsonValue &address : addresses)
        DevService::log(QStringLiteral("invitation sent to %1").arg(address.toString()));
    return result(true);
}

// Renders the points page or, with "rules" set, the rules page; each links to the other. An
// unknown user still gets a page, as a visitor with 0 points.
QByteArray pointsPage(DevService &service, const Request &request, bool rules)
{
    const QString userId = request.field(QStringLiteral("userId"));
    const QJsonObject *user =
        service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"), userId);
    // Escaped because the name goes straight into the HTML.
    const QString name =
        user ? text(*user, QStringLiteral("realname")).toHtmlEscaped() : QStringLiteral("访客");
    // Both links carry the user id along, so that the other page can find the same user. It is
    // encoded so that characters such as "&" do not cut the query short.
    const QString query = QStringLiteral("?userId=") + QString::fromUtf8(QUrl::toPercentEncoding(userId));
    QString body;
    if (rules) {
        body = QStringLiteral("<h2>积分规则</h2><ul><li>邀请同事注册：+200</li><li>每日登录：+5</li>"
                              "<li>提交意见被采纳：+50</li></ul><p><a href=\"%1\">返回我的积分</a></p>")
                   .arg(PointsPath + query);
    } else {
        const int points = user ? 1280 : 0;
        // The link is filled in last, since percent escapes in it could be taken for place markers
        // by a later arg().
        body = QStringLiteral("<h2>%1的积分</h2><div class=\"total\">%2</div><p>可用积分</p>"
                              "<table><tr><td>邀请李思涵注册</td><td>+200</td></tr>"
                              "<tr><td>连续登录 30 天</td><td>+150</td></tr>"
                              "<tr><td>意见被采纳</td><td>+50</td></tr></table>"
                              "<p><a id=\"rules\" href=\"%3\">积分规则</a></p>")
                   .arg(name)
                   .arg(points)
                   .arg(PointsRulePath + query);
    }
    // Wraps either body in the same frame. The percent sign in "width:100%" has no digit after it,
    // so arg() leaves it alone and replaces just the marker in the body. The bytes are UTF-8, as
    // the meta tag declares.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>积分</title><style>"
               "body{font-family:'WenQuanYi Micro Hei',sans-serif;margin:0;padding:48px 24px;"
               "background:#fff8ec;color:#333}h2{color:#b98f40}.total{font-size:48px;color:#feb621}"
               "table{width:100%;border-collapse:collapse}td{padding:8px 0;border-bottom:1px solid #eee}"
               "a{color:#3d7eff}</style></head><body>%1</body></html>")
        .arg(body)
        .toUtf8();
}

} // namespace feedbackRoutes
} // namespace

void FeedbackRoutes::install(DevService &service)
{
    using namespace feedbackRoutes;
    // Comes before the routes, so that the first request already finds handlers and opinions.
    seed(service);
    installFeedback(service);
    service.route(
        QStringLiteral("allUserController"), QStringLiteral("inviteSendEmail"), [](const Request &request) {
            // Before the at sign, runs of letters and digits may be joined by single dots or
            // underscores, so "a.b" fits and "a..b" does not. After it come one or more dotted
            // labels and an ending of 2 to 6 letters.
            return invite(request, QStringLiteral("mails"),
                          QRegularExpression(QStringLiteral(
                              R"(^[A-Za-z0-9]+([_\.][A-Za-z0-9]+)*@([A-Za-z0-9\-]+\.)+[A-Za-z]{2,6}$)")));
        });
    service.route(QStringLiteral("allUserController"), QStringLiteral("inviteSendPhone"),
                  [](const Request &request) {
                      // Eleven digits: a 1, then one from 3 to 9, then nine more. A number
                      // starting with 12 fails at its second digit, as does one with spaces or a
                      // country prefix.
                      return invite(request, QStringLiteral("phones"),
                                    QRegularExpression(QStringLiteral(R"(^1[3-9]\d{9}$)")));
                  });
    // The two pages are registered by path, not by controller and action, as they are plain web
    // pages that link to each other by these same paths.
    service.routePath(PointsPath, [&service](const Request &request) {
        return DevService::html(pointsPage(service, request, false));
    });
    service.routePath(PointsRulePath, [&service](const Request &request) {
        return DevService::html(pointsPage(service, request, true));
    });
}
