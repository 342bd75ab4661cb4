/*
 * Answers the service's requests about advisory units: listing and editing them, their signing
 * records, members, lawyers, files and links to law cases. install seeds the store, then binds one
 * handler to each action. A handler reads form fields, usually gets the unit through unitFor,
 * which also checks that the caller is among its lawyers, then changes the store's rows in place
 * and replies with JSON. Refusals are replies whose result is false. State lives in the service's
 * store and its served files, so a change made by one handler shows in the next one's reply.
 */
#include "AdvisoryRoutes.h"

#include "AccountRoutes.h"
#include "CaseRoutes.h"
#include "DevService.h"
#include "Paging.h"
#include "TeamTaskRoutes.h"
#include "WorkRecordRoutes.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
namespace advisoryRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// Table names in the service's store. Those of the units, signing records and industries are also
// the keys under which seed finds their rows in the built-in JSON, so renaming one means changing
// that resource too.
const QString Units = QStringLiteral("advisoryUnits");
const QString Members = QStringLiteral("advisoryUnitMembers");
const QString SigningRecords = QStringLiteral("signingRecords");
const QString Industries = QStringLiteral("industries");
const QString Cases = QStringLiteral("lawCases");
const QString TeamGroups = QStringLiteral("teamGroups");
const QString UnitFiles = QStringLiteral("advisoryFiles");
const QString Controller = QStringLiteral("advisoryUnitController");
// Joined with an allFileId, this gives the path under which a file is served. storeUploads and
// seedTable publish there and filesFor builds its addresses from it, so they must keep using the
// same prefix.
const QString FilePath = QStringLiteral("/devservice/files/advisory/");
// The bench shows this many of the unit's newest work records.
constexpr int BenchRecordCount = 3;
// Task types of the bench's counters.
constexpr int ContractTask = 1;
constexpr int PlainTask = 2;

// Reads a value as text whatever its simple JSON type: a number 3 gives "3", while a missing or
// null key gives an empty string. Comparisons of ids therefore don't depend on whether the row
// holds a number or a string.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

