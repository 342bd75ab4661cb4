/*
 * Answers the requests of "lawCaseRecordController" about work records, which are JSON rows in the
 * service's in-memory store. install first seeds the records and their files, then binds each
 * route to a function that checks the caller, works on the rows and builds the reply. Reading goes
 * through select and maySee for the choice of rows and through recordFor for their shape, so
 * lists, the detail and the export agree. Writing changes the stored row through the pointer that
 * find returns, and fill is shared by adding and updating. Files live apart from the records:
 * their content is registered with the service under FilePath, and the record keeps only a
 * description.
 */
#include "WorkRecordRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "Paging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
namespace workRecordRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// Both the store's table name and the key of the array in the seed file, so changing it means
// changing the seed file too.
const QString Records = QStringLiteral("caseRecords");
const QString Cases = QStringLiteral("lawCases");
const QString CaseMembers = QStringLiteral("lawCaseMembers");
const QString Controller = QStringLiteral("lawCaseRecordController");
// Ends in a slash because a file id or an export name is appended directly. serveFile takes this
// path alone, while addresses given to the client have baseUrl in front.
const QString FilePath = QStringLiteral("/devservice/files/workrecord/");

// Where a list is shown ("source").
constexpr int MainPage = 1;
// On this page the case must match exactly, whereas MainPage treats the case as an optional
// filter. A "source" that is none of the four values adds no page condition in select.
constexpr int CasePage = 2;
constexpr int StageLinkPage = 3;
constexpr int UnitBench = 4;

