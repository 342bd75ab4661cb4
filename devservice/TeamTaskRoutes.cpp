/*
 * Serves the team-task requests: listing, reading, creating, editing, ending, deleting and
 * refusing tasks, adding and removing replies, and a search for lawyers of other offices. Task
 * state lives in the service's store, one JSON object per task, with its collaborators, files and
 * replies nested inside. A handler looks the task up, checks the caller's part in it, changes the
 * stored object in place and answers with JSON; for tasks, taskBean builds the view that depends
 * on the caller. The creator edits, ends and deletes, a collaborator may drop out, and both may
 * read. The to-do count uses the same state test as the list, so the two must keep agreeing on
 * what is still to do.
 */
#include "TeamTaskRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "FriendRoutes.h"
#include "Paging.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
namespace teamTaskRoutes {

using Request = FakeService::Request;
using Reply = FakeService::Reply;

// The first three are table names in the store; Controller is the first half of the route under
// which the task requests are registered.
const QString Tasks = QStringLiteral("teamTasks");
const QString Users = QStringLiteral("users");
const QString Cases = QStringLiteral("lawCases");
const QString Controller = QStringLiteral("teamCaseTaskController");

// Applies when the request gives no page size above zero.
constexpr int DefaultTaskPageSize = 20;

// The list filter's states.
constexpr int ToDo = 100;
constexpr int Tracking = 101;
constexpr int Done = 102;

// The status kept in a stored task. These numbers differ from the filter states above, which a
// request sends and inState translates.
constexpr int Open = 0;
constexpr int Ended = 1;

// Goes through QVariant so that a number and a string both come out as text: 7 and "7" both give
// "7". A missing key gives an empty string, so callers must treat empty as unknown.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toVariant().toString();
}

QString field(const Request &request, const char *name)
{
    return request.field(QLatin1String(name));
}

// The short answer of the handlers that only report success or refusal; here "result" is a
// boolean, unlike the number in deleteReplyRecord.
Reply result(bool ok)
{
    return DevService::json({{QStringLiteral("result"), ok}});
}

// Local time in a fixed-width form with the largest unit first, so comparing two such texts as
// strings also compares the times. The sort in taskList depends on this.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringList textList(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list << value.toVariant().toString();
    return list;
}

// Reads a form field that holds a JSON array as text, such as ["a","b"]. A missing field,
// malformed JSON or JSON that is no array gives an empty array, so callers cannot tell these from
// a list sent empty.
QJsonArray jsonArrayField(const Request &request, const char *name)
{
    return QJsonDocument::fromJson(field(request, name).toUtf8()).array();
}

// Looks in the users table alone, so a person listed only in AccountRoutes::OtherLawyers does not
// pass. Creating a task and replying both need this.
bool isUser(DevService &service, const QString &allUserId)
{
    return service.store().find(Users, QStringLiteral("allUserId"), allUserId) != nullptr;
}

// The empty check matters: a request without "allUserId" and a task without a creator both read as
// empty text, and would otherwise match.
bool isCreator(const QJsonObject &task, const QString &allUserId)
{
    return !allUserId.isEmpty() && text(task, QStringLiteral("allUserId")) == allUserId;
}

// "userList" holds plain user ids, not person objects. The creator is kept out of it by
// knownPeople, so the two roles do not overlap in tasks written here.
bool isCollaborator(const QJsonObject &task, const QString &allUserId)
{
    return !allUserId.isEmpty() &&
           textList(task.value(QStringLiteral("userList")).toArray()).contains(allUserId);
}

// The read permission for a task. The people in "members" are not looked at, so being a member
// alone gives no access.
bool canSee(const QJsonObject &task, const QString &allUserId)
{
    return isCreator(task, allUserId) || isCollaborator(task, allUserId);
}

// Expects a JSON number. A missing status, or one stored as text, reads as 0, which is Open.
int statusOf(const QJsonObject &task)
{
    return task.value(QStringLiteral("status")).toInt();
}