// Wraps the plain key for request.field, so that handlers can loop over lists of key literals and
// use the same key for the form field and the stored record.
QString field(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// The short reply of handlers that have nothing to return, and the refusal of those that do. It
// carries no reason, so a caller can't tell an unknown id from a unit he doesn't work on.
Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Goes through QVariant so that numeric ids in the array become text as well; QJsonValue::toString
// alone would turn them into empty strings.
QStringList textList(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list << value.toVariant().toString();
    return list;
}

// Parses a form field that holds a JSON array. An empty field, malformed JSON or a JSON object all
// give an empty array, so callers simply loop zero times instead of handling an error.
QJsonArray jsonField(const Request &request, const char *name)
{
    return QJsonDocument::fromJson(field(request, name).toUtf8()).array();
}

QStringList lawyersOf(const QJsonObject &unit)
{
    return textList(unit.value(QStringLiteral("lawyers")).toArray());
}

// The empty check comes first so that a request without a user can't match a blank entry in the
// list. Membership is decided by the "lawyers" array alone; the creator passes because editUnit
// and updateLawyers keep him in it.
bool worksOn(const QJsonObject &unit, const QString &allUserId)
{
    return !allUserId.isEmpty() && lawyersOf(unit).contains(allUserId);
}

// The unit, when the caller is one of its lawyers.
QJsonObject *unitFor(DevService &service, const QString &advisoryUnitId, const QString &allUserId)
{
    // The pointer leads into the store's own row, so what a handler inserts through it is stored
    // at once. It must not be used after rows of this table are added or removed.
    QJsonObject *unit = service.store().find(Units, QStringLiteral("advisoryUnitId"), advisoryUnitId);
    // An unknown unit and one the caller doesn't work on both come back as null, which handlers
    // turn into a false result.
    return unit && worksOn(*unit, allUserId) ? unit : nullptr;
}

// Index 0 is deliberately blank, so the texts line up with status values 1 to 3. Status 2 gives
// the second customer text, while 0, 4 or -1 give an empty string.
QString statusText(int status)
{
    static const QStringList texts{QString(), QStringLiteral("现有客户"), QStringLiteral("潜在客户"),
                                   QStringLiteral("历史客户")};
    return status >= 0 && status < texts.size() ? texts.at(status) : QString();
}

// Units store just the industry's id; the name is looked up for each reply, and an id with no
// matching row gives an empty name.
QString industryName(DevService &service, const QString &industryId)
{
    const QJsonObject *industry = service.store().find(Industries, QStringLiteral("id"), industryId);
    return industry ? text(*industry, QStringLiteral("name")) : QString();
}

// The cases the unit's list shows: linked to it and not left out.
int caseCount(DevService &service, const QString &advisoryUnitId)
{
    const QVector<QJsonObject> &cases = service.store().table(Cases);
    // Counts for the unit as a whole, whoever asks, unlike unitCaseCount, which depends on the
    // user. A case without a showType counts, because a missing value reads as 0.
    return int(std::count_if(cases.begin(), cases.end(), [&](const QJsonObject &lawCase) {
        return text(lawCase, QStringLiteral("advisoryUnitId")) == advisoryUnitId &&
               lawCase.value(QStringLiteral("showType")).toInt() == 0;
    }));
}

// Adds the address to copies of the file records at reply time. The stored records keep just the
// id, so they stay right if the service's base address differs on another run.
QJsonArray filesFor(DevService &service, const QJsonArray &stored)
{
    QJsonArray files;
    for (const QJsonValue &value : stored) {
        QJsonObject file = value.toObject();
        file.insert(QStringLiteral("url"),
                    service.baseUrl() + FilePath + text(file, QStringLiteral("allFileId")));
        files.append(file);
    }
    return files;
}

// The unit as lists and the form read it, for the user (his tasks to do);
// without its files.
QJsonObject unitRecord(DevService &service, const QJsonObject &unit, const QString &user)
{
    QJsonObject out;
    // These fields go out as text even when missing from the row, so a reader finds every key
    // present, if need be with an empty string. The numeric fields are added separately below.
    for (const char *key : {"allUserId", "advisoryUnitId", "name", "type", "code", "phone", "address",
                            "email", "web", "linkMan", "industryId"})
        out.insert(QLatin1String(key), text(unit, QLatin1String(key)));
    const QString id = text(unit, QStringLiteral("advisoryUnitId"));
    const int status = unit.value(QStringLiteral("status")).toInt();
    out.insert(QStringLiteral("level"), unit.value(QStringLiteral("level")).toInt());
    out.insert(QStringLiteral("status"), status);
    out.insert(QStringLiteral("statusStr"), statusText(status));
    out.insert(QStringLiteral("industry"), industryName(service, text(unit, QStringLiteral("industryId"))));
    out.insert(QStringLiteral("caseNum"), caseCount(service, id));
    // The count is limited to this user's tasks, so two lawyers of one unit may see different
    // numbers. The task type passed is 0 here, where advisoryIndex passes a specific one.
    out.insert(QStringLiteral("toDoNum"), TeamTaskRoutes::toDoCount(service, id, 0, user));
    return out;
}

// The variant of the unit record used by the bench and by unitIndex. It starts from unitRecord,
// drops level and the industry's name, though industryId stays, and adds isactive, which the lists
// don't carry.
QJsonObject beanRecord(DevService &service, const QJsonObject &unit, const QString &user)
{
    QJsonObject bean = unitRecord(service, unit, user);
    for (const char *key : {"level", "industry"})
        bean.remove(QLatin1String(key));
    bean.insert(QStringLiteral("isactive"), text(unit, QStringLiteral("isactive")));
    return bean;
}

// Keeps every "uploaded_file" part and serves it; returns the new file records.
QJsonArray storeUploads(DevService &service, const Request &request)
{
    QJsonArray files;
    for (const FakeService::Part &part : request.parts) {
        // Other parts of the form may be plain fields, and a part without a file name holds no
        // chosen file; both are passed over.
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
            continue;
        const QString id =
            service.store().nextId(UnitFiles, QStringLiteral("allFileId"), QStringLiteral("af"), 9101);
        // Keeps what follows the last slash, so "scans/2024/Contract.PDF" is stored as
        // "Contract.PDF" and its format below becomes "pdf". A name without a dot gives the whole
        // name in lower case as its format.
        const QString name = part.fileName.section(QLatin1Char('/'), -1);
        const QJsonObject file{{QStringLiteral("allFileId"), id},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("format"), name.section(QLatin1Char('.'), -1).toLower()},
                               {QStringLiteral("size"), QString::number(part.data.size())}};
        // The bytes go to the service under the new id, while the row holds just the description.
        // The path must match the one filesFor builds, or the address in replies would lead
        // nowhere.
        service.serveFile(FilePath + id, part.data);
        service.store().table(UnitFiles).append(file);
        files.append(file);
    }
    return files;
}