// Goes through QVariant so that an id written as a JSON number still compares as text: 12 becomes
// "12", where QJsonValue::toString would give an empty string. A missing key reads as empty.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Lets the handlers name request fields with plain literals; the name must be Latin-1.
QString field(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// The plain success or refusal answer. Refusals carry no reason here; share builds its own reply
// because it also sends a message.
Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Converts each element through QVariant, so numeric ids in an array compare equal to the text ids
// used elsewhere.
QStringList textList(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list << value.toVariant().toString();
    return list;
}

// Reads a field whose text is itself a JSON array, such as ["u1","u2"]. Empty or malformed text
// parses to a null document, whose array is empty, so callers see "no ids" rather than an error.
QStringList idListField(const Request &request, const char *name)
{
    return textList(QJsonDocument::fromJson(field(request, name).toUtf8()).array());
}

// Empty when the person is unknown; replyFor relies on that to leave such names out.
QString realname(DevService &service, const QString &allUserId)
{
    const QJsonObject *person = AccountRoutes::findPerson(service, allUserId);
    return person ? text(*person, QStringLiteral("realname")) : QString();
}

// Like realname, an unknown person gives an empty text instead of an error, so a reply can still
// be shown without a picture.
QString headUrl(DevService &service, const QString &allUserId)
{
    const QJsonObject *person = AccountRoutes::findPerson(service, allUserId);
    return person ? AccountRoutes::headUrl(service, *person) : QString();
}

// The case's author and members.
QStringList caseMembers(DevService &service, const QString &lawCaseId)
{
    QStringList members;
    // The author comes first and is added even without a member row. If the case itself is
    // unknown, the member rows still count.
    if (const QJsonObject *lawCase = service.store().find(Cases, QStringLiteral("lawCaseId"), lawCaseId))
        members << text(*lawCase, QStringLiteral("allUserId"));
    for (const QJsonObject &row : service.store().table(CaseMembers)) {
        const QString id = text(row, QStringLiteral("allUserId"));
        // The author may also have a member row, and a person may have several; the contains test
        // lists each id once.
        if (text(row, QStringLiteral("lawCaseId")) == lawCaseId && !members.contains(id))
            members << id;
    }
    return members;
}

bool isAuthor(const QJsonObject &record, const QString &allUserId)
{
    // The check for an empty id matters: a record without an author reads as empty text and would
    // otherwise match a caller who sent no id.
    return !allUserId.isEmpty() && text(record, QStringLiteral("allUserId")) == allUserId;
}

// The user wrote it, was told of it, or works on its case.
bool maySee(DevService &service, const QJsonObject &record, const QString &allUserId)
{
    if (isAuthor(record, allUserId) ||
        textList(record.value(QStringLiteral("receiverIdList")).toArray()).contains(allUserId))
        return true;
    // A record without a case stops here. Without this check an empty case id would be looked up
    // and could match rows that have none either.
    const QString lawCaseId = text(record, QStringLiteral("lawCaseId"));
    return !lawCaseId.isEmpty() && caseMembers(service, lawCaseId).contains(allUserId);
}

QString now()
{
    // Local time to the minute, with year, month and day first, so that times written this way
    // also sort correctly as text.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Turns a stored reply into what the client reads. Only ids are stored, and names and pictures are
// looked up on each call, so a changed profile shows in old replies too. The record's id is passed
// in because the stored reply does not hold it.
QJsonObject replyFor(DevService &service, const QJsonObject &stored, const QString &recordId)
{
    QStringList names;
    // Recipients that cannot be resolved are skipped, so the joined text has no empty places: with
    // three ids of which the second is unknown, it holds two names and one comma.
    for (const QString &id : textList(stored.value(QStringLiteral("toUserIdList")).toArray())) {
        const QString name = realname(service, id);
        if (!name.isEmpty())
            names << name;
    }
    const QString author = text(stored, QStringLiteral("replayUserId"));
    return {{QStringLiteral("lawCaseRecordId"), recordId},
            {QStringLiteral("lawCaseRecordReplayId"), text(stored, QStringLiteral("lawCaseRecordReplayId"))},
            {QStringLiteral("time"), text(stored, QStringLiteral("time"))},
            {QStringLiteral("replayUserId"), author},
            {QStringLiteral("url"), headUrl(service, author)},
            {QStringLiteral("content"), text(stored, QStringLiteral("content"))},
            {QStringLiteral("replayUserName"), realname(service, author)},
            {QStringLiteral("toUserName"), names.join(QLatin1Char(','))},
            {QStringLiteral("replayId"), text(stored, QStringLiteral("replayId"))},
            {QStringLiteral("isadd"), false}};
}

// A stored record as the client reads it.
QJsonObject recordFor(DevService &service, const QJsonObject &stored)
{
    const QString id = text(stored, QStringLiteral("id"));
    const QString lawCaseId = text(stored, QStringLiteral("lawCaseId"));
    // May be null, for a record without a case or with an unknown one; lawCaseName is then empty.
    const QJsonObject *lawCase = service.store().find(Cases, QStringLiteral("lawCaseId"), lawCaseId);
    QJsonArray replies;
    for (const QJsonValue &reply : stored.value(QStringLiteral("replayList")).toArray())
        replies.append(replyFor(service, reply.toObject(), id));
    QJsonArray files;
    for (const QJsonValue &value : stored.value(QStringLiteral("fileList")).toArray()) {
        QJsonObject file = value.toObject();
        // Seeded files keep their text inside the record, as serveFiles leaves it there. The
        // client fetches it from the address instead, so it is taken out of this copy only.
        file.remove(QStringLiteral("content"));
        // The address is made when asked: seeding runs before the service has its port.
        file.insert(QStringLiteral("url"),
                    service.baseUrl() + FilePath + text(file, QStringLiteral("allFileId")));
        files.append(file);
    }
    QJsonObject out;
    // These go through text, so a field missing from the row is sent as an empty string and the
    // key is always present.
    for (const char *key : {"id", "advisoryUnitId", "startTime", "content", "allUserId", "lawCaseId",
                            "recordPlace", "stageLinkId"})
        out.insert(QLatin1String(key), text(stored, QLatin1String(key)));
    // toInt reads JSON numbers only: a value stored as the text "2" would come out as 0. That is
    // why fill converts the request's text before storing it.
    for (const char *key : {"hours", "minutes", "recordType", "share"})
        out.insert(QLatin1String(key), stored.value(QLatin1String(key)).toInt());
    out.insert(QStringLiteral("lawyerName"), realname(service, text(stored, QStringLiteral("allUserId"))));
    out.insert(QStringLiteral("lawCaseName"), lawCase ? text(*lawCase, QStringLiteral("name")) : QString());
    out.insert(QStringLiteral("replyCount"), replies.size());
    out.insert(QStringLiteral("fileList"), files);
    out.insert(QStringLiteral("replayList"), replies);
    out.insert(QStringLiteral("remindList"), QJsonArray());
    return out;
}

// Serves the content of every seeded attachment of a record.
QJsonArray serveFiles(DevService &service, const QJsonArray &files)
{
    // Returns the entries unchanged, content included; the work is the serveFile call for each.
    // The address is left to recordFor.
    QJsonArray served;
    for (const QJsonValue &value : files) {
        QJsonObject file = value.toObject();
        const QString path = FilePath + text(file, QStringLiteral("allFileId"));
        service.serveFile(path, text(file, QStringLiteral("content")).toUtf8());
        served.append(file);
    }
    return served;
}

// Stores the request's file parts and returns their descriptions for the record's fileList. Other
// parts, and file parts sent without a file name, are passed over, so a request without uploads
// gives an empty array.
QJsonArray storeUploads(DevService &service, const Request &request)
{
    QJsonArray files;
    for (const FakeService::Part &part : request.parts) {
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
            continue;
        // The row has to be appended to workRecordFiles within the same pass, so that the table
        // already holds this id when the next part of the request is numbered.
        const QString id = service.store().nextId(QStringLiteral("workRecordFiles"),
                                                  QStringLiteral("allFileId"), QStringLiteral("wf"), 9101);
        // Keeps only what follows the last slash, and the format is what follows the last dot in
        // lower case: "a/b/Plan.PDF" gives the name "Plan.PDF" and the format "pdf". A name
        // without a dot becomes its own format.
        const QString name = part.fileName.section(QLatin1Char('/'), -1);
        const QJsonObject file{{QStringLiteral("allFileId"), id},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("format"), name.section(QLatin1Char('.'), -1).toLower()},
                               {QStringLiteral("size"), QString::number(part.data.size())},
                               {QStringLiteral("url"), service.baseUrl() + FilePath + id}};
        service.serveFile(FilePath + id, part.data);
        service.store().table(QStringLiteral("workRecordFiles")).append(file);
        files.append(file);
    }
    return files;
}

// Takes its own copy, so sorting never reorders the store's table.
QVector<QJsonObject> newestFirst(QVector<QJsonObject> records)
{
    // Compares the start times as text, which is right only while they are written year first with
    // padded digits: "2024-03-10 08:00" sorts after "2024-03-09 17:30". The stable sort keeps
    // records with equal times in table order, so pages do not shift between requests.
    std::stable_sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("startTime")) > text(b, QStringLiteral("startTime"));
    });
    return records;
}

