/*
 * Answers the marketplace pages where a lawyer lists, uploads, edits and deletes contract samples,
 * building JSON from tables in the service's store. install() first fills those tables from a
 * built-in resource, then binds one handler to each path. The handlers share no state but the
 * store and rely on the service running them one at a time. Ownership rests on the request's
 * bindAllUserId field, which is stored with an upload as allUserId and compared with it later.
 * Changes live in memory, so a restart brings back the seeded data.
 */
#include "ContractRoutes.h"

#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {
namespace contractRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// install() appends the action name to this prefix, giving for example
// /hetong/quorbel/contractList.
const QString ContractSitePath = QStringLiteral("/hetong/quorbel/");
// Each of these four names is both a store table and the key of its array in contracts.json, so a
// rename must be made in both places.
const QString Samples = QStringLiteral("contractSamples");
const QString Sales = QStringLiteral("contractSales");
const QString HetongClassify = QStringLiteral("hetongClassify");
const QString IndustryClassify = QStringLiteral("industryClassify");
const QString PreviewPath = QStringLiteral("/devservice/contracts/preview");
const QString BuyerHeadPath = QStringLiteral("/devservice/market/heads/");
constexpr int ContractsPerPage = 10;
// A filter value outside the real statuses 0 to 4; it makes contractList() skip the status
// comparison.
constexpr int AllStatuses = 100;

// Indexed by the status number. A further status needs its text here and a wider bound in
// listedSample().
const char *const StatusTexts[] = {"未编辑", "审核中", "审核不通过", "已上架", "已下架"};

QString contractField(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// Goes through QVariant so that numbers read as text too: a stored 12 gives "12", where
// QJsonValue::toString() would give an empty string. A missing key gives an empty string.
QString contractText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toVariant().toString();
}

// A missing status counts as 0, a draft. So does one stored as text, since QJsonValue::toInt()
// does not convert strings.
int contractStatus(const QJsonObject &record)
{
    return record.value(QStringLiteral("status")).toInt();
}

// The answer of handlers that return no data. An empty msg is left out, so a bare refusal carries
// only the result field.
Reply contractResult(bool ok, const QString &msg = QString())
{
    QJsonObject body{{QStringLiteral("result"), ok}};
    if (!msg.isEmpty())
        body.insert(QStringLiteral("msg"), msg);
    return DevService::json(body);
}

// The page asked for, with the service's page fields.
Reply contractPage(const Request &request, const QJsonArray &rows, const QString &msg)
{
    // The handlers pass every matching row; cutting the list to ten per page is left to Paging.
    const QJsonObject data = Paging::sitePage(request, rows, ContractsPerPage);
    return DevService::json(
        {{QStringLiteral("result"), true}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}});
}

QJsonObject listedSample(DevService &service, const QJsonObject &sample)
{
    const int status = contractStatus(sample);
    const QString id = contractText(sample, "hetongInfoId");
    // The identifier is percent-encoded because it becomes a query value, where a character such
    // as & would end it early. A status outside 0 to 4 gets an empty text rather than an index
    // past the array.
    return QJsonObject{{QStringLiteral("hetongInfoId"), id},
                       {QStringLiteral("allFileId"), sample.value(QStringLiteral("allFileId"))},
                       {QStringLiteral("title"), sample.value(QStringLiteral("title"))},
                       {QStringLiteral("created"), sample.value(QStringLiteral("created"))},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("statusStr"),
                        status >= 0 && status <= 4 ? QString::fromUtf8(StatusTexts[status]) : QString()},
                       {QStringLiteral("previewUrl"), service.baseUrl() + PreviewPath +
                                                          QStringLiteral("?hetongInfoId=") +
                                                          QString::fromLatin1(QUrl::toPercentEncoding(id))}};
}

Reply contractList(DevService &service, const Request &request)
{
    const QString lawyer = contractField(request, "bindAllUserId");
    if (lawyer.isEmpty())
        return contractResult(false, QStringLiteral("未登录"));
    // Text that is not a number parses as 0 and therefore lists the drafts; 100 lists all of the
    // lawyer's samples.
    const int status = contractField(request, "status").toInt();
    QJsonArray rows;
    for (const QJsonObject &sample : service.store().table(Samples)) {
        if (contractText(sample, "allUserId") == lawyer &&
            (status == AllStatuses || contractStatus(sample) == status))
            rows.append(listedSample(service, sample));
    }
    return contractPage(request, rows, QStringLiteral("获取成功"));
}