// The files kept after the request's removals, then its uploads.
QJsonArray changedFiles(DevService &service, const Request &request, const QJsonArray &old)
{
    // Holds the ids to take off this record's list. An id that isn't on the list has no effect,
    // and without the field every old file is kept.
    const QStringList removed = textList(jsonField(request, "delFileIdList"));
    QJsonArray files;
    for (const QJsonValue &value : old) {
        if (!removed.contains(text(value.toObject(), QStringLiteral("allFileId"))))
            files.append(value);
    }
    // Uploads are added after the filtering, so they follow the kept files in the list. With old
    // files a and b, a removal of a and one upload c, the result is b, c.
    for (const QJsonValue &value : storeUploads(service, request))
        files.append(value);
    return files;
}

// Filters by lawyer and keyword, sorts, then cuts out the requested page. The order matters: the
// total and the page count must cover the filtered rows, and pages follow on from each other only
// when cut from the sorted list.
Reply unitList(DevService &service, const Request &request)
{
    const QString user = field(request, "allUserId");
    const QString keyword = field(request, "keyword");
    QVector<QJsonObject> units;
    for (const QJsonObject &unit : service.store().table(Units)) {
        // An empty keyword matches every unit of the user; otherwise the name must contain it,
        // with upper and lower case told apart.
        if (worksOn(unit, user) &&
            (keyword.isEmpty() || text(unit, QStringLiteral("name")).contains(keyword)))
            units.append(unit);
    }
    // Newest first. Comparing as text works because editUnit writes the time as yyyy-MM-dd
    // HH:mm:ss, whose alphabetical order is its time order. Units created in the same second keep
    // their stored order.
    std::stable_sort(units.begin(), units.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("created")) > text(b, QStringLiteral("created"));
    });
    const Paging::Page page =
        Paging::requested(request, units.size(), Paging::number(request, QStringLiteral("pageSize")));
    // Full records, with their case and task counts, are built just for the rows on the page,
    // since each one searches other tables.
    const QJsonArray list = Paging::rowsOf(
        units, page, [&service, &user](const QJsonObject &unit) { return unitRecord(service, unit, user); });
    // totalPage is at least 1 even when no unit matches, so an empty result reads as one empty
    // page rather than none.
    return DevService::json({{QStringLiteral("result"), true},
                             {QStringLiteral("list"), list},
                             {QStringLiteral("pageNum"), page.number},
                             {QStringLiteral("pageSize"), page.size},
                             {QStringLiteral("totalPage"), qMax<qint64>(1, page.totalPages)},
                             {QStringLiteral("total"), int(units.size())}});
}

