/*
 * Runs the service flow of contract orders: the ordered stage links of a case, the files uploaded
 * to them, and the results handed in once they are done. Each request is checked against the order
 * that holds the case before anything is returned or changed. Links must be finished in order, and
 * a result can be submitted only when all links of the case are finished; it can then be revoked
 * until it is judged. Files are stored with a path alone, and their full address is added as they
 * are sent. Seeding must come before the routes are used, and startFlow() gives a new order a flow
 * by copying that of another order of the same kind.
 */
#include "OrderFlowRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "WorkRecordRoutes.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
namespace orderFlowRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

const QString FlowController = QStringLiteral("lawCaseServiceController");
const QString ResultController = QStringLiteral("lawCaseServiceResultController");
// These names serve both as store tables and as keys of the seed file, so the two must stay the
// same.
const QString Links = QStringLiteral("orderFlowLinks");
const QString Results = QStringLiteral("orderFlowResults");
const QString Received = QStringLiteral("orderFlowReceived");
const QString Orders = QStringLiteral("serviceOrders");
const QString Records = QStringLiteral("caseRecords");
// Uploaded files are stored under this path followed by their id.
const QString FilePath = QStringLiteral("/devservice/orderflow/files/");

// Result states: being edited (or revoked), submitted, accepted, rejected.
constexpr int ResultEditing = -1;
// Also what toInt() gives for a missing status, so a record without one reads as submitted.
constexpr int ResultSubmitted = 0;
constexpr int ResultAccepted = 1;

QString field(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// Numbers and strings both come back as text, and a missing key as an empty text, so ids can be
// compared without regard to their JSON type.
QString text(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toVariant().toString();
}

// Leaves msg out of the reply altogether when there is none.
Reply result(bool ok, const QString &msg = QString())
{
    QJsonObject reply{{QStringLiteral("result"), ok}};
    if (!msg.isEmpty())
        reply.insert(QStringLiteral("msg"), msg);
    return DevService::json(reply);
}

Reply data(const QJsonValue &value)
{
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), value}});
}

// Local time to the minute, the form in which statusTime and updated are kept.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Empty when the person is unknown, so an upload is still recorded, only without a name.
QString realnameOf(DevService &service, const QString &allUserId)
{
    const QJsonObject *person = AccountRoutes::findPerson(service, allUserId);
    return person ? text(*person, "realname") : QString();
}

// The case is the user's when he holds the contract order it belongs to.
bool holdsCase(DevService &service, const Request &request, const QString &lawCaseId)
{
    // The request carries the user's own allUserId, but orders are held under his bindAllUserId. A
    // user "u1" bound to "b7" therefore holds the case whose order has allUserId "b7".
    const QJsonObject *user = service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"),
                                                   field(request, "allUserId"));
    // An empty case id is refused before the lookup, so it cannot pick out an order that has no
    // case yet.
    if (!user || lawCaseId.isEmpty())
        return false;
    const QString lawyer = text(*user, "bindAllUserId");
    const QJsonObject *order = service.store().find(Orders, QStringLiteral("lawCaseId"), lawCaseId);
    // The lawyer id must not be empty either: a user without one would otherwise match an order
    // without a holder.
    return order && !lawyer.isEmpty() && text(*order, "allUserId") == lawyer;
}

// Points into the store's table, so changes made through it are kept; null when there is no such
// link.
QJsonObject *findLink(DevService &service, const QString &stageLinkId)
{
    return service.store().find(Links, QStringLiteral("stageLinkId"), stageLinkId);
}

// Returns null both for an unknown link and for one in a case the user does not hold, so callers
// need a single check and the client cannot tell the two apart.
QJsonObject *ownLink(DevService &service, const Request &request)
{
    QJsonObject *link = findLink(service, field(request, "stageLinkId"));
    return link && holdsCase(service, request, text(*link, "lawCaseId")) ? link : nullptr;
}

// Returns copies in working order. They are for reading only; a change to a stored link has to go
// through findLink() or the table itself.
QVector<QJsonObject> linksOfCase(DevService &service, const QString &lawCaseId)
{
    QVector<QJsonObject> links;
    for (const QJsonObject &link : service.store().table(Links)) {
        if (text(link, "lawCaseId") == lawCaseId)
            links.append(link);
    }
    // Links with equal sort values keep their table order.
    std::stable_sort(links.begin(), links.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("sort")).toInt() < b.value(QStringLiteral("sort")).toInt();
    });
    return links;
}