// Gives an empty object for an unknown id, so callers test isEmpty() or simply read empty texts
// from it.
QJsonObject card(DevService &service, const QString &allUserId)
{
    const QJsonObject *person = AccountRoutes::findPerson(service, allUserId);
    return person ? AccountRoutes::lawyerInfo(service, *person) : QJsonObject();
}

// Builds one reply for display. The author's name and picture are looked up now instead of being
// stored with the reply, and "currentUser" depends on who asks, so the result must not be shared
// between callers.
QJsonObject recordFor(DevService &service, const QJsonObject &record, const QString &caller)
{
    const QString author = text(record, QStringLiteral("allUserId"));
    const QJsonObject who = card(service, author);
    QJsonObject out;
    for (const char *key : {"allFileId", "content", "created", "fileName", "format", "id", "path", "isturn",
                            "recordType", "size", "url", "playTime", "isSoundFile"})
        out.insert(QLatin1String(key), text(record, QLatin1String(key)));
    out.insert(QStringLiteral("allUserId"), author);
    out.insert(QStringLiteral("allUserName"), text(who, QStringLiteral("realname")));
    out.insert(QStringLiteral("headUrl"), text(who, QStringLiteral("headUrl")));
    out.insert(QStringLiteral("currentUser"), author == caller);
    out.insert(QStringLiteral("isNextTime"), false);
    out.insert(QStringLiteral("chatAtList"), record.value(QStringLiteral("chatAtList")).toArray());
    out.insert(QStringLiteral("fileList"), record.value(QStringLiteral("fileList")).toArray());
    return out;
}

// A task as the caller sees it; "status" and "isSelf" travel as text.
QJsonObject taskBean(DevService &service, const QJsonObject &task, const QString &caller)
{
    const QString creator = text(task, QStringLiteral("allUserId"));
    const QJsonObject owner = card(service, creator);
    QJsonArray cooperators;
    QStringList names;
    // A collaborator without a card is left out of both the list and the joined names, which keeps
    // the two in step.
    for (const QString &id : textList(task.value(QStringLiteral("userList")).toArray())) {
        const QJsonObject person = card(service, id);
        if (person.isEmpty())
            continue;
        cooperators.append(person);
        names << text(person, QStringLiteral("realname"));
    }
    // Null when the task belongs to no known case; "caseName" is then empty.
    const QJsonObject *lawCase =
        service.store().find(Cases, QStringLiteral("lawCaseId"), text(task, QStringLiteral("lawCaseId")));
    QJsonArray records;
    for (const QJsonValue &record : task.value(QStringLiteral("taskRecordList")).toArray())
        records.append(recordFor(service, record.toObject(), caller));
    QJsonObject bean;
    for (const char *key :
         {"advisoryUnitId", "completedate", "created", "description", "id", "lawCaseId", "name"})
        bean.insert(QLatin1String(key), text(task, QLatin1String(key)));
    bean.insert(QStringLiteral("allUserId"), creator);
    // The same fact goes out twice in different types: "authority" is the number 1 or 0, and
    // "isSelf" below is the text "1" or "0".
    bean.insert(QStringLiteral("authority"), isCreator(task, caller) ? 1 : 0);
    bean.insert(QStringLiteral("caseName"), lawCase ? text(*lawCase, QStringLiteral("name")) : QString());
    bean.insert(QStringLiteral("cooperator"), names.join(QStringLiteral("、")));
    bean.insert(QStringLiteral("cooperatorList"), cooperators);
    bean.insert(QStringLiteral("fileList"), task.value(QStringLiteral("fileList")).toArray());
    bean.insert(QStringLiteral("headUrl"), text(owner, QStringLiteral("headUrl")));
    bean.insert(QStringLiteral("isSelf"),
                isCreator(task, caller) ? QStringLiteral("1") : QStringLiteral("0"));
    bean.insert(QStringLiteral("isValid"), QStringLiteral("1"));
    bean.insert(QStringLiteral("isactive"), QStringLiteral("1"));
    bean.insert(QStringLiteral("realname"), text(owner, QStringLiteral("realname")));
    bean.insert(QStringLiteral("srcUserName"), text(owner, QStringLiteral("realname")));
    bean.insert(QStringLiteral("status"), QString::number(statusOf(task)));
    bean.insert(QStringLiteral("taskRecordList"), records);
    bean.insert(QStringLiteral("taskType"), task.value(QStringLiteral("taskType")).toInt());
    return bean;
}