// Creates a unit when no advisoryUnitId is given and edits the named one otherwise. Both ways end
// in the same code that fills in the form's fields; the creator, creation time and active flag are
// set at creation and left alone by later edits.
Reply editUnit(DevService &service, const Request &request)
{
    const QString user = field(request, "allUserId");
    const QString id = field(request, "advisoryUnitId");
    // Checked before anything is stored, so a refused request leaves no half-filled unit behind.
    // It holds for edits too: a blank name can't replace an existing one.
    if (field(request, "name").isEmpty() || !AccountRoutes::findPerson(service, user))
        return result(false);
    QJsonObject *unit = nullptr;
    if (id.isEmpty()) {
        const QString newId =
            service.store().nextId(Units, QStringLiteral("advisoryUnitId"), QStringLiteral("au"), 3101);
        // The creator becomes the first lawyer, without which unitFor would refuse him his own
        // unit. The empty fileList gives changedFiles an old list to start from.
        service.store().table(Units).append(
            {{QStringLiteral("advisoryUnitId"), newId},
             {QStringLiteral("allUserId"), user},
             {QStringLiteral("isactive"), QStringLiteral("1")},
             {QStringLiteral("created"),
              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {QStringLiteral("lawyers"), QJsonArray{user}},
             {QStringLiteral("fileList"), QJsonArray()}});
        // Taken after the append, because appending may move the rows and would leave an earlier
        // pointer dangling.
        unit = &service.store().table(Units).last();
    } else {
        unit = unitFor(service, id, user);
        if (!unit)
            return result(false);
    }
    // Every listed field is overwritten, and one missing from the request becomes empty. A caller
    // must therefore send the whole form, not just what changed.
    for (const char *key :
         {"name", "type", "code", "phone", "address", "email", "industryId", "linkMan", "web"})
        unit->insert(QLatin1String(key), field(request, key));
    // Forces the level into 0 to 5 and the status into 0 to 3, the range statusText knows. A
    // status of 7 is stored as 3, and text that isn't a number becomes 0.
    unit->insert(QStringLiteral("level"), std::clamp(field(request, "level").toInt(), 0, 5));
    unit->insert(QStringLiteral("status"), std::clamp(field(request, "status").toInt(), 0, 3));
    // The old list is read from the row and the changed one put back, so files not named for
    // removal survive an edit that sends no files.
    unit->insert(QStringLiteral("fileList"),
                 changedFiles(service, request, unit->value(QStringLiteral("fileList")).toArray()));
    return result(true);
}

Reply deleteUnit(DevService &service, const Request &request)
{
    const QString id = field(request, "advisoryUnitId");
    const QJsonObject *unit = service.store().find(Units, QStringLiteral("advisoryUnitId"), id);
    // Stricter than unitFor: the caller must be the unit's creator, so another lawyer who works on
    // the unit can edit it but not delete it.
    if (!unit || text(*unit, QStringLiteral("allUserId")) != field(request, "allUserId"))
        return result(false);
    // Serves four tables, since members, signing records and cases point to their unit through the
    // same key. It compares with the local copy of the id, which stays valid once the unit's row,
    // and with it the unit pointer, is gone.
    const auto ofUnit = [&id](const QJsonObject &row) {
        return text(row, QStringLiteral("advisoryUnitId")) == id;
    };
    service.store().removeIf(Units, ofUnit);
    service.store().removeIf(Members, ofUnit);
    service.store().removeIf(SigningRecords, ofUnit);
    // Cases outlive the unit. They are just unlinked, and showType returns to 0 so that an earlier
    // choice to leave a case out doesn't carry over to the next unit it is linked to.
    for (QJsonObject &lawCase : service.store().table(Cases)) {
        if (ofUnit(lawCase)) {
            lawCase.insert(QStringLiteral("advisoryUnitId"), QString());
            lawCase.insert(QStringLiteral("showType"), 0);
        }
    }
    return result(true);
}

// Gives the form its unit. The files go beside the bean, not inside it, with their addresses
// filled in by filesFor.
Reply unitInfo(DevService &service, const Request &request)
{
    const QJsonObject *unit = unitFor(service, field(request, "advisoryUnitId"), field(request, "allUserId"));
    if (!unit)
        return result(false);
    return DevService::json(
        {{QStringLiteral("result"), true},
         {QStringLiteral("bean"), unitRecord(service, *unit, field(request, "allUserId"))},
         {QStringLiteral("fileList"), filesFor(service, unit->value(QStringLiteral("fileList")).toArray())}});
}

// Works on a copy, so the file addresses added for the reply don't end up in the stored record.
QJsonObject signingRecord(DevService &service, const QJsonObject &stored)
{
    QJsonObject record = stored;
    record.insert(QStringLiteral("fileList"),
                  filesFor(service, stored.value(QStringLiteral("fileList")).toArray()));
    return record;
}

Reply signingList(DevService &service, const Request &request)
{
    const QString id = field(request, "advisoryUnitId");
    if (!unitFor(service, id, field(request, "allUserId")))
        return result(false);
    QVector<QJsonObject> records;
    for (const QJsonObject &record : service.store().table(SigningRecords)) {
        if (text(record, QStringLiteral("advisoryUnitId")) == id)
            records.append(record);
    }
    // Latest start first, compared as text. That follows the calendar as long as the dates are
    // written year first with fixed widths, since editSigning stores them just as they were sent.
    std::stable_sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("starttime")) > text(b, QStringLiteral("starttime"));
    });
    QJsonArray list;
    for (const QJsonObject &record : records)
        list.append(signingRecord(service, record));
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("list"), list}});
}

// Turns the request's remindList into stored reminders and returns them for the signing record to
// keep. An entry without a remindId gets a new one; one that has an id keeps it.
QJsonArray reminders(DevService &service, const Request &request)
{
    QJsonArray kept;
    for (const QJsonValue &value : jsonField(request, "remindList")) {
        QJsonObject remind = value.toObject();
        if (text(remind, QStringLiteral("remindId")).isEmpty())
            remind.insert(QStringLiteral("remindId"),
                          service.store().nextId(QStringLiteral("signingReminders"),
                                                 QStringLiteral("remindId"), QStringLiteral("rm"), 9101));
        service.store().table(QStringLiteral("signingReminders")).append(remind);
        kept.append(remind);
    }
    return kept;
}