// Any status other than 0 counts as finished; a missing one reads as 0 and so as open.
bool isFinished(const QJsonObject &link)
{
    return link.value(QStringLiteral("status")).toInt() != 0;
}

// A stored file as the client reads it: its address is the service's own.
QJsonObject servedFile(DevService &service, QJsonObject file)
{
    // The file is taken by value, so the address goes only into the reply and the stored record
    // keeps the bare path.
    file.insert(QStringLiteral("url"), service.baseUrl() + text(file, "path"));
    return file;
}

QJsonArray servedFiles(DevService &service, const QJsonArray &files)
{
    QJsonArray list;
    for (const QJsonValue &value : files)
        list.append(servedFile(service, value.toObject()));
    return list;
}

// Uploaded parts, stored and served under a fresh id each.
QJsonArray storeParts(DevService &service, const Request &request, const QString &prefix)
{
    QJsonArray files;
    const QString who = realnameOf(service, field(request, "allUserId"));
    for (const FakeService::Part &part : request.parts) {
        // Parts without a file name are ordinary form fields, not files.
        if (part.fileName.isEmpty())
            continue;
        // The time separates one upload from the next, and the running number separates the files
        // within one request, for example "pf1700000000000-0" and "pf1700000000000-1". The number
        // counts stored files, so skipped parts leave no gap.
        const QString id =
            QStringLiteral("%1%2-%3").arg(prefix).arg(QDateTime::currentMSecsSinceEpoch()).arg(files.size());
        const QString path = FilePath + id;
        service.serveFile(path, part.data);
        // deleteProcessFile() finds a file by its allFileId, not by its id. The format is what
        // follows the last dot; a name without a dot gives the whole name.
        files.append(QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("allFileId"), QStringLiteral("af-") + id},
                                 {QStringLiteral("name"), part.fileName},
                                 {QStringLiteral("format"), part.fileName.section(QLatin1Char('.'), -1)},
                                 {QStringLiteral("isFile"), QStringLiteral("Y")},
                                 {QStringLiteral("size"), int(part.data.size())},
                                 {QStringLiteral("updated"), now()},
                                 {QStringLiteral("updateUserName"), who},
                                 {QStringLiteral("path"), path}});
    }
    return files;
}

// Copies a fixed choice of fields, so members, files, templates and manuals stay out of the flow
// list; details() adds them separately. A key the link lacks is simply absent from the bean,
// because inserting an undefined value adds nothing.
QJsonObject linkBean(const QJsonObject &link)
{
    QJsonObject bean;
    for (const char *key :
         {"allUserId", "content", "file", "hours", "lawCaseId", "minutes", "name", "overtime", "share",
          "sort", "stageId", "stageLinkId", "status", "statusTime", "uploadFile", "workRecord"})
        bean.insert(QLatin1String(key), link.value(QLatin1String(key)));
    return bean;
}

QJsonArray members(DevService &service, const QJsonObject &link)
{
    QJsonArray list;
    for (const QJsonValue &id : link.value(QStringLiteral("members")).toArray()) {
        const QJsonObject *person = AccountRoutes::findPerson(service, id.toString());
        // An id with no person behind it is left out, so the list may be shorter than the stored
        // members.
        if (!person)
            continue;
        list.append(QJsonObject{{QStringLiteral("allUserId"), id.toString()},
                                {QStringLiteral("realname"), text(*person, "realname")},
                                {QStringLiteral("headUrl"), AccountRoutes::headUrl(service, *person)},
                                {QStringLiteral("memberAccount"), text(*person, "memberAccount")}});
    }
    return list;
}

QJsonArray manuals(DevService &service, const QJsonObject &link)
{
    QJsonArray list;
    for (const QJsonValue &value : link.value(QStringLiteral("manuals")).toArray()) {
        QJsonObject manual = value.toObject();
        // Ties the manual to the link it is sent with. Only the copy is changed, so a manual
        // copied along with a flow reports its new link.
        manual.insert(QStringLiteral("relevanceId"), text(link, "stageLinkId"));
        manual.insert(QStringLiteral("fileList"),
                      servedFiles(service, manual.value(QStringLiteral("fileList")).toArray()));
        list.append(manual);
    }
    return list;
}