// The records a list or an export asks for, newest first.
QVector<QJsonObject> select(DevService &service, const Request &request, int source)
{
    // The user asking, who decides what is visible; founder is a separate filter on who wrote the
    // record.
    const QString user = field(request, "allUserId");
    const QString founder = field(request, "founder");
    const QString keyword = field(request, "keyword");
    const QString from = field(request, "startDate");
    const QString to = field(request, "endDate");
    const QString lawCaseId = field(request, "lawCaseId");
    const QString stageLinkId = field(request, "stageLinkId");
    const QString unitId = field(request, "advisoryUnitId");
    // An empty or non-numeric type converts to 0, which below means that records of every type are
    // wanted.
    const int recordType = field(request, "recordType").toInt();
    QVector<QJsonObject> chosen;
    for (const QJsonObject &record : service.store().table(Records)) {
        // Visibility is tested before the filters, so no combination of request fields widens what
        // the user gets.
        if (!maySee(service, record, user))
            continue;
        // The page conditions compare even when the requested id is empty; an empty lawCaseId here
        // selects just the records without a case.
        if (source == CasePage && text(record, QStringLiteral("lawCaseId")) != lawCaseId)
            continue;
        if (source == StageLinkPage && text(record, QStringLiteral("stageLinkId")) != stageLinkId)
            continue;
        if (source == UnitBench && text(record, QStringLiteral("advisoryUnitId")) != unitId)
            continue;
        // On the main page an empty case id means no restriction, unlike on the case page above.
        if (source == MainPage && !lawCaseId.isEmpty() &&
            text(record, QStringLiteral("lawCaseId")) != lawCaseId)
            continue;
        if (!founder.isEmpty() && text(record, QStringLiteral("allUserId")) != founder)
            continue;
        if (recordType != 0 && record.value(QStringLiteral("recordType")).toInt() != recordType)
            continue;
        // Cuts the time to its day so that both ends are included. With an endDate of
        // "2024-03-10", a record of "2024-03-10 08:00" stays; compared whole, the longer text
        // would be greater and the last day would be lost.
        const QString day = text(record, QStringLiteral("startTime")).left(10);
        if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to))
            continue;
        // The keyword may stand in the content or in the place, and upper and lower case are told
        // apart.
        if (!keyword.isEmpty() && !text(record, QStringLiteral("content")).contains(keyword) &&
            !text(record, QStringLiteral("recordPlace")).contains(keyword))
            continue;
        chosen.append(record);
    }
    return newestFirst(chosen);
}