// Follows the pattern of editUnit: no signingRecordId means a new record, otherwise the named one
// is changed. The unit is checked first in both cases, so just its lawyers can add or edit
// records.
Reply editSigning(DevService &service, const Request &request)
{
    const QString unitId = field(request, "advisoryUnitId");
    if (!unitFor(service, unitId, field(request, "allUserId")))
        return result(false);
    const QString id = field(request, "signingRecordId");
    QJsonObject *record = nullptr;
    if (id.isEmpty()) {
        const QString newId = service.store().nextId(SigningRecords, QStringLiteral("signingRecordId"),
                                                     QStringLiteral("sr"), 9101);
        service.store()
            .table(SigningRecords)
            .append({{QStringLiteral("signingRecordId"), newId}, {QStringLiteral("advisoryUnitId"), unitId}});
        record = &service.store().table(SigningRecords).last();
    } else {
        record = service.store().find(SigningRecords, QStringLiteral("signingRecordId"), id);
        // The caller's right was checked for the unit in the request, so the record must belong to
        // that same unit. Otherwise a lawyer of one unit could change another unit's record by
        // naming its id.
        if (!record || text(*record, QStringLiteral("advisoryUnitId")) != unitId)
            return result(false);
    }
    // Stored as a number, unlike the dates and remarks; text that isn't a number becomes 0.
    record->insert(QStringLiteral("charge"), field(request, "charge").toDouble());
    for (const char *key : {"starttime", "endtime", "remarks"})
        record->insert(QLatin1String(key), field(request, key));
    // The list is replaced as a whole, so a reminder left out of the request is no longer part of
    // the record.
    record->insert(QStringLiteral("remindList"), reminders(service, request));
    record->insert(QStringLiteral("fileList"),
                   changedFiles(service, request, record->value(QStringLiteral("fileList")).toArray()));
    return result(true);
}

Reply deleteSigning(DevService &service, const Request &request)
{
    const QString id = field(request, "signingRecordId");
    const QJsonObject *record = service.store().find(SigningRecords, QStringLiteral("signingRecordId"), id);
    // The request needs to name just the record; the unit comes from the stored row, so the right
    // to delete is checked against the unit that really holds it.
    if (!record ||
        !unitFor(service, text(*record, QStringLiteral("advisoryUnitId")), field(request, "allUserId")))
        return result(false);
    service.store().removeIf(SigningRecords, [&id](const QJsonObject &row) {
        return text(row, QStringLiteral("signingRecordId")) == id;
    });
    return result(true);
}

Reply memberList(DevService &service, const Request &request)
{
    const QString unitId = field(request, "advisoryUnitId");
    QJsonArray list;
    for (const QJsonObject &member : service.store().table(Members)) {
        // A request without a unit id gets an empty list, rather than members whose own unit id is
        // blank.
        if (!unitId.isEmpty() && text(member, QStringLiteral("advisoryUnitId")) == unitId)
            list.append(member);
    }
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("list"), list}});
}

// Adds a member or edits the one named by memberId. These are the client's contact people kept in
// their own table, apart from the lawyers, whose ids are held in the unit itself.
Reply editMember(DevService &service, const Request &request)
{
    const QString unitId = field(request, "advisoryUnitId");
    if (field(request, "name").isEmpty() || !unitFor(service, unitId, field(request, "allUserId")))
        return result(false);
    const QString id = field(request, "memberId");
    QJsonObject *member = nullptr;
    if (id.isEmpty()) {
        const QString newId =
            service.store().nextId(Members, QStringLiteral("memberId"), QStringLiteral("m"), 8101);
        // groupId and headUrl are set blank here so that lists carry both keys; the fields copied
        // from the form below don't include them.
        service.store().table(Members).append({{QStringLiteral("memberId"), newId},
                                               {QStringLiteral("advisoryUnitId"), unitId},
                                               {QStringLiteral("groupId"), QString()},
                                               {QStringLiteral("headUrl"), QString()}});
        member = &service.store().table(Members).last();
    } else {
        member = service.store().find(Members, QStringLiteral("memberId"), id);
        // As with signing records, the member must belong to the unit whose access was just
        // checked, and an unknown id is refused rather than created.
        if (!member || text(*member, QStringLiteral("advisoryUnitId")) != unitId)
            return result(false);
    }
    for (const char *key : {"name", "phone", "position", "role"})
        member->insert(QLatin1String(key), field(request, key));
    return result(true);
}

Reply deleteMember(DevService &service, const Request &request)
{
    const QString id = field(request, "memberId");
    const QJsonObject *member = service.store().find(Members, QStringLiteral("memberId"), id);
    // Finds the unit through the member's own row, as deleteSigning does, so a unit id in the
    // request plays no part.
    if (!member ||
        !unitFor(service, text(*member, QStringLiteral("advisoryUnitId")), field(request, "allUserId")))
        return result(false);
    service.store().removeIf(
        Members, [&id](const QJsonObject &row) { return text(row, QStringLiteral("memberId")) == id; });
    return result(true);
}