// Replies with an empty list, not a failure, when the case is the user's but has no flow.
Reply flow(DevService &service, const Request &request)
{
    const QString lawCaseId = field(request, "lawCaseId");
    if (!holdsCase(service, request, lawCaseId))
        return result(false);
    QJsonArray list;
    for (const QJsonObject &link : linksOfCase(service, lawCaseId))
        list.append(linkBean(link));
    return data(list);
}

Reply details(DevService &service, const Request &request)
{
    const QJsonObject *link = ownLink(service, request);
    if (!link)
        return result(false);
    // The bean holds only the link's plain fields; the lists sit beside it, with their file
    // addresses filled in.
    return DevService::json(
        {{QStringLiteral("result"), true},
         {QStringLiteral("stageLinkBean"), linkBean(*link)},
         {QStringLiteral("memberList"), members(service, *link)},
         {QStringLiteral("fileList"), servedFiles(service, link->value(QStringLiteral("files")).toArray())},
         {QStringLiteral("templateFileList"),
          servedFiles(service, link->value(QStringLiteral("templates")).toArray())},
         {QStringLiteral("lawCaseFlowManualList"), manuals(service, *link)},
         {QStringLiteral("lawCaseRecordList"),
          WorkRecordRoutes::recordsOfStageLink(service, text(*link, "stageLinkId"))}});
}

// Stage links are finished one after the other, and never reopened.
Reply finishLink(DevService &service, const Request &request)
{
    QJsonObject *link = ownLink(service, request);
    if (!link)
        return result(false, QStringLiteral("没有权限"));
    // Only "1" is accepted, so there is no request that sets a link back to open, and a finished
    // link keeps its first statusTime.
    if (field(request, "status") != QLatin1String("1") || isFinished(*link))
        return result(false, QStringLiteral("已经完成了不允许更改"));
    // Every link with a lower sort must be finished first: with 1 finished and 2 open, link 3 is
    // refused while link 2 may be closed. Links that share a sort value do not hold each other up.
    const int sort = link->value(QStringLiteral("sort")).toInt();
    for (const QJsonObject &other : linksOfCase(service, text(*link, "lawCaseId"))) {
        if (other.value(QStringLiteral("sort")).toInt() < sort && !isFinished(other))
            return result(false, QStringLiteral("请按顺序完成"));
    }
    link->insert(QStringLiteral("status"), 1);
    link->insert(QStringLiteral("statusTime"), now());
    return result(true, QStringLiteral("修改成功"));
}

Reply uploadProcessFiles(DevService &service, const Request &request)
{
    QJsonObject *link = ownLink(service, request);
    // Files are taken only while the link is open and only if its file flag is set. This is tested
    // before storeParts(), so a refused request leaves no served files behind.
    if (!link || isFinished(*link) || !link->value(QStringLiteral("file")).toBool())
        return result(false);
    const QJsonArray added = storeParts(service, request, QStringLiteral("pf"));
    if (added.isEmpty())
        return result(false);
    // The array is a copy, so the extended one has to be written back to the link below.
    QJsonArray files = link->value(QStringLiteral("files")).toArray();
    for (const QJsonValue &file : added)
        files.append(file);
    link->insert(QStringLiteral("files"), files);
    return result(true);
}

Reply deleteProcessFile(DevService &service, const Request &request)
{
    const QString fileId = field(request, "fileId");
    // The request names only the file, so all links are searched and the rights are checked on the
    // link where it is found.
    for (QJsonObject &link : service.store().table(Links)) {
        QJsonArray files = link.value(QStringLiteral("files")).toArray();
        for (int i = 0; i < files.size(); ++i) {
            if (text(files.at(i).toObject(), "allFileId") != fileId)
                continue;
            // Files of a finished link are fixed, just as none can be added to it.
            if (isFinished(link) || !holdsCase(service, request, text(link, "lawCaseId")))
                return result(false);
            // The loop ends right after the removal, so the shifted indexes do no harm.
            files.removeAt(i);
            link.insert(QStringLiteral("files"), files);
            return result(true);
        }
    }
    return result(false);
}

Reply templates(DevService &service, const Request &request)
{
    const QJsonObject *link = ownLink(service, request);
    if (!link)
        return result(false);
    return data(servedFiles(service, link->value(QStringLiteral("templates")).toArray()));
}