// Matches a task against the list filter. To-do means open and shared with the caller, tracking
// means open and created by him. The done and default cases do not look at the caller at all, so
// taskList has to check canSee first. A missing filter reads as 0 and falls to the default, which
// accepts tasks in every state.
bool inState(const QJsonObject &task, int state, const QString &caller)
{
    switch (state) {
    case ToDo:
        return statusOf(task) == Open && isCollaborator(task, caller);
    case Tracking:
        return statusOf(task) == Open && isCreator(task, caller);
    case Done:
        return statusOf(task) == Ended;
    default:
        return true;
    }
}

// Filters, sorts and pages the tasks the caller may see. An empty text filter or a task type of 0
// means no restriction, and the filters that are set must all match.
Reply taskList(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    const QString lawCaseId = field(request, "lawCaseId");
    const QString unitId = field(request, "advisoryUnitId");
    const QString keyword = field(request, "keyword");
    const int taskType = field(request, "taskType").toInt();
    const int state = field(request, "status").toInt();
    QVector<QJsonObject> found;
    for (const QJsonObject &task : service.store().table(Tasks)) {
        // The visibility check belongs before the other filters because inState alone would let
        // through ended tasks of strangers.
        if (!canSee(task, caller) || !inState(task, state, caller))
            continue;
        if ((!lawCaseId.isEmpty() && text(task, QStringLiteral("lawCaseId")) != lawCaseId) ||
            (!unitId.isEmpty() && text(task, QStringLiteral("advisoryUnitId")) != unitId) ||
            (taskType != 0 && task.value(QStringLiteral("taskType")).toInt() != taskType))
            continue;
        // The keyword may stand in either the name or the description; letter case does not
        // matter.
        if (!keyword.isEmpty() &&
            !text(task, QStringLiteral("name")).contains(keyword, Qt::CaseInsensitive) &&
            !text(task, QStringLiteral("description")).contains(keyword, Qt::CaseInsensitive))
            continue;
        found.append(task);
    }
    // Newest first, by comparing the time texts: "2024-01-10 08:00:00" sorts before "2024-01-09
    // 23:00:00". Tasks created in the same second keep their table order, so they do not change
    // places between pages.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("created")) > text(b, QStringLiteral("created"));
    });
    qint64 pageSize = Paging::number(request, QStringLiteral("pageSize"));
    if (pageSize <= 0)
        pageSize = DefaultTaskPageSize;
    // Pages are cut from the filtered list, so "total" counts all matches. Beans are built only
    // for the tasks on the page, which spares the person and case lookups for the rest.
    const Paging::Page page =
        Paging::page(found.size(), Paging::number(request, QStringLiteral("pageNum")), pageSize, 0);
    QJsonArray list;
    for (qint64 i = page.first; i < page.end; ++i)
        list.append(taskBean(service, found.at(int(i)), caller));
    return DevService::json({{QStringLiteral("list"), list},
                             {QStringLiteral("total"), found.size()},
                             {QStringLiteral("totalPage"), page.totalPages},
                             {QStringLiteral("pageSize"), page.size},
                             {QStringLiteral("pageNum"), page.number}});
}

// The pointer leads into the store, and the handlers change the task through it. Do not use it
// after rows of the table were added or removed.
QJsonObject *taskById(DevService &service, const QString &id)
{
    return service.store().find(Tasks, QStringLiteral("id"), id);
}

// Wraps each id as {"memberId": id}. Unlike collaborators, the ids are neither checked against
// known people nor freed of duplicates.
QJsonArray memberRecords(const QJsonArray &memberIds)
{
    QJsonArray members;
    for (const QString &id : textList(memberIds))
        members.append(QJsonObject{{QStringLiteral("memberId"), id}});
    return members;
}