Reply industries(DevService &service)
{
    QJsonArray list;
    for (const QJsonObject &industry : service.store().table(Industries))
        list.append(industry);
    // Replies with a bare JSON array, without the result and list keys that the other handlers
    // use, so a reader of this action must expect a different shape.
    return Reply::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// The user's cases with the unit each is linked to.
Reply unitCaseList(DevService &service, const Request &request)
{
    const QString user = field(request, "allUserId");
    const QString status = field(request, "status");
    const QString keyword = field(request, "keyword");
    // The unit serves here just to admit the caller. The list below isn't narrowed to it, so that
    // cases still free or linked elsewhere can be offered for linking.
    if (!unitFor(service, field(request, "advisoryUnitId"), user))
        return result(false);
    QJsonArray list;
    for (const QJsonObject &lawCase : service.store().table(Cases)) {
        const QString id = text(lawCase, QStringLiteral("lawCaseId"));
        // A case is the user's when he is a member of it or created it; either is enough.
        // updateRelation applies the same test, so what is listed here can also be changed there.
        if (!CaseRoutes::isMember(service, id, user) && text(lawCase, QStringLiteral("allUserId")) != user)
            continue;
        // Empty filters let everything through; when both are given, a case must satisfy both.
        if ((!status.isEmpty() && text(lawCase, QStringLiteral("status")) != status) ||
            (!keyword.isEmpty() && !text(lawCase, QStringLiteral("name")).contains(keyword)))
            continue;
        list.append(
            QJsonObject{{QStringLiteral("lawCaseId"), id},
                        {QStringLiteral("name"), text(lawCase, QStringLiteral("name"))},
                        {QStringLiteral("advisoryUnitId"), text(lawCase, QStringLiteral("advisoryUnitId"))},
                        {QStringLiteral("showType"), lawCase.value(QStringLiteral("showType")).toInt()}});
    }
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("list"), list}});
}

// Links or unlinks each named case; a case of another unit changes only when
// the entry names this unit.
Reply updateRelation(DevService &service, const Request &request)
{
    const QString user = field(request, "allUserId");
    const QString unitId = field(request, "advisoryUnitId");
    if (!unitFor(service, unitId, user))
        return result(false);
    for (const QJsonValue &value : jsonField(request, "relation")) {
        const QJsonObject entry = value.toObject();
        const QString caseId = text(entry, QStringLiteral("lawCaseId"));
        QJsonObject *lawCase = service.store().find(Cases, QStringLiteral("lawCaseId"), caseId);
        // Entries for unknown cases or for cases that aren't the user's are skipped without
        // failing the request, so the remaining ones still take effect and the reply is true.
        if (!lawCase || (!CaseRoutes::isMember(service, caseId, user) &&
                         text(*lawCase, QStringLiteral("allUserId")) != user))
            continue;
        // An entry that names this unit links the case, even if it belonged to another. Any other
        // value asks to unlink, which applies just to cases now linked here: for unit A, a blank
        // entry frees a case of A but leaves a case of B alone.
        const bool linked = text(entry, QStringLiteral("advisoryUnitId")) == unitId;
        if (!linked && text(*lawCase, QStringLiteral("advisoryUnitId")) != unitId)
            continue;
        // Both fields change together: an unlinked case gets a blank unit and showType 0, the same
        // state deleteUnit leaves behind.
        lawCase->insert(QStringLiteral("advisoryUnitId"), linked ? unitId : QString());
        lawCase->insert(QStringLiteral("showType"),
                        linked ? entry.value(QStringLiteral("showType")).toInt() : 0);
    }
    return result(true);
}

// Copies the listed fields of the team group that has the unit's teamId, as text. When no group
// matches, the result is an empty object, so the bench's reply keeps its teamInfo key.
QJsonObject teamInfo(DevService &service, const QJsonObject &unit)
{
    const QJsonObject *group =
        service.store().find(TeamGroups, QStringLiteral("teamId"), text(unit, QStringLiteral("teamId")));
    if (!group)
        return {};
    QJsonObject info;
    for (const char *key :
         {"allUserId", "fromModuleId", "teamType", "teamId", "name", "groupId", "introduction", "headUrl"})
        info.insert(QLatin1String(key), text(*group, QLatin1String(key)));
    return info;
}

// The unit's lawyers as the people of its chat.
QJsonArray chatMembers(DevService &service, const QJsonObject &unit)
{
    QJsonArray members;
    const QString owner = text(unit, QStringLiteral("allUserId"));
    for (const QString &id : lawyersOf(unit)) {
        // An id with no known person behind it is left out, so this list can be shorter than the
        // unit's stored lawyers.
        const QJsonObject *person = AccountRoutes::findPerson(service, id);
        if (!person)
            continue;
        // Roles aren't stored: the unit's creator is shown as Admin and the others as Member,
        // worked out anew for each reply.
        members.append(QJsonObject{
            {QStringLiteral("allUserId"), id},
            {QStringLiteral("allowType"), text(*person, QStringLiteral("allowType"))},
            {QStringLiteral("headUrl"), AccountRoutes::headUrl(service, *person)},
            {QStringLiteral("memberAccount"), text(*person, QStringLiteral("memberAccount"))},
            {QStringLiteral("name"), text(*person, QStringLiteral("realname"))},
            {QStringLiteral("role"), id == owner ? QStringLiteral("Admin") : QStringLiteral("Member")},
            {QStringLiteral("teamId"), text(unit, QStringLiteral("teamId"))},
            {QStringLiteral("officename"), QString()}});
    }
    return members;
}

