#include "MarketHomeRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
namespace marketHomeRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString HomeSitePath = QStringLiteral("/hetong/quorbel/");
// The join status lives with the marketplace's lawyers.
const QString JoinLawyers = QStringLiteral("hetongLawyers");
const QString Units = QStringLiteral("lawyerUnits");
const QString Cases = QStringLiteral("lawyerCases");
const QString Appraisals = QStringLiteral("lawyerAppraisals");
const QString AppraiserHeadPath = QStringLiteral("/devservice/market/heads/");
constexpr int AppraisalsPerPage = 10;

QString homeField(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

QString homeText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toVariant().toString();
}

Reply homeResult(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

QString homeLawyer(const Request &request)
{
    return homeField(request, "bindAllUserId");
}

// Whether the lawyer may move his application from one status to another.
bool applicantMayMove(int from, int to)
{
    if (to == 2)
        return from == 0 || from == 3 || from == 4;
    if (to == 4)
        return from == 2 || from == 3;
    return false;
}

Reply updateLawyerStatus(DevService &service, const Request &request)
{
    const QString lawyer = homeLawyer(request);
    if (lawyer.isEmpty())
        return homeResult(false);
    QJsonObject *record = service.store().find(JoinLawyers, QStringLiteral("bindAllUserId"), lawyer);
    if (!record) {
        service.store()
            .table(JoinLawyers)
            .append(QJsonObject{{QStringLiteral("bindAllUserId"), lawyer},
                                {QStringLiteral("status"), 0},
                                {QStringLiteral("lawyerGrade"), 0},
                                {QStringLiteral("option"), QString()}});
        record = &service.store().table(JoinLawyers).last();
    }
    const int to = homeField(request, "status").toInt();
    if (!applicantMayMove(record->value(QStringLiteral("status")).toInt(), to))
        return homeResult(false);
    record->insert(QStringLiteral("status"), to);
    return homeResult(true);
}

Reply ownEntries(DevService &service, const Request &request, const QString &table)
{
    const QString lawyer = homeLawyer(request);
    QJsonArray list;
    for (const QJsonObject &entry : service.store().table(table)) {
        if (!lawyer.isEmpty() && homeText(entry, "allUSerId") == lawyer)
            list.append(entry);
    }
    return DevService::json({{QStringLiteral("result"), !lawyer.isEmpty()}, {QStringLiteral("data"), list}});
}

Reply addEntry(DevService &service, const Request &request, const QString &table, const QJsonObject &fields,
               const QString &prefix)
{
    const QString lawyer = homeLawyer(request);
    if (lawyer.isEmpty())
        return homeResult(false);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().toVariant().toString().isEmpty())
            return homeResult(false);
    }
    QJsonObject entry = fields;
    entry.insert(QStringLiteral("id"), service.store().nextId(table, QStringLiteral("id"), prefix, 100));
    entry.insert(QStringLiteral("allUSerId"), lawyer);
    service.store().table(table).append(entry);
    return homeResult(true);
}

// The year as a number where it is one, as the seeded cases keep it.
QJsonValue caseYear(const Request &request)
{
    const QString year = homeField(request, "year");
    bool number = false;
    const int value = year.toInt(&number);
    return number ? QJsonValue(value) : QJsonValue(year);
}

Reply deleteEntry(DevService &service, const Request &request, const QString &table)
{
    const QString lawyer = homeLawyer(request);
    const QString id = homeField(request, "id");
    const QJsonObject *entry = service.store().find(table, QStringLiteral("id"), id);
    if (!entry || lawyer.isEmpty() || homeText(*entry, "allUSerId") != lawyer)
        return homeResult(false);
    service.store().removeIf(table,
                             [&id](const QJsonObject &record) { return homeText(record, "id") == id; });
    return homeResult(true);
}

QJsonObject appraisalBean(DevService &service, const QJsonObject &appraisal)
{
    QJsonObject bean = appraisal;
    bean.remove(QStringLiteral("order"));
    bean.remove(QStringLiteral("files"));
    const QString head = homeText(appraisal, "head");
    bean.insert(QStringLiteral("headImageUrl"),
                head.isEmpty() ? QString() : service.baseUrl() + AppraiserHeadPath + head);
    bean.insert(QStringLiteral("scoreStr"),
                QStringLiteral("%1分").arg(appraisal.value(QStringLiteral("score")).toInt()));
    return bean;
}