Reply received(DevService &service, const Request &request)
{
    const QString lawCaseId = field(request, "lawCaseId");
    if (!holdsCase(service, request, lawCaseId))
        return result(false);
    const QJsonObject *entry = service.store().find(Received, QStringLiteral("lawCaseId"), lawCaseId);
    // A case for which nothing was received gets an empty list and result true.
    return data(entry ? servedFiles(service, entry->value(QStringLiteral("files")).toArray()) : QJsonArray());
}

QString statusName(int status)
{
    switch (status) {
    case ResultEditing:
        return QStringLiteral("待提交");
    case ResultSubmitted:
        return QStringLiteral("待验收");
    case ResultAccepted:
        return QStringLiteral("验收通过");
    // Rejected has no constant of its own; every value other than the three above is shown as
    // rejected.
    default:
        return QStringLiteral("验收不通过");
    }
}

// Works on its own copy, so the status name and the addresses never get into the store.
QJsonObject resultFor(DevService &service, QJsonObject record)
{
    record.insert(QStringLiteral("statusName"), statusName(record.value(QStringLiteral("status")).toInt()));
    record.insert(QStringLiteral("docList"),
                  servedFiles(service, record.value(QStringLiteral("docList")).toArray()));
    return record;
}

// The case's results, newest first.
QVector<QJsonObject *> resultsOfCase(DevService &service, const QString &lawCaseId)
{
    QVector<QJsonObject *> list;
    QVector<QJsonObject> &table = service.store().table(Results);
    // New results are appended, so walking backwards gives the newest first; the updated time is
    // not looked at. The pointers lead into the table and hold only until something is appended to
    // it.
    for (int i = table.size() - 1; i >= 0; --i) {
        if (text(table[i], "lawCaseId") == lawCaseId)
            list.append(&table[i]);
    }
    return list;
}

Reply resultInfo(DevService &service, const Request &request)
{
    const QString lawCaseId = field(request, "lawCaseId");
    if (!holdsCase(service, request, lawCaseId))
        return result(false);
    const QVector<QJsonObject *> results = resultsOfCase(service, lawCaseId);
    // Only the latest result counts as the current one; resultList() returns the earlier ones too.
    if (!results.isEmpty())
        return data(resultFor(service, *results.first()));
    // Nothing submitted yet: the result is being edited.
    return data(resultFor(service, QJsonObject{{QStringLiteral("lawCaseId"), lawCaseId},
                                               {QStringLiteral("status"), ResultEditing},
                                               {QStringLiteral("docList"), QJsonArray()}}));
}

Reply resultList(DevService &service, const Request &request)
{
    const QString lawCaseId = field(request, "lawCaseId");
    if (!holdsCase(service, request, lawCaseId))
        return result(false);
    // Stays empty when nothing was submitted, whereas resultInfo() makes up an editing record for
    // that case.
    QJsonArray list;
    for (const QJsonObject *record : resultsOfCase(service, lawCaseId))
        list.append(resultFor(service, *record));
    return data(list);
}

// The lawyer may only take back a submission the client has not judged.
Reply revokeResult(DevService &service, const Request &request)
{
    QJsonObject *record =
        service.store().find(Results, QStringLiteral("resultId"), field(request, "resultId"));
    // The request must ask for the editing state explicitly: a missing or malformed status
    // converts to 0, not -1, and is refused. The stored result must still be waiting, so an
    // accepted or rejected one stays as judged.
    if (!record || !holdsCase(service, request, text(*record, "lawCaseId")) ||
        field(request, "status").toInt() != ResultEditing ||
        record->value(QStringLiteral("status")).toInt() != ResultSubmitted)
        return result(false);
    // The record keeps its id and files, and submitResult() later reuses it.
    record->insert(QStringLiteral("status"), ResultEditing);
    record->insert(QStringLiteral("updated"), now());
    return result(true);
}