// The bench's "待办项目": the unit's cases that its case list shows the user.
int unitCaseCount(DevService &service, const QString &advisoryUnitId, const QString &user)
{
    const QVector<QJsonObject> &cases = service.store().table(Cases);
    // Leaves the decision to CaseRoutes::inUnitList, so that the number on the bench and the list
    // it opens follow one rule. caseCount, used in the unit records, has its own rule and may give
    // another number.
    return int(std::count_if(cases.begin(), cases.end(), [&](const QJsonObject &lawCase) {
        return CaseRoutes::inUnitList(service, lawCase, advisoryUnitId, user);
    }));
}

// Gathers the bench's whole first view in one reply: the counters, the unit, its newest work
// records, its chat members and team. unitIndex returns the last three parts of this by the same
// helpers, so a change to those shows in both.
Reply advisoryIndex(DevService &service, const Request &request)
{
    const QString user = field(request, "allUserId");
    const QJsonObject *unit = unitFor(service, field(request, "advisoryUnitId"), user);
    if (!unit)
        return result(false);
    const QString id = text(*unit, QStringLiteral("advisoryUnitId"));
    return DevService::json(
        {{QStringLiteral("result"), true},
         // Each counter opens a list of the caller's: it counts what that list shows.
         {QStringLiteral("caseNum"), unitCaseCount(service, id, user)},
         {QStringLiteral("contractTaskNum"), TeamTaskRoutes::toDoCount(service, id, ContractTask, user)},
         {QStringLiteral("taskNum"), TeamTaskRoutes::toDoCount(service, id, PlainTask, user)},
         {QStringLiteral("advisoryUnitBean"), beanRecord(service, *unit, user)},
         {QStringLiteral("lawCaseRecordList"),
          WorkRecordRoutes::recordsOfUnit(service, id, user, BenchRecordCount)},
         {QStringLiteral("memberList"), chatMembers(service, *unit)},
         {QStringLiteral("teamInfo"), teamInfo(service, *unit)}});
}

Reply unitLawyers(DevService &service, const Request &request)
{
    const QJsonObject *unit = unitFor(service, field(request, "advisoryUnitId"), field(request, "allUserId"));
    if (!unit)
        return result(false);
    QJsonArray list;
    for (const QString &id : lawyersOf(*unit)) {
        // Keeps the stored order, so the creator, whom updateLawyers puts first, leads the list
        // too.
        if (const QJsonObject *person = AccountRoutes::findPerson(service, id))
            list.append(AccountRoutes::lawyerInfo(service, *person));
    }
    return DevService::json({{QStringLiteral("result"), true}, {QStringLiteral("list"), list}});
}

Reply updateLawyers(DevService &service, const Request &request)
{
    QJsonObject *unit = unitFor(service, field(request, "advisoryUnitId"), field(request, "allUserId"));
    if (!unit)
        return result(false);
    // The new list starts from the creator, so he can't be dropped by leaving him out of the
    // request. With creator u1 and userIds u2, u1, u2, the stored list becomes u1, u2.
    QStringList lawyers{text(*unit, QStringLiteral("allUserId"))};
    for (const QString &id : textList(jsonField(request, "userIds"))) {
        // Skips repeated ids and people the service doesn't know. The list replaces the old one,
        // so a lawyer not named loses access to the unit; an empty or malformed userIds leaves
        // just the creator.
        if (!lawyers.contains(id) && AccountRoutes::findPerson(service, id))
            lawyers << id;
    }
    unit->insert(QStringLiteral("lawyers"), QJsonArray::fromStringList(lawyers));
    return result(true);
}

// A seeded file takes its bytes from a built-in resource when seedFile names one, and otherwise
// from the text in its content key. A resource that can't be opened gives empty bytes, and the
// file is then served with size 0.
QByteArray seedFile(const QJsonObject &file)
{
    const QString name = text(file, QStringLiteral("seedFile"));
    if (name.isEmpty())
        return text(file, QStringLiteral("content")).toUtf8();
    QFile picture(QStringLiteral(":/devservice/advisory/") + name);
    return picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
}