// noReply 0: all, 1: not answered yet, 2: answered.
Reply lawyerAppraise(DevService &service, const Request &request)
{
    const QString lawyer = homeLawyer(request);
    if (lawyer.isEmpty())
        return homeResult(false);
    const int noReply = homeField(request, "noReply").toInt();
    QJsonArray rows;
    for (const QJsonObject &appraisal : service.store().table(Appraisals)) {
        const bool answered = !homeText(appraisal, "lawyerReply").isEmpty();
        if (homeText(appraisal, "allUserId") != lawyer || (noReply == 1 && answered) ||
            (noReply == 2 && !answered))
            continue;
        rows.append(appraisalBean(service, appraisal));
    }
    const QJsonObject data = Paging::sitePage(request, rows, AppraisalsPerPage);
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), data}});
}

QJsonObject *ownAppraisal(DevService &service, const Request &request, const char *key, const char *field)
{
    QJsonObject *appraisal = service.store().find(Appraisals, QLatin1String(key), homeField(request, field));
    const QString lawyer = homeLawyer(request);
    return appraisal && !lawyer.isEmpty() && homeText(*appraisal, "allUserId") == lawyer ? appraisal
                                                                                         : nullptr;
}

Reply praiseDetailInfo(DevService &service, const Request &request)
{
    const QJsonObject *appraisal = ownAppraisal(service, request, "serviceId", "serviceInfoId");
    if (!appraisal)
        return homeResult(false);
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("praiseBean"), appraisalBean(service, *appraisal)},
                             {QStringLiteral("serviceBean"), appraisal->value(QStringLiteral("order"))},
                             {QStringLiteral("fileList"), appraisal->value(QStringLiteral("files"))}});
}

// One answer per appraisal.
Reply lawyerReplyPraise(DevService &service, const Request &request)
{
    QJsonObject *appraisal = ownAppraisal(service, request, "id", "id");
    const QString answer = homeField(request, "replyContent");
    if (!appraisal || answer.isEmpty() || !homeText(*appraisal, "lawyerReply").isEmpty())
        return homeResult(false);
    appraisal->insert(QStringLiteral("lawyerReply"), answer);
    appraisal->insert(QStringLiteral("laywerReplyTime"),
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    return homeResult(true);
}

void seedHomePages(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/homepage.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in home pages are missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &name : {Units, Cases, Appraisals}) {
        QVector<QJsonObject> &records = service.store().table(name);
        for (const QJsonValue &value : tables.value(name).toArray())
            records.append(value.toObject());
    }
    // The appraised orders' attachments: a line of text each.
    for (const QJsonObject &appraisal : service.store().table(Appraisals)) {
        for (const QJsonValue &value : appraisal.value(QStringLiteral("files")).toArray()) {
            const QJsonObject attachment = value.toObject();
            service.serveFile(
                homeText(attachment, "path"),
                QStringLiteral("Torvale 示例附件：%1\n").arg(homeText(attachment, "name")).toUtf8());
        }
    }
}

} // namespace marketHomeRoutes
} // namespace

void MarketHomeRoutes::install(DevService &service)
{
    using namespace marketHomeRoutes;
    seedHomePages(service);
    DevService *dev = &service;
    const auto site = [dev](const char *path,
                            const std::function<Reply(DevService &, const Request &)> &handler) {
        dev->routePath(HomeSitePath + QLatin1String(path),
                       [dev, handler](const Request &request) { return handler(*dev, request); });
    };
    site("updateLawyerStatus", updateLawyerStatus);
    site("getLawyerAdvisoryUnits", [](DevService &s, const Request &r) { return ownEntries(s, r, Units); });
    site("addLawyerUnit", [](DevService &s, const Request &r) {
        return addEntry(s, r, Units, {{QStringLiteral("content"), homeField(r, "content")}},
                        QStringLiteral("lu"));
    });
    site("delLawyerUnit", [](DevService &s, const Request &r) { return deleteEntry(s, r, Units); });
    site("getLawyerCases", [](DevService &s, const Request &r) { return ownEntries(s, r, Cases); });
    site("addLawyerCase", [](DevService &s, const Request &r) {
        return addEntry(
            s, r, Cases,
            {{QStringLiteral("title"), homeField(r, "title")}, {QStringLiteral("year"), caseYear(r)}},
            QStringLiteral("lc"));
    });
    site("delLawyerCase", [](DevService &s, const Request &r) { return deleteEntry(s, r, Cases); });
    site("lawyerAppraise", lawyerAppraise);
    site("praiseDetailInfo", praiseDetailInfo);
    site("lawyerReplyPraise", lawyerReplyPraise);
}