// Selects first and pages afterwards, so total and totalPage count all the matching records, not
// just the rows sent.
Reply list(DevService &service, const Request &request)
{
    const QVector<QJsonObject> chosen = select(service, request, field(request, "source").toInt());
    const qint64 asked = Paging::number(request, QStringLiteral("pageSize"));
    // A missing, zero or negative page size falls back to the default.
    const Paging::Page page =
        Paging::requested(request, chosen.size(), asked > 0 ? asked : WorkRecordRoutes::DefaultPageSize);
    const QJsonArray list = Paging::rowsOf(
        chosen, page, [&service](const QJsonObject &record) { return recordFor(service, record); });
    return DevService::json({{QStringLiteral("list"), list},
                             {QStringLiteral("pageNum"), page.number},
                             {QStringLiteral("pageSize"), page.size},
                             {QStringLiteral("totalPage"), page.totalPages},
                             {QStringLiteral("total"), int(chosen.size())}});
}

// Writes the editable fields for both add and update. Each is overwritten with what the request
// holds, even when that is empty, so an update has to send the full set and not just the changes.
// The author, the unit and the share flag are not touched here.
void fill(QJsonObject &record, const Request &request)
{
    for (const char *key : {"content", "lawCaseId", "stageLinkId", "recordPlace", "startTime"})
        record.insert(QLatin1String(key), field(request, key));
    for (const char *key : {"hours", "minutes", "recordType"})
        record.insert(QLatin1String(key), field(request, key).toInt());
    // Receivers are only ever added: with u1 and u2 stored and u2 and u3 sent, the record ends
    // with u1, u2, u3. As maySee reads this list, an update cannot take the record away from
    // someone already told.
    QStringList receivers = textList(record.value(QStringLiteral("receiverIdList")).toArray());
    for (const QString &id : idListField(request, "receiverIdList")) {
        if (!receivers.contains(id))
            receivers << id;
    }
    record.insert(QStringLiteral("receiverIdList"), QJsonArray::fromStringList(receivers));
}

Reply add(DevService &service, const Request &request)
{
    const QString user = field(request, "allUserId");
    // Checked before anything is stored, so a refused record leaves no uploaded files behind.
    if (!service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"), user) ||
        field(request, "content").isEmpty())
        return result(false);
    // The fields set here are those fill leaves alone. The new row has no receiverIdList yet, so
    // fill starts from an empty one.
    QJsonObject record{{QStringLiteral("id"),
                        service.store().nextId(Records, QStringLiteral("id"), QStringLiteral("wr"), 9101)},
                       {QStringLiteral("allUserId"), user},
                       {QStringLiteral("advisoryUnitId"), field(request, "advisoryUnitId")},
                       {QStringLiteral("share"), 0},
                       {QStringLiteral("fileList"), storeUploads(service, request)},
                       {QStringLiteral("replayList"), QJsonArray()}};
    fill(record, request);
    service.store().table(Records).append(record);
    return result(true);
}