// Submits the uploaded files, or without any the latest result's files again.
Reply submitResult(DevService &service, const Request &request)
{
    const QString lawCaseId = field(request, "lawCaseId");
    if (!holdsCase(service, request, lawCaseId))
        return result(false);
    // One open link is enough to refuse the result.
    for (const QJsonObject &link : linksOfCase(service, lawCaseId)) {
        if (!isFinished(link))
            return result(false);
    }
    const QVector<QJsonObject *> results = resultsOfCase(service, lawCaseId);
    QJsonObject *latest = results.isEmpty() ? nullptr : results.first();
    // With no result yet the state is editing, the same answer resultInfo() gives.
    const int status = latest ? latest->value(QStringLiteral("status")).toInt() : ResultEditing;
    // A waiting or accepted result blocks another one. What gets past here is a first submission,
    // a revoked result or a rejected one.
    if (status == ResultSubmitted || status == ResultAccepted)
        return result(false);
    // Runs after all the state checks, so a request refused by them stores no files.
    QJsonArray files = storeParts(service, request, QStringLiteral("rf"));
    // Sending nothing new repeats the documents of the latest result, which lets a lawyer revoke
    // and submit again without uploading. A first submission has nothing to fall back on and is
    // refused below.
    if (files.isEmpty() && latest)
        files = latest->value(QStringLiteral("docList")).toArray();
    if (files.isEmpty())
        return result(false);
    // A revoked result is filled in again in place. A rejected one is left as it is and a new
    // record follows it, so the list still shows the rejection and its opinion.
    if (latest && status == ResultEditing) {
        latest->insert(QStringLiteral("docList"), files);
        latest->insert(QStringLiteral("status"), ResultSubmitted);
        latest->insert(QStringLiteral("updated"), now());
        return result(true);
    }
    // Appending may move the table's elements, so latest and the other pointers must not be used
    // after this.
    service.store().table(Results).append(
        QJsonObject{{QStringLiteral("resultId"),
                     service.store().nextId(Results, QStringLiteral("resultId"), QStringLiteral("rs"), 9101)},
                    {QStringLiteral("lawCaseId"), lawCaseId},
                    {QStringLiteral("status"), ResultSubmitted},
                    {QStringLiteral("opinion"), QString()},
                    {QStringLiteral("updated"), now()},
                    {QStringLiteral("docList"), files}});
    return result(true);
}

// The seed only describes its files, so their content is made here: a .docx gets the bytes of the
// empty Word document, which an editor can open, and anything else one line of text with its name.
void serveSeedFiles(DevService &service, const QJsonArray &files, const QByteArray &wordFile)
{
    for (const QJsonValue &value : files) {
        const QJsonObject file = value.toObject();
        const QString name = text(file, "name");
        const QByteArray content = name.endsWith(QLatin1String(".docx"))
                                       ? wordFile
                                       : QStringLiteral("Torvale 示例文件：%1\n").arg(name).toUtf8();
        service.serveFile(text(file, "path"), content);
    }
}

void seed(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/orderflow.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in order flows are missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    QFile word(QStringLiteral(":/devservice/office/empty.docx"));
    // Unlike the flows, the Word template may be missing; the .docx files are then served empty
    // and the service still starts.
    const QByteArray wordFile = word.open(QIODevice::ReadOnly) ? word.readAll() : QByteArray();
    // Appends to whatever the tables already hold, which matters for the case records, as they are
    // not this controller's alone.
    for (const QString &name : {Links, Results, Received, Records}) {
        QVector<QJsonObject> &records = service.store().table(name);
        for (const QJsonValue &value : tables.value(name).toArray())
            records.append(value.toObject());
    }
    // Goes over the tables after loading, because every path a record names must be served before
    // a client follows its address.
    for (const QJsonObject &link : service.store().table(Links)) {
        serveSeedFiles(service, link.value(QStringLiteral("files")).toArray(), wordFile);
        serveSeedFiles(service, link.value(QStringLiteral("templates")).toArray(), wordFile);
        for (const QJsonValue &manual : link.value(QStringLiteral("manuals")).toArray())
            serveSeedFiles(service, manual.toObject().value(QStringLiteral("fileList")).toArray(), wordFile);
    }
    for (const QJsonObject &record : service.store().table(Results))
        serveSeedFiles(service, record.value(QStringLiteral("docList")).toArray(), wordFile);
    for (const QJsonObject &entry : service.store().table(Received))
        serveSeedFiles(service, entry.value(QStringLiteral("files")).toArray(), wordFile);
}

} // namespace orderFlowRoutes
} // namespace