// Serves the seeded files of each record and keeps their records without content.
void seedTable(DevService &service, const QString &table, const QJsonArray &records)
{
    QVector<QJsonObject> &rows = service.store().table(table);
    for (const QJsonValue &value : records) {
        QJsonObject record = value.toObject();
        QJsonArray files;
        for (const QJsonValue &fileValue : record.value(QStringLiteral("fileList")).toArray()) {
            QJsonObject file = fileValue.toObject();
            // Read before the two source keys are removed below, since seedFile depends on them.
            // The size is then taken from the actual bytes, so the seed data needn't state it.
            const QByteArray content = seedFile(file);
            service.serveFile(FilePath + text(file, QStringLiteral("allFileId")), content);
            file.remove(QStringLiteral("content"));
            file.remove(QStringLiteral("seedFile"));
            file.insert(QStringLiteral("size"), QString::number(content.size()));
            files.append(file);
        }
        // Set even when the seeded record has no files, so that every seeded row has a fileList
        // array.
        record.insert(QStringLiteral("fileList"), files);
        rows.append(record);
    }
}

// Fills the store with the built-in units, signing records and industries. Industries have no
// files and are appended as they are, while the other two go through seedTable to have theirs
// served.
void seed(DevService &service)
{
    QFile file(QStringLiteral(":/devservice/advisory.json"));
    // qFatal ends the program, so the service doesn't start without its built-in data and quietly
    // answer with empty lists.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in advisory units are missing");
    const QJsonObject tables = QJsonDocument::fromJson(file.readAll()).object();
    seedTable(service, Units, tables.value(Units).toArray());
    seedTable(service, SigningRecords, tables.value(SigningRecords).toArray());
    for (const QJsonValue &value : tables.value(Industries).toArray())
        service.store().table(Industries).append(value.toObject());
}

} // namespace advisoryRoutes
} // namespace

// Offers part of the bench's reply to other controllers without a request. An empty object means
// that the unit is unknown or that the user isn't one of its lawyers.
QJsonObject AdvisoryRoutes::unitIndex(DevService &service, const QString &advisoryUnitId,
                                      const QString &allUserId)
{
    using namespace advisoryRoutes;
    const QJsonObject *unit = unitFor(service, advisoryUnitId, allUserId);
    if (!unit)
        return {};
    return {{QStringLiteral("advisoryUnitBean"), beanRecord(service, *unit, allUserId)},
            {QStringLiteral("memberList"), chatMembers(service, *unit)},
            {QStringLiteral("teamInfo"), teamInfo(service, *unit)}};
}

void AdvisoryRoutes::install(DevService &service)
{
    using namespace advisoryRoutes;
    // Runs once per install; a second call would append the same rows again.
    seed(service);
    DevService *dev = &service;
    // The stored handlers keep a plain pointer to the service, so it must outlive them. The helper
    // suits functions that take a service and a request and belong to this controller; the two
    // routes that differ are bound by hand at the end.
    const auto route = [dev](const QString &actId, Reply (*handler)(DevService &, const Request &)) {
        dev->route(Controller, actId,
                   [dev, handler](const Request &request) { return handler(*dev, request); });
    };
    route(QStringLiteral("getAdvisoryunitList"), unitList);
    route(QStringLiteral("editAdvisoryUnit"), editUnit);
    route(QStringLiteral("deleteAdvisoryUnit"), deleteUnit);
    route(QStringLiteral("getAdvisoryUnitInfo"), unitInfo);
    route(QStringLiteral("getSignRecordList"), signingList);
    route(QStringLiteral("editAdvisoryUnitSigningRecord"), editSigning);
    route(QStringLiteral("deleteSigningRecord"), deleteSigning);
    route(QStringLiteral("getAdvisoryunitMemberList"), memberList);
    route(QStringLiteral("editAdvisoryUnitMember"), editMember);
    route(QStringLiteral("deleteAdvisoryUnitMember"), deleteMember);
    route(QStringLiteral("updateLawCaseRelation"), updateRelation);
    route(QStringLiteral("getAdvisoryIndex"), advisoryIndex);
    route(QStringLiteral("getAdvisoryUnitLawyer"), unitLawyers);
    route(QStringLiteral("updateAdvisoryUnitLawyer"), updateLawyers);
    service.route(Controller, QStringLiteral("getIndustry"),
                  [dev](const Request &) { return industries(*dev); });
    // Bound under the law case controller's name, although the handler lives here, because that is
    // where requests for this action are addressed.
    service.route(QStringLiteral("lawCaseController"), QStringLiteral("getAdvisoryUnitLawCaseList"),
                  [dev](const Request &request) { return unitCaseList(*dev, request); });
}