Reply update(DevService &service, const Request &request)
{
    // find gives a pointer to the stored row, so the inserts below change the store itself and
    // nothing has to be written back.
    QJsonObject *record = service.store().find(Records, QStringLiteral("id"), field(request, "id"));
    if (!record || !isAuthor(*record, field(request, "allUserId")))
        return result(false);
    // Taking a file out only drops its entry from the record; its row in workRecordFiles stays.
    const QStringList removed = idListField(request, "delFileIdList");
    QJsonArray files;
    for (const QJsonValue &file : record->value(QStringLiteral("fileList")).toArray()) {
        if (!removed.contains(text(file.toObject(), QStringLiteral("allFileId"))))
            files.append(file);
    }
    // New uploads are added after the removal, so the ids to delete apply only to files the record
    // already had, and the kept files stay in front.
    for (const QJsonValue &file : storeUploads(service, request))
        files.append(file);
    record->insert(QStringLiteral("fileList"), files);
    fill(*record, request);
    return result(true);
}

// Replying is open to anyone who may see the record, not just its author. The stored reply is sent
// back in the client's shape, so the client can show it without reloading.
Reply addReply(DevService &service, const Request &request)
{
    QJsonObject *record =
        service.store().find(Records, QStringLiteral("id"), field(request, "lawCaseRecordId"));
    const QString user = field(request, "allUserId");
    // A refusal is an empty object here, because a success returns the reply itself and has no
    // "result" key.
    if (!record || !maySee(service, *record, user) || field(request, "content").isEmpty())
        return DevService::json({});
    QJsonArray replies = record->value(QStringLiteral("replayList")).toArray();
    // Replies lie inside their records and have no table to number them from, so the highest
    // number is sought across all records, which keeps ids unique between records too. mid(2) cuts
    // the "rp": if "rp9104" is the highest, the next is "rp9105". Starting from 9100 makes the
    // first one "rp9101", and an id without a number counts as 0.
    int highest = 9100;
    for (const QJsonObject &other : service.store().table(Records)) {
        for (const QJsonValue &reply : other.value(QStringLiteral("replayList")).toArray())
            highest = std::max(
                highest, text(reply.toObject(), QStringLiteral("lawCaseRecordReplayId")).mid(2).toInt());
    }
    // The recipients come as repeated "toUserId" fields, not as one JSON array like
    // receiverIdList. They are stored as ids, and replyFor turns them into names.
    const QJsonObject stored{
        {QStringLiteral("lawCaseRecordReplayId"), QStringLiteral("rp%1").arg(highest + 1)},
        {QStringLiteral("replayUserId"), user},
        {QStringLiteral("time"), now()},
        {QStringLiteral("content"), field(request, "content")},
        {QStringLiteral("replayId"), field(request, "replayId")},
        {QStringLiteral("toUserIdList"),
         QJsonArray::fromStringList(request.fields(QStringLiteral("toUserId")))}};
    // replies is a copy of the record's array, so appending alone changes nothing in the store
    // until the insert below puts it back.
    replies.append(stored);
    record->insert(QStringLiteral("replayList"), replies);
    return DevService::json(replyFor(service, stored, text(*record, QStringLiteral("id"))));
}

// Sets or clears the share flag. Only the author may do so, and only for a record that belongs to
// an advisory unit; each refusal carries its own message for the user.
Reply share(DevService &service, const Request &request)
{
    QJsonObject *record = service.store().find(Records, QStringLiteral("id"), field(request, "id"));
    if (!record || !isAuthor(*record, field(request, "allUserId")))
        return DevService::json({{QStringLiteral("result"), false},
                                 {QStringLiteral("msg"), QStringLiteral("只有记录的作者可以分享")}});
    if (text(*record, QStringLiteral("advisoryUnitId")).isEmpty())
        return DevService::json({{QStringLiteral("result"), false},
                                 {QStringLiteral("msg"), QStringLiteral("该记录不属于顾问单位")}});
    // Any non-zero number switches sharing on, and 1 or 0 is stored. An empty or non-numeric field
    // converts to 0 and so withdraws it.
    const bool on = field(request, "share").toInt() != 0;
    record->insert(QStringLiteral("share"), on ? 1 : 0);
    return DevService::json(
        {{QStringLiteral("result"), true},
         {QStringLiteral("msg"), on ? QStringLiteral("已分享给顾问单位") : QStringLiteral("已取消分享")}});
}