void OrderFlowRoutes::install(DevService &service)
{
    using namespace orderFlowRoutes;
    // Comes before the routes, so the first request already finds the flows and their files.
    seed(service);
    // The handlers copy this pointer instead of referring to a local variable, which would be gone
    // once install() returns. The service itself must outlive them.
    DevService *dev = &service;
    // Takes a plain function, so all handlers share one signature, and each must check the user's
    // rights itself, as nothing is checked here.
    const auto flowAction = [dev](const char *actId, Reply (*handler)(DevService &, const Request &)) {
        dev->route(FlowController, QLatin1String(actId),
                   [dev, handler](const Request &request) { return handler(*dev, request); });
    };
    const auto resultAction = [dev](const char *actId, Reply (*handler)(DevService &, const Request &)) {
        dev->route(ResultController, QLatin1String(actId),
                   [dev, handler](const Request &request) { return handler(*dev, request); });
    };
    flowAction("getLawServiceFlow", flow);
    flowAction("getLawServiceFlowDetails", details);
    flowAction("getReceiveFileList", received);
    flowAction("getTemplateFileList", templates);
    flowAction("updateLawServiceFlowStatus", finishLink);
    flowAction("uploadLawServiceFlowFile", uploadProcessFiles);
    flowAction("deleteLawServiceFlowFile", deleteProcessFile);
    resultAction("getLawCaseServiceResultInfo", resultInfo);
    resultAction("getLawCaseServiceResultList", resultList);
    resultAction("updateServiceResultStatus", revokeResult);
    resultAction("uploadServiceResultFile", submitResult);
}

void OrderFlowRoutes::startFlow(DevService &service, const QJsonObject &order)
{
    using namespace orderFlowRoutes;
    const QString lawCaseId = text(order, "lawCaseId");
    // An order without a case has nothing to attach a flow to, and a case that already has links
    // is left alone, so a repeated call does not double the flow.
    if (lawCaseId.isEmpty() || !linksOfCase(service, lawCaseId).isEmpty())
        return;
    const int kind = order.value(QStringLiteral("serviceType")).toInt();
    // Looks for another order of the same service type whose case already has links, to serve as
    // the pattern. If there is none, the order stays without a flow.
    const QJsonObject *model = service.store().findIf(Orders, [&](const QJsonObject &other) {
        const QString otherCase = text(other, "lawCaseId");
        return other.value(QStringLiteral("serviceType")).toInt() == kind && otherCase != lawCaseId &&
               !linksOfCase(service, otherCase).isEmpty();
    });
    if (!model)
        return;
    // The reverse of the step in holdsCase(): the order names the lawyer's bound id, while links
    // and their members use the user's own allUserId. With no such user the worker stays empty.
    const QJsonObject *user = service.store().find(QStringLiteral("users"), QStringLiteral("bindAllUserId"),
                                                   text(order, "allUserId"));
    const QString worker = user ? text(*user, "allUserId") : QString();
    const QDate today = QDate::currentDate();
    // The loop runs over copies, so appending to the same table inside it is harmless and the
    // pattern's own links stay unchanged.
    for (QJsonObject link : linksOfCase(service, text(*model, "lawCaseId"))) {
        // Each link is appended before the next one asks for its id, so the new ids can build on
        // one another.
        link.insert(QStringLiteral("stageLinkId"),
                    service.store().nextId(Links, QStringLiteral("stageLinkId"), QStringLiteral("ol"), 9101));
        link.insert(QStringLiteral("lawCaseId"), lawCaseId);
        link.insert(QStringLiteral("stageId"), QStringLiteral("st-") + lawCaseId);
        link.insert(QStringLiteral("allUserId"), worker);
        // Progress is reset, since the pattern's links may already be finished.
        link.insert(QStringLiteral("status"), 0);
        link.insert(QStringLiteral("statusTime"), QString());
        // The deadline is as many days from today as the link's sort value, at 18:00: a flow
        // started on the 10th gives link 3 until the 13th.
        link.insert(
            QStringLiteral("overtime"),
            today.addDays(link.value(QStringLiteral("sort")).toInt()).toString(QStringLiteral("yyyy-MM-dd")) +
                QStringLiteral(" 18:00"));
        link.insert(QStringLiteral("members"), QJsonArray{worker});
        // Uploads belong to the other case and are dropped, while templates and manuals are kept
        // and go on pointing at the same served files.
        link.insert(QStringLiteral("files"), QJsonArray());
        service.store().table(Links).append(link);
    }
}