// Keeps the order of the ids and drops the excepted person, duplicates and unknown people. With
// "a" excepted and "c" unknown, ["a","b","b","c"] becomes ["b"].
QJsonArray knownPeople(DevService &service, const QJsonArray &ids, const QString &except)
{
    QJsonArray people;
    for (const QString &id : textList(ids)) {
        if (id != except && !people.contains(id) && AccountRoutes::findPerson(service, id))
            people.append(id);
    }
    return people;
}

// Creates an open task owned by the caller, who must be a user and give a name that is not just
// spaces. The check comes before the uploads are stored, so a refused request leaves no files
// behind.
Reply addTeamWork(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    const QString name = field(request, "name").trimmed();
    if (!isUser(service, caller) || name.isEmpty())
        return result(false);
    const QJsonObject task{
        {QStringLiteral("id"),
         service.store().nextId(Tasks, QStringLiteral("id"), QStringLiteral("tk"), 5101)},
        {QStringLiteral("lawCaseId"), field(request, "lawCaseId")},
        {QStringLiteral("advisoryUnitId"), field(request, "advisoryUnitId")},
        {QStringLiteral("allUserId"), caller},
        {QStringLiteral("userList"), knownPeople(service, jsonArrayField(request, "userList"), caller)},
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), field(request, "description")},
        {QStringLiteral("status"), Open},
        {QStringLiteral("taskType"), field(request, "taskType").toInt()},
        {QStringLiteral("created"), now()},
        {QStringLiteral("completedate"), field(request, "completedate")},
        {QStringLiteral("members"), memberRecords(jsonArrayField(request, "members"))},
        {QStringLiteral("fileList"), FriendRoutes::storeUploads(service, request)},
        {QStringLiteral("taskRecordList"), QJsonArray()}};
    service.store().table(Tasks).append(task);
    return DevService::json(
        {{QStringLiteral("result"), true}, {QStringLiteral("bean"), taskBean(service, task, caller)}});
}

// Only the creator may edit. The editable fields are replaced as a whole, so a field left out of
// the request is emptied; without "userList", for example, the task loses its collaborators.
// Status, creation time, creator and replies stay as they are.
Reply updateTeamCaseTask(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    QJsonObject *task = taskById(service, field(request, "id"));
    if (!task || !isCreator(*task, caller) || field(request, "name").trimmed().isEmpty())
        return result(false);
    task->insert(QStringLiteral("lawCaseId"), field(request, "lawCaseId"));
    // The unit arrives as "unitId" here, but as "advisoryUnitId" when a task is created or listed.
    task->insert(QStringLiteral("advisoryUnitId"), field(request, "unitId"));
    task->insert(QStringLiteral("taskType"), field(request, "taskType").toInt());
    for (const char *key : {"completedate", "name", "description"})
        task->insert(QLatin1String(key), field(request, key));
    task->insert(QStringLiteral("userList"),
                 knownPeople(service, jsonArrayField(request, "userList"), caller));
    task->insert(QStringLiteral("members"), memberRecords(jsonArrayField(request, "members")));
    // Removals are applied to the old files before the new uploads are added. With files f1 and
    // f2, a removal of f1 and a new upload f3, the task ends up with f2 and f3.
    const QStringList removed = textList(jsonArrayField(request, "delFileIdList"));
    QJsonArray files;
    for (const QJsonValue &file : task->value(QStringLiteral("fileList")).toArray()) {
        if (!removed.contains(text(file.toObject(), QStringLiteral("allFileId"))))
            files.append(file);
    }
    for (const QJsonValue &file : FriendRoutes::storeUploads(service, request))
        files.append(file);
    task->insert(QStringLiteral("fileList"), files);
    return DevService::json(
        {{QStringLiteral("result"), true}, {QStringLiteral("bean"), taskBean(service, *task, caller)}});
}

// Reply records live inside their tasks; their numbers run across all tasks.
QString nextRecordId(DevService &service)
{
    // The lowest number given out. The loop drops the two-letter prefix and goes one past the
    // highest number found: "tr5203" and "tr5210" give "tr5211". An id without a readable number
    // counts as 0 and changes nothing. Numbering across tasks matters because deleteReplyRecord is
    // given a record id and no task id.
    int next = 5201;
    for (const QJsonObject &task : service.store().table(Tasks)) {
        for (const QJsonValue &record : task.value(QStringLiteral("taskRecordList")).toArray())
            next = std::max(next, text(record.toObject(), QStringLiteral("id")).mid(2).toInt() + 1);
    }
    return QStringLiteral("tr") + QString::number(next);
}