// The ampersand must be replaced first. If "<" went first, its "&lt;" would then become "&amp;lt;"
// and show up as text. Quotes stay as they are, since the result is used only between tags and not
// in an attribute.
QString xmlEscaped(QString value)
{
    return value.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// An Excel 2003 XML workbook, which spreadsheet programs open as .xls.
QByteArray workbook(DevService &service, const QVector<QJsonObject> &records)
{
    // Each cell is typed as String, so a spreadsheet program keeps times and numbers as written.
    // The text is put in by a single arg call, so a "%1" in a record's content is not taken for a
    // placeholder.
    const auto row = [](const QStringList &cells) {
        QString out = QStringLiteral("<Row>");
        for (const QString &cell : cells)
            out += QStringLiteral("<Cell><Data ss:Type=\"String\">%1</Data></Cell>").arg(xmlEscaped(cell));
        return out + QStringLiteral("</Row>\n");
    };
    QString sheet = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<?mso-application progid=\"Excel.Sheet\"?>\n"
                                   "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                                   "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                                   "<Worksheet ss:Name=\"工作记录\"><Table>\n");
    // The seven headings must stay in the same order as the seven cells of each record's row
    // below.
    sheet +=
        row({QStringLiteral("时间"), QStringLiteral("时长"), QStringLiteral("记录人"), QStringLiteral("案件"),
             QStringLiteral("地点"), QStringLiteral("类型"), QStringLiteral("内容")});
    // Indexed by recordType, with an empty text for 0. value() also gives an empty text for a
    // number outside the list, where operator[] would be out of range. The names match the
    // typeList sent by getLawCaseRecordParameters.
    const QStringList types{QString(), QStringLiteral("一般"), QStringLiteral("重要")};
    for (const QJsonObject &stored : records) {
        // Goes through recordFor to get the names of the lawyer and the case, which are looked up
        // there.
        const QJsonObject record = recordFor(service, stored);
        sheet += row({text(record, QStringLiteral("startTime")),
                      QStringLiteral("%1小时%2分钟")
                          .arg(record.value(QStringLiteral("hours")).toInt())
                          .arg(record.value(QStringLiteral("minutes")).toInt()),
                      text(record, QStringLiteral("lawyerName")), text(record, QStringLiteral("lawCaseName")),
                      text(record, QStringLiteral("recordPlace")),
                      types.value(record.value(QStringLiteral("recordType")).toInt()),
                      text(record, QStringLiteral("content"))});
    }
    sheet += QStringLiteral("</Table></Worksheet>\n</Workbook>\n");
    return sheet.toUtf8();
}

Reply excel(DevService &service, const Request &request)
{
    const QString lawCaseId = field(request, "lawCaseId");
    // The "source" field is not read here: a case id means the export of that case, none the
    // export of the main list. Paging does not apply, so the workbook holds all matching records.
    const QVector<QJsonObject> records = select(service, request, lawCaseId.isEmpty() ? MainPage : CasePage);
    // The millisecond stamp gives exports made at different moments their own paths, so a later
    // one does not replace a file still being fetched.
    const QString path = FilePath + QStringLiteral("export-%1.xls").arg(QDateTime::currentMSecsSinceEpoch());
    service.serveFile(path, workbook(service, records));
    // On this route "result" is the address of the workbook and not a truth value.
    return DevService::json({{QStringLiteral("result"), service.baseUrl() + path}});
}