// Makes one draft per uploaded file, titled with the file's name. Samples go to the front of the
// table, and contractList() keeps table order, so the newest are listed first.
Reply contractUpload(DevService &service, const Request &request)
{
    const QString lawyer = contractField(request, "bindAllUserId");
    if (lawyer.isEmpty())
        return contractResult(false, QStringLiteral("未登录"));
    // Its size raises the lowest identifier to hand out, and its being empty at the end means that
    // no file came.
    QVector<QJsonObject> added;
    for (const FakeService::Part &part : request.parts) {
        // Parts without a file name are skipped, as they carry no upload.
        if (part.fileName.isEmpty())
            continue;
        // Lower-cased first, so "Lease.DOCX" passes as "docx". Only the name decides; the content
        // is not examined.
        const QString suffix = QFileInfo(part.fileName).suffix().toLower();
        if (suffix != QLatin1String("doc") && suffix != QLatin1String("docx"))
            return contractResult(false, QStringLiteral("只能上传Word文档"));
        // With no "ht" number of 100 or more in the table, the first file becomes ht100 and the
        // second ht101.
        const QString id = service.store().nextId(Samples, QStringLiteral("hetongInfoId"),
                                                  QStringLiteral("ht"), 100 + added.size());
        // The file identifier is derived from the sample's own, as in hf-ht100. QFileInfo strips
        // any directory from the title, and status 0 makes the sample a draft that the lawyer can
        // later submit.
        QJsonObject sample{{QStringLiteral("hetongInfoId"), id},
                           {QStringLiteral("allUserId"), lawyer},
                           {QStringLiteral("allFileId"), QStringLiteral("hf-") + id},
                           {QStringLiteral("title"), QFileInfo(part.fileName).fileName()},
                           {QStringLiteral("status"), 0},
                           {QStringLiteral("sellPrice"), 0},
                           {QStringLiteral("created"),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))}};
        // Stored before the next part, so the next identifier is fresh.
        service.store().table(Samples).prepend(sample);
        added << sample;
    }
    if (added.isEmpty())
        return contractResult(false, QStringLiteral("没有收到文件"));
    return contractResult(true, QStringLiteral("上传成功"));
}

// Finds the sample named by the request, but only if it belongs to the requesting lawyer; an
// unknown sample, a foreign one and a missing lawyer all give null. The pointer leads into the
// store's table, so writing through it changes the record, and it must not be used after records
// are added or removed.
QJsonObject *ownSample(DevService &service, const Request &request)
{
    QJsonObject *sample =
        service.store().find(Samples, QStringLiteral("hetongInfoId"), contractField(request, "hetongInfoId"));
    const QString lawyer = contractField(request, "bindAllUserId");
    return sample && !lawyer.isEmpty() && contractText(*sample, "allUserId") == lawyer ? sample : nullptr;
}

Reply deleteContract(DevService &service, const Request &request)
{
    const QJsonObject *sample = ownSample(service, request);
    if (!sample)
        return contractResult(false);
    // Copied before the removal, because sample points into the very table that removeIf()
    // rearranges.
    const QString id = contractText(*sample, "hetongInfoId");
    service.store().removeIf(
        Samples, [&id](const QJsonObject &record) { return contractText(record, "hetongInfoId") == id; });
    return contractResult(true);
}

Reply sellRecordList(DevService &service, const Request &request)
{
    const QString lawyer = contractField(request, "bindAllUserId");
    if (lawyer.isEmpty())
        return contractResult(false, QStringLiteral("未登录"));
    QJsonArray rows;
    for (const QJsonObject &sale : service.store().table(Sales)) {
        if (contractText(sale, "allUserId") != lawyer)
            continue;
        // A sale without a picture gets an empty address; otherwise the address would name the
        // bare folder of heads.
        const QString head = contractText(sale, "head");
        rows.append(QJsonObject{{QStringLiteral("hetongInfoId"), sale.value(QStringLiteral("hetongInfoId"))},
                                {QStringLiteral("title"), sale.value(QStringLiteral("title"))},
                                {QStringLiteral("personName"), sale.value(QStringLiteral("personName"))},
                                {QStringLiteral("price"), sale.value(QStringLiteral("price"))},
                                {QStringLiteral("created"), sale.value(QStringLiteral("created"))},
                                {QStringLiteral("headimgurl"),
                                 head.isEmpty() ? QString() : service.baseUrl() + BuyerHeadPath + head}});
    }
    return contractPage(request, rows, QStringLiteral("获取成功"));
}

// Sends a classification table in its stored order with the records unchanged, so any nesting
// comes straight from the seeded data.
Reply classifyTree(DevService &service, const QString &table)
{
    QJsonArray list;
    for (const QJsonObject &classify : service.store().table(table))
        list.append(classify);
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), list}});
}