// Appends a reply to a task the caller can see, then answers with the same reply under the key
// names its reader expects.
Reply addTaskReply(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    QJsonObject *task = taskById(service, field(request, "taskId"));
    if (!task || !canSee(*task, caller) || !isUser(service, caller))
        return result(false);
    // "sort" is the size of the list before the entry is added, so positions run from 0 without
    // gaps: for a known, an unknown and another known id, the two entries get 0 and 1.
    QJsonArray atList;
    for (const QString &id : textList(jsonArrayField(request, "atUserIdList"))) {
        const QJsonObject person = card(service, id);
        if (!person.isEmpty())
            atList.append(QJsonObject{{QStringLiteral("id"), id},
                                      {QStringLiteral("realname"), text(person, QStringLiteral("realname"))},
                                      {QStringLiteral("sort"), atList.size()}});
    }
    const QJsonArray files = FriendRoutes::storeUploads(service, request);
    QJsonArray records = task->value(QStringLiteral("taskRecordList")).toArray();
    const QString nextRecord = nextRecordId(service);
    // The first upload also fills the reply's single-file fields, while "fileList" carries all of
    // them. Without uploads the object is empty and those fields become empty texts.
    const QJsonObject first = files.isEmpty() ? QJsonObject() : files.first().toObject();
    const QJsonObject record{
        {QStringLiteral("id"), nextRecord},
        {QStringLiteral("allUserId"), caller},
        {QStringLiteral("content"), field(request, "replycontent")},
        {QStringLiteral("created"), now()},
        {QStringLiteral("recordType"), files.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("allFileId"), text(first, QStringLiteral("allFileId"))},
        {QStringLiteral("fileName"), text(first, QStringLiteral("name"))},
        {QStringLiteral("format"), text(first, QStringLiteral("format"))},
        {QStringLiteral("size"), text(first, QStringLiteral("size"))},
        {QStringLiteral("url"), text(first, QStringLiteral("url"))},
        {QStringLiteral("playTime"), field(request, "playTime")},
        {QStringLiteral("isturn"), field(request, "istrun")},
        {QStringLiteral("isSoundFile"),
         field(request, "amrFileName").isEmpty() ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("chatAtList"), atList},
        {QStringLiteral("fileList"), files}};
    records.append(record);
    // toArray() gave a copy, so the extended array has to be put back; otherwise the reply would
    // not reach the store.
    task->insert(QStringLiteral("taskRecordList"), records);
    const QJsonObject who = card(service, caller);
    // The same reply with other spellings, such as "filename" for "fileName" and "username" for
    // the real name. The play time goes out under both "playtime" and "playTime".
    const QJsonObject process{
        {QStringLiteral("allFileId"), text(record, QStringLiteral("allFileId"))},
        {QStringLiteral("is_sound_file"), text(record, QStringLiteral("isSoundFile")) == "1"},
        {QStringLiteral("elephant"), text(who, QStringLiteral("elephant"))},
        {QStringLiteral("currentUser"), true},
        {QStringLiteral("format"), text(record, QStringLiteral("format"))},
        {QStringLiteral("url"), text(record, QStringLiteral("url"))},
        {QStringLiteral("size"), text(record, QStringLiteral("size"))},
        {QStringLiteral("id"), nextRecord},
        {QStringLiteral("content"), text(record, QStringLiteral("content"))},
        {QStringLiteral("username"), text(who, QStringLiteral("realname"))},
        {QStringLiteral("created"), text(record, QStringLiteral("created"))},
        {QStringLiteral("filename"), text(record, QStringLiteral("fileName"))},
        {QStringLiteral("playtime"), text(record, QStringLiteral("playTime"))},
        {QStringLiteral("nextTime"), false},
        {QStringLiteral("allUserId"), caller},
        {QStringLiteral("isturn"), text(record, QStringLiteral("isturn"))},
        {QStringLiteral("isTran"), false},
        {QStringLiteral("tranText"), QString()},
        {QStringLiteral("playTime"), text(record, QStringLiteral("playTime"))},
        {QStringLiteral("chatAtList"), atList}};
    // The answer is a bare array with one element, not an object with a "result".
    return Reply::json(QJsonDocument(QJsonArray{process}).toJson(QJsonDocument::Compact));
}