// An unknown person gives an empty object, which getUserList tests for with isEmpty.
QJsonObject lawyer(DevService &service, const QString &allUserId)
{
    const QJsonObject *person = AccountRoutes::findPerson(service, allUserId);
    return person ? AccountRoutes::lawyerInfo(service, *person) : QJsonObject();
}

// Appends to the table without looking for rows already there, so it is meant to run once, from
// install.
void seed(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/workrecords.json"));
    // The file is a Qt resource built into the program, so failing to open it is a fault of the
    // build; qFatal ends the program instead of running on without records.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in work records are missing");
    QVector<QJsonObject> &records = service.store().table(Records);
    for (const QJsonValue &value :
         QJsonDocument::fromJson(file.readAll()).object().value(Records).toArray()) {
        QJsonObject record = value.toObject();
        // Registers the attachments before the row is stored, so the addresses recordFor makes
        // later have content behind them.
        record.insert(QStringLiteral("fileList"),
                      serveFiles(service, record.value(QStringLiteral("fileList")).toArray()));
        records.append(record);
    }
}

} // namespace workRecordRoutes
} // namespace

void WorkRecordRoutes::install(DevService &service)
{
    using namespace workRecordRoutes;
    // Seeding comes before the routes, so that the first request already finds the records.
    seed(service);
    // The handlers keep this pointer and use it with each request, so the service must outlive its
    // routes.
    DevService *dev = &service;
    service.route(Controller, QStringLiteral("addLawCaseRecord"),
                  [dev](const Request &request) { return add(*dev, request); });
    service.route(Controller, QStringLiteral("updateCaseRecord"),
                  [dev](const Request &request) { return update(*dev, request); });
    service.route(Controller, QStringLiteral("deleteRecord"), [dev](const Request &request) {
        const QJsonObject *record = dev->store().find(Records, QStringLiteral("id"), field(request, "id"));
        if (!record || !isAuthor(*record, field(request, "allUserId")))
            return result(false);
        const QString id = field(request, "id");
        // The row that record points to goes away here, so the pointer must not be used
        // afterwards.
        dev->store().removeIf(
            Records, [&id](const QJsonObject &row) { return text(row, QStringLiteral("id")) == id; });
        return result(true);
    });
    service.route(Controller, QStringLiteral("getLawCaseRecordList"),
                  [dev](const Request &request) { return list(*dev, request); });
    service.route(Controller, QStringLiteral("getLawCaseRecordParameters"), [dev](const Request &request) {
        const QString user = field(request, "allUserId");
        // Suggests places from the caller's own records, each once and in the order first met in
        // the table. Records of colleagues do not count, even if the caller may see them.
        QStringList places;
        for (const QJsonObject &record : dev->store().table(Records)) {
            const QString place = text(record, QStringLiteral("recordPlace"));
            if (isAuthor(record, user) && !place.isEmpty() && !places.contains(place))
                places << place;
        }
        QJsonArray users;
        for (const QString &id : caseMembers(*dev, field(request, "lawCaseId")))
            users.append(QJsonObject{{QStringLiteral("allUserId"), id},
                                     {QStringLiteral("realname"), realname(*dev, id)}});
        // "status" is the number that comes back as recordType, so the pairs 1 and 2 must agree
        // with the type names in workbook.
        return DevService::json({{QStringLiteral("recordPlaceList"), QJsonArray::fromStringList(places)},
                                 {QStringLiteral("typeList"),
                                  QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("一般")},
                                                         {QStringLiteral("status"), 1}},
                                             QJsonObject{{QStringLiteral("name"), QStringLiteral("重要")},
                                                         {QStringLiteral("status"), 2}}}},
                                 {QStringLiteral("userList"), users}});
    });
    service.route(Controller, QStringLiteral("getLawCaseRecordInfo"), [dev](const Request &request) {
        const QJsonObject *record = dev->store().find(Records, QStringLiteral("id"), field(request, "id"));
        // An unknown id and a record the user may not see get the same answer, so the reply does
        // not tell which it was.
        if (!record || !maySee(*dev, *record, field(request, "allUserId")))
            return DevService::json({{QStringLiteral("result"), false}});
        return DevService::json(
            {{QStringLiteral("result"), true}, {QStringLiteral("bean"), recordFor(*dev, *record)}});
    });
    service.route(Controller, QStringLiteral("addCaseRecordReplay"),
                  [dev](const Request &request) { return addReply(*dev, request); });
    service.route(Controller, QStringLiteral("getUserList"), [dev](const Request &request) {
        // The case's members other than the caller, as a bare array.
        QJsonArray persons;
        for (const QString &id : caseMembers(*dev, field(request, "lawCaseId"))) {
            // Members whose profile cannot be found are left out, so the array holds no empty
            // objects.
            if (id != field(request, "allUserId") && !lawyer(*dev, id).isEmpty())
                persons.append(lawyer(*dev, id));
        }
        // Built from text with Reply::json because the answer is an array at the top level, while
        // DevService::json is given objects in this code.
        Reply reply = Reply::json(QJsonDocument(persons).toJson(QJsonDocument::Compact));
        return reply;
    });
    service.route(Controller, QStringLiteral("workRedordExcel"),
                  [dev](const Request &request) { return excel(*dev, request); });
    service.route(Controller, QStringLiteral("shareLawCaseRecord"),
                  [dev](const Request &request) { return share(*dev, request); });
    // Announcing a record also opens it: the ids added to receiverIdList are the ones maySee
    // accepts. Whoever may see the record can pass it on, not just its author.
    service.route(Controller, QStringLiteral("workRecordNotice"), [dev](const Request &request) {
        QJsonObject *record = dev->store().find(Records, QStringLiteral("id"), field(request, "id"));
        const QStringList receivers = idListField(request, "receiverIdList");
        if (!record || !maySee(*dev, *record, field(request, "allUserId")) || receivers.isEmpty())
            return result(false);
        QStringList told = textList(record->value(QStringLiteral("receiverIdList")).toArray());
        // Someone told before is not listed twice, yet the log line below names all receivers of
        // this request, including those already on the list.
        for (const QString &id : receivers) {
            if (!told.contains(id))
                told << id;
        }
        record->insert(QStringLiteral("receiverIdList"), QJsonArray::fromStringList(told));
        DevService::log(QStringLiteral("work record %1 announced to %2")
                            .arg(field(request, "id"), receivers.join(QLatin1Char(','))));
        return result(true);
    });
}