Reply contractInfo(DevService &service, const Request &request)
{
    const QJsonObject *sample =
        service.store().find(Samples, QStringLiteral("hetongInfoId"), contractField(request, "hetongInfoId"));
    if (!sample)
        return contractResult(false, QStringLiteral("合同不存在"));
    // The stored record goes out whole, unlike the selected fields of listedSample().
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("data"), *sample}});
}

// Whether the lawyer may move a listing from one status to another.
bool lawyerMayMove(int from, int to)
{
    // A listed sample (3) must be taken down to 4 before it can be edited or submitted again: 3 to
    // 0 and 3 to 1 are refused, while 3 to 4 and then 4 to 1 pass.
    switch (to) {
    case 0:
        return from != 3; // a save keeps a draft; a withdrawal leaves review
    case 1:
        return from == 0 || from == 2 || from == 4;
    case 4:
        return from == 3;
    default:
        return false; // review outcomes are the service's
    }
}

// Saves the listing form and moves the status in one step. Both checks come before the first
// write, so a refused request leaves the record as it was.
Reply updateContractInfo(DevService &service, const Request &request)
{
    QJsonObject *sample = ownSample(service, request);
    if (!sample)
        return contractResult(false, QStringLiteral("合同不存在"));
    // Text that is not a number reads as 0, which is a plain save and is refused only for a listed
    // sample.
    const int status = contractField(request, "status").toInt();
    if (!lawyerMayMove(contractStatus(*sample), status))
        return contractResult(false, QStringLiteral("当前状态不能进行此操作"));
    // All these keys are overwritten on each update, so the form has to send the complete listing,
    // not just what changed. The spelling "descripition" is the key in both the request and the
    // record.
    for (const char *key :
         {"title", "industryCategory", "descripition", "attentionPoint", "backgroundNote", "interpretation",
          "priceDescription", "hetongClassifyId", "industryClassifyId", "tag"})
        sample->insert(QLatin1String(key), contractField(request, key));
    // Stored as a number, as contractUpload() does; text that is not a whole number becomes 0.
    sample->insert(QStringLiteral("sellPrice"), contractField(request, "sellPrice").toInt());
    sample->insert(QStringLiteral("status"), status);
    return contractResult(true);
}

// An unknown sample still gets a page, with a "does not exist" message as its heading.
Reply previewPage(DevService &service, const Request &request)
{
    const QJsonObject *sample =
        service.store().find(Samples, QStringLiteral("hetongInfoId"), contractField(request, "hetongInfoId"));
    const QString title = sample ? contractText(*sample, "title") : QStringLiteral("合同不存在");
    // One arg() call fills both %1 places, the title and the heading. Escaping keeps characters
    // such as < in a file name from being read as markup.
    QString page =
        QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
                       "</head><body style=\"font:14px sans-serif;margin:40px\"><h2>%1</h2>"
                       "<p>合同范本在线预览（开发服务）</p></body></html>")
            .arg(title.toHtmlEscaped());
    return DevService::html(page.toUtf8());
}

// Appends the seeded records to their tables, so a second call would duplicate them. A missing
// resource ends the program; a missing key merely leaves its table empty.
void seedContracts(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/contracts.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in contract samples are missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &name : {Samples, Sales, HetongClassify, IndustryClassify}) {
        QVector<QJsonObject> &records = service.store().table(name);
        for (const QJsonValue &value : tables.value(name).toArray())
            records.append(value.toObject());
    }
}

} // namespace contractRoutes
} // namespace

// Called once, while DevService is being constructed and before it accepts requests.
void ContractRoutes::install(DevService &service)
{
    using namespace contractRoutes;
    seedContracts(service);
    // The handlers outlive this call, so they keep a copy of this pointer. It stays valid because
    // the service stops answering before it is destroyed.
    DevService *dev = &service;
    // Takes a plain function pointer, which the handlers above and lambdas without captures both
    // convert to.
    const auto site = [dev](const char *path, Reply (*handler)(DevService &, const Request &)) {
        dev->routePath(ContractSitePath + QLatin1String(path),
                       [dev, handler](const Request &request) { return handler(*dev, request); });
    };
    site("contractList", contractList);
    site("contractUpload", contractUpload);
    site("deleteContract", deleteContract);
    site("hetongSellRecordList", sellRecordList);
    // The lambda supplies the table name, as classifyTree() does not have the handler signature.
    site("getHetongClassify", [](DevService &s, const Request &) { return classifyTree(s, HetongClassify); });
    site("getIndustryClassify",
         [](DevService &s, const Request &) { return classifyTree(s, IndustryClassify); });
    site("contractInfo", contractInfo);
    site("updateContractInfo", updateContractInfo);
    // Registered directly because its path lies outside the site prefix; listedSample() builds its
    // links from the same constant.
    service.routePath(PreviewPath, [dev](const Request &request) { return previewPage(*dev, request); });
}