// The answer is read as a common reply, whose "result" is a number.
Reply deleteReplyRecord(DevService &service, const Request &request)
{
    const QString caller = field(request, "allUserId");
    const QString recordId = field(request, "taskRecordId");
    // The loop must take the tasks by reference, since the shortened reply list is written back
    // through it.
    for (QJsonObject &task : service.store().table(Tasks)) {
        QJsonArray records = task.value(QStringLiteral("taskRecordList")).toArray();
        for (int i = 0; i < records.size(); ++i) {
            const QJsonObject record = records.at(i).toObject();
            // An empty id matches nothing, so a request without one ends in the not-found answer
            // even if a stored reply lacks an id.
            if (recordId.isEmpty() || text(record, QStringLiteral("id")) != recordId)
                continue;
            // Only the reply's author may delete it; being the task's creator is not enough.
            if (text(record, QStringLiteral("allUserId")) != caller)
                return DevService::json(
                    {{QStringLiteral("result"), 0}, {QStringLiteral("msg"), QStringLiteral("无权删除")}});
            // Changes the local copy, which the next line stores. Returning right after means the
            // loop does not go on over shifted positions.
            records.removeAt(i);
            task.insert(QStringLiteral("taskRecordList"), records);
            return DevService::json(
                {{QStringLiteral("result"), 1}, {QStringLiteral("msg"), QStringLiteral("删除成功")}});
        }
    }
    return DevService::json(
        {{QStringLiteral("result"), 0}, {QStringLiteral("msg"), QStringLiteral("记录不存在")}});
}

// Finds lawyers outside the caller's office, in the users table and the table of other lawyers.
// The caller must be in the users table, because his office comes from there.
Reply otherLawyers(DevService &service, const Request &request)
{
    const QJsonObject *caller =
        service.store().find(Users, QStringLiteral("allUserId"), field(request, "allUserId"));
    if (!caller)
        return result(false);
    const QString office = text(*caller, QStringLiteral("allOfficeId"));
    const QString keyword = field(request, "keyword");
    QJsonArray all;
    for (const QString &table : {Users, AccountRoutes::OtherLawyers}) {
        for (const QJsonObject &person : service.store().table(table)) {
            // Comparing offices also leaves out the caller himself. An empty keyword is contained
            // in every name, so it needs no case of its own.
            if (text(person, QStringLiteral("allOfficeId")) == office ||
                text(person, QStringLiteral("isLawyer")) != QLatin1String("1") ||
                !text(person, QStringLiteral("realname")).contains(keyword, Qt::CaseInsensitive))
                continue;
            all.append(AccountRoutes::lawyerInfo(service, person));
        }
    }
    // The page size is fixed; a "pageSize" in the request is not read here. The total counts the
    // matches on all pages.
    const Paging::Page page = Paging::page(all.size(), Paging::number(request, QStringLiteral("pageNum")),
                                           TeamTaskRoutes::OtherLawyerPageSize, 0);
    QJsonArray list;
    for (qint64 i = page.first; i < page.end; ++i)
        list.append(all.at(int(i)));
    return DevService::json({{QStringLiteral("pageNum"), page.number},
                             {QStringLiteral("totalPage"), page.totalPages},
                             {QStringLiteral("totleNum"), all.size()},
                             {QStringLiteral("list"), list}});
}

} // namespace teamTaskRoutes
} // namespace