// Takes no user, so the stage link alone decides which records are returned.
QJsonArray WorkRecordRoutes::recordsOfStageLink(DevService &service, const QString &stageLinkId)
{
    using namespace workRecordRoutes;
    QVector<QJsonObject> chosen;
    for (const QJsonObject &record : service.store().table(Records)) {
        // Records outside a stage link hold an empty id, so without the first test an empty
        // argument would collect all of those; with it the result is an empty array.
        if (!stageLinkId.isEmpty() && text(record, QStringLiteral("stageLinkId")) == stageLinkId)
            chosen.append(record);
    }
    QJsonArray out;
    for (const QJsonObject &record : newestFirst(chosen))
        out.append(recordFor(service, record));
    return out;
}

// Unlike recordsOfStageLink, this keeps only what the given user may see and stops at limit. An
// empty unit id gives an empty array.
QJsonArray WorkRecordRoutes::recordsOfUnit(DevService &service, const QString &advisoryUnitId,
                                           const QString &allUserId, int limit)
{
    using namespace workRecordRoutes;
    QVector<QJsonObject> chosen;
    for (const QJsonObject &record : service.store().table(Records)) {
        if (!advisoryUnitId.isEmpty() && text(record, QStringLiteral("advisoryUnitId")) == advisoryUnitId &&
            maySee(service, record, allUserId))
            chosen.append(record);
    }
    QJsonArray out;
    for (const QJsonObject &record : newestFirst(chosen)) {
        // The limit is applied after sorting, so it keeps the newest: with five matches and a
        // limit of 2, the two latest are returned. A limit of 0 or less gives an empty array, not
        // all records.
        if (out.size() >= limit)
            break;
        out.append(recordFor(service, record));
    }
    return out;
}