// Counts the open tasks of one unit in which the user is a collaborator; tasks he created himself
// do not count. A type of 0 covers all types. An empty unit id gives 0, whereas in taskList it
// means any unit.
int TeamTaskRoutes::toDoCount(DevService &service, const QString &advisoryUnitId, int taskType,
                              const QString &allUserId)
{
    using namespace teamTaskRoutes;
    const QVector<QJsonObject> &tasks = service.store().table(Tasks);
    return int(std::count_if(tasks.begin(), tasks.end(), [&](const QJsonObject &task) {
        return !advisoryUnitId.isEmpty() && text(task, QStringLiteral("advisoryUnitId")) == advisoryUnitId &&
               (taskType == 0 || task.value(QStringLiteral("taskType")).toInt() == taskType) &&
               inState(task, ToDo, allUserId);
    }));
}

// The handlers run after this method has returned, so they capture the pointer by value, and the
// service must outlive its routes.
void TeamTaskRoutes::install(DevService &service)
{
    using namespace teamTaskRoutes;
    DevService *dev = &service;
    service.route(Controller, QStringLiteral("getTeamCaseTaskListNew"),
                  [dev](const Request &request) { return taskList(*dev, request); });
    service.route(Controller, QStringLiteral("getTeamCaseTask"), [dev](const Request &request) {
        const QString caller = field(request, "allUserId");
        const QJsonObject *task = taskById(*dev, field(request, "id"));
        // An unknown task and one the caller may not see get the same refusal.
        if (!task || !canSee(*task, caller))
            return result(false);
        return DevService::json(
            {{QStringLiteral("bean"), taskBean(*dev, *task, caller)},
             {QStringLiteral("memberList"), task->value(QStringLiteral("members")).toArray()}});
    });
    service.route(Controller, QStringLiteral("addTeamWork"),
                  [dev](const Request &request) { return addTeamWork(*dev, request); });
    service.route(Controller, QStringLiteral("updateTeamCaseTask"),
                  [dev](const Request &request) { return updateTeamCaseTask(*dev, request); });
    service.route(Controller, QStringLiteral("addTaskReply"),
                  [dev](const Request &request) { return addTaskReply(*dev, request); });
    service.route(Controller, QStringLiteral("deleteReplyRecord"),
                  [dev](const Request &request) { return deleteReplyRecord(*dev, request); });
    service.route(Controller, QStringLiteral("deleteTask"), [dev](const Request &request) {
        const QString caller = field(request, "allUserId");
        const QJsonObject *task = taskById(*dev, field(request, "taskId"));
        if (!task || !isCreator(*task, caller))
            return result(false);
        // Copied before the removal, because the task pointer leads into the table that removeIf
        // changes. The replies go with the task, as they are stored inside it.
        const QString id = text(*task, QStringLiteral("id"));
        dev->store().removeIf(Tasks,
                              [&](const QJsonObject &row) { return text(row, QStringLiteral("id")) == id; });
        return result(true);
    });
    // Open to Ended is the one status change made here, and only the creator can make it. Ending a
    // task a second time is refused.
    service.route(Controller, QStringLiteral("endTask"), [dev](const Request &request) {
        QJsonObject *task = taskById(*dev, field(request, "taskId"));
        if (!task || !isCreator(*task, field(request, "allUserId")) || statusOf(*task) != Open)
            return result(false);
        task->insert(QStringLiteral("status"), Ended);
        return result(true);
    });
    // Lets a collaborator leave an open task by taking his own id out of "userList". Afterwards
    // canSee fails for him, so the task also leaves his lists and his to-do count. The creator is
    // turned away even if a stored list names him.
    service.route(Controller, QStringLiteral("refuesTask"), [dev](const Request &request) {
        const QString caller = field(request, "allUserId");
        QJsonObject *task = taskById(*dev, field(request, "taskId"));
        if (!task || !isCollaborator(*task, caller) || isCreator(*task, caller) || statusOf(*task) != Open)
            return result(false);
        QJsonArray kept;
        for (const QString &id : textList(task->value(QStringLiteral("userList")).toArray())) {
            if (id != caller)
                kept.append(id);
        }
        task->insert(QStringLiteral("userList"), kept);
        return result(true);
    });
    service.route(QStringLiteral("allUserController"), QStringLiteral("getOtherLawyerList"),
                  [dev](const Request &request) { return otherLawyers(*dev, request); });
}
