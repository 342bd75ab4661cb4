/*
 * Answers the calendar and reminder requests of the development service from the entries in its
 * data store. install seeds the entry table first, relative to the current day, and then registers
 * one handler per request under a common controller name. List and calendar handlers take a user's
 * filtered, time-sorted entries from agendasOf, narrow them by day or page, and shape them for the
 * reply; handlers for a single entry look it up by id and check the asker's rights before they
 * read or change it. Adding and updating share the helpers that turn request fields into stored
 * fields, reminders and files. The handlers share the store and one State object, which holds the
 * id counters and the holiday table.
 */
#include "ScheduleRoutes.h"

#include "AccountRoutes.h"
#include "DevService.h"
#include "LunarCalendar.h"
#include "Paging.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <memory>

namespace {
namespace scheduleRoutes {

using Request = FakeService::Request;

const QString Controller = QStringLiteral("userAgendaRemindController");
const QString Agendas = QStringLiteral("agendas");
// Zero-padded with the largest unit first, so comparing two such texts as strings also compares
// them in time. The sorting in agendasOf and the search in firstRemindDate depend on that.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// Entry starts are stored without seconds. inDashboardTab parses exactly this form, so a start in
// another form counts there as having no start time.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
const QString FilesPath = QStringLiteral("/devservice/agendaFiles/");
// setEditableFields stores one of these two codes. The code that counts or marks entries tests for
// CourtType and treats other values as general.
constexpr int GeneralType = 1401;
constexpr int CourtType = 1402;
// Six rows of seven days. Five rows would not do: a 31-day month that begins on a Saturday has 6
// leading cells, and 6 + 31 = 37 is more than 35.
constexpr int CalendarCells = 42;
// Counts days, not entries: a page holds up to three days with all their matching entries.
constexpr int EarlierDaysPerPage = 3;
// A week request covers at most this many days.
constexpr int WeekRequestDays = 31;

// Data shared by the handlers for as long as the service runs. The counters only go up, so an id
// handed out here is not generated again after its entry is deleted.
struct State
{
    // Becomes the entry id with the prefix "ag": the first added entry is "ag5000", the next
    // "ag5001".
    int nextAgenda = 5000;
    // Numbers uploaded files as "af5000" and on. Seeded files bring their ids from the data and do
    // not use it.
    int nextFile = 5000;
    // Used by seed as well as by requests, so reminders sent later continue after the seeded ones.
    // With 4 seeded reminders the first new one is "rm5004".
    int nextRemind = 5000;
    QHash<QString, QString> holidays; // date -> "1" rest day, "2" moved working day
};

// Gives an empty string for a missing key and also for a value that is not a string. Numeric
// fields such as type and finish must therefore be read with toInt.
QString text(const QJsonObject &record, const QString &key)
{
    return record.value(key).toString();
}

// The basic reply object; handlers add their own fields to it. The msg key is left out altogether
// when there is no message.
QJsonObject result(bool ok, const QString &msg = QString())
{
    QJsonObject reply{{QStringLiteral("result"), ok}};
    if (!msg.isEmpty())
        reply.insert(QStringLiteral("msg"), msg);
    return reply;
}

// A list field sent as JSON array text; anything else is an empty list.
QJsonArray arrayField(const Request &request, const QString &name)
{
    return QJsonDocument::fromJson(request.field(name).toUtf8()).array();
}

// Cuts the start to its first ten characters, which drops the time. An empty or malformed start
// gives an invalid date, which compares as earlier than any valid day, so callers that care must
// test isValid.
QDate dayOf(const QJsonObject &agenda)
{
    return QDate::fromString(text(agenda, QStringLiteral("startdate")).left(10), DateFormat);
}

// Accepts a date with or without a time behind it. Unreadable text gives an invalid date, and the
// handlers differ in what they make of it: several fall back to the current day, the week request
// answers with no days.
QDate dateField(const Request &request, const QString &name)
{
    return QDate::fromString(request.field(name).left(10), DateFormat);
}

// The empty id is refused first because a record without an owner also reads as an empty string
// and would otherwise match.
bool isCreator(const QJsonObject &agenda, const QString &userId)
{
    return !userId.isEmpty() && text(agenda, QStringLiteral("allUserId")) == userId;
}

// Ids are compared as JSON strings, which is why receiverIds keeps nothing but strings when it
// stores the list.
bool isReceiver(const QJsonObject &agenda, const QString &userId)
{
    return !userId.isEmpty() && agenda.value(QStringLiteral("receiverIdList")).toArray().contains(userId);
}

// The right to see an entry and to mark it finished. Changing or deleting it takes the narrower
// isCreator.
bool visibleTo(const QJsonObject &agenda, const QString &userId)
{
    return isCreator(agenda, userId) || isReceiver(agenda, userId);
}

// "" and "0" both mean all types.
bool matchesType(const QJsonObject &agenda, const QString &type)
{
    return type.isEmpty() || type == QLatin1String("0") ||
           type == QString::number(agenda.value(QStringLiteral("type")).toInt());
}

// One matching field is enough, and case is ignored. The case name searched is the copy stored in
// the entry, not the current name in the case table.
bool matchesKeyword(const QJsonObject &agenda, const QString &keyword)
{
    if (keyword.isEmpty())
        return true;
    for (const char *key : {"content", "address", "casename"}) {
        if (text(agenda, QLatin1String(key)).contains(keyword, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The status filter "4" is the checklist: open entries only.
bool matchesStatus(const QJsonObject &agenda, const QString &status)
{
    // Entries with no finish value read as 0 and so count as open. Other status values let
    // everything through here; the dashboard gives status its own meaning in inDashboardTab.
    return status != QLatin1String("4") || agenda.value(QStringLiteral("finish")).toInt() != 1;
}

// The user's entries (own and received) that pass the filters, by start time.
QVector<QJsonObject> agendasOf(DevService &service, const QString &userId, const QString &type,
                               const QString &keyword)
{
    // Collects copies, so a handler can filter and reshape the result without touching the stored
    // entries.
    QVector<QJsonObject> found;
    for (const QJsonObject &agenda : service.store().table(Agendas)) {
        if (visibleTo(agenda, userId) && matchesType(agenda, type) && matchesKeyword(agenda, keyword))
            found.append(agenda);
    }
    // Compares the start texts directly, which is correct as long as they share one zero-padded
    // format. Entries with the same start keep their table order, and entries with an empty start
    // come first.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return text(a, QStringLiteral("startdate")) < text(b, QStringLiteral("startdate"));
    });
    return found;
}

// Keeps the order of its input, so a list from agendasOf stays sorted by start time within the
// day. An invalid day would select the entries that have no day.
QVector<QJsonObject> onDay(const QVector<QJsonObject> &agendas, const QDate &day)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &agenda : agendas) {
        if (dayOf(agenda) == day)
            found.append(agenda);
    }
    return found;
}

// Points into the store, or is null when there is no such user, so callers test it before use. The
// handlers also use it to refuse requests from unknown users.
QJsonObject *userRecord(DevService &service, const QString &userId)
{
    return service.store().find(QStringLiteral("users"), QStringLiteral("allUserId"), userId);
}

// Falls back to an empty name, so an entry whose creator has no user record can still be listed.
QString realName(DevService &service, const QString &userId)
{
    const QJsonObject *user = userRecord(service, userId);
    return user ? text(*user, QStringLiteral("realname")) : QString();
}

// Gives an empty name when the case is not found, which also covers entries that belong to no
// case.
QString caseName(DevService &service, const QString &lawCaseId)
{
    const QJsonObject *found =
        service.store().find(QStringLiteral("cases"), QStringLiteral("lawCaseId"), lawCaseId);
    return found ? text(*found, QStringLiteral("name")) : QString();
}

// Stored files keep their path; the address is the service's own.
QJsonArray fileList(DevService &service, const QJsonObject &agenda)
{
    QJsonArray files;
    for (const QJsonValue &value : agenda.value(QStringLiteral("allFileList")).toArray()) {
        // Works on a copy: the address is added to the reply alone and the stored record keeps
        // just the path, so it does not depend on the base address.
        QJsonObject file = value.toObject();
        file.insert(QStringLiteral("url"), service.baseUrl() + text(file, QStringLiteral("path")));
        files.append(file);
    }
    return files;
}

// The earliest reminder, found by comparing texts, which works because the dates are zero-padded.
// Of reminders at 18:00 and 09:00 on the same day it returns the one at 09:00. Without reminders
// the result is empty.
QString firstRemindDate(const QJsonObject &agenda)
{
    QString first;
    for (const QJsonValue &remind : agenda.value(QStringLiteral("remindList")).toArray()) {
        const QString date = text(remind.toObject(), QStringLiteral("reminddate"));
        if (first.isEmpty() || date < first)
            first = date;
    }
    return first;
}

// An entry counts as shared once it has at least one receiver. The value is a string here;
// dashboardEntry turns it into a number.
QString isShare(const QJsonObject &agenda)
{
    return agenda.value(QStringLiteral("receiverIdList")).toArray().isEmpty() ? QStringLiteral("0")
                                                                              : QStringLiteral("1");
}

// An entry as the lists carry it; authority 1 marks the asker's own entry.
QJsonObject agendaItem(DevService &service, const QJsonObject &agenda, const QString &userId)
{
    const QString creator = text(agenda, QStringLiteral("allUserId"));
    // The title is not stored but taken from the first line of the content: "Hearing\nbring the
    // files" gives "Hearing". The user name is the creator's, also when a receiver asks.
    return {
        {QStringLiteral("id"), text(agenda, QStringLiteral("id"))},
        {QStringLiteral("startdate"), text(agenda, QStringLiteral("startdate"))},
        {QStringLiteral("created"), text(agenda, QStringLiteral("created"))},
        {QStringLiteral("username"), realName(service, creator)},
        {QStringLiteral("content"), text(agenda, QStringLiteral("content"))},
        {QStringLiteral("reminddate"), firstRemindDate(agenda)},
        {QStringLiteral("title"), text(agenda, QStringLiteral("content")).section(QLatin1Char('\n'), 0, 0)},
        {QStringLiteral("type"), agenda.value(QStringLiteral("type")).toInt()},
        {QStringLiteral("address"), text(agenda, QStringLiteral("address"))},
        {QStringLiteral("allFileList"), fileList(service, agenda)},
        {QStringLiteral("receiverIdList"), agenda.value(QStringLiteral("receiverIdList")).toArray()},
        {QStringLiteral("result"), QString()},
        {QStringLiteral("allUserId"), creator},
        {QStringLiteral("authority"), creator == userId ? 1 : 0},
        {QStringLiteral("casename"), text(agenda, QStringLiteral("casename"))},
        {QStringLiteral("finish"), agenda.value(QStringLiteral("finish")).toInt()},
        {QStringLiteral("isShare"), isShare(agenda)},
        {QStringLiteral("lawCaseId"), text(agenda, QStringLiteral("lawCaseId"))}};
}

// An entry as the dashboard lists it.
QJsonObject dashboardEntry(DevService &service, const QJsonObject &agenda, const QString &userId)
{
    // Starts from the ordinary list item and adjusts it, so a field added to agendaItem shows up
    // on the dashboard too.
    QJsonObject entry = agendaItem(service, agenda, userId);
    const QJsonArray reminds = agenda.value(QStringLiteral("remindList")).toArray();
    // insert replaces the value already present: the dashboard carries this flag as a number, 0 or
    // 1, where the other lists carry a string.
    entry.insert(QStringLiteral("isShare"), isShare(agenda).toInt());
    entry.insert(QStringLiteral("remindList"), reminds);
    entry.insert(QStringLiteral("remindNum"), reminds.size());
    entry.insert(QStringLiteral("completedate"), QString());
    return entry;
}

// Keeps the order of the entries. The user id is needed because authority depends on who asks.
QJsonArray agendaItems(DevService &service, const QVector<QJsonObject> &agendas, const QString &userId)
{
    QJsonArray items;
    for (const QJsonObject &agenda : agendas)
        items.append(agendaItem(service, agenda, userId));
    return items;
}

// The full view of one entry. Unlike the list item it resolves the receiver ids to people with
// picture and office, and it carries all reminders instead of just the first date.
QJsonObject detailBean(DevService &service, const QJsonObject &agenda)
{
    QJsonArray receivers;
    for (const QJsonValue &id : agenda.value(QStringLiteral("receiverIdList")).toArray()) {
        const QJsonObject *user = userRecord(service, id.toString());
        // Ids without a user record are passed over, so receiverList can be shorter than the
        // stored receiverIdList.
        if (!user)
            continue;
        // A user without a known office is still listed, with an empty office name.
        const QJsonObject *office =
            service.store().find(QStringLiteral("offices"), QStringLiteral("allOfficeId"),
                                 text(*user, QStringLiteral("allOfficeId")));
        receivers.append(QJsonObject{
            {QStringLiteral("allUserId"), id.toString()},
            {QStringLiteral("realname"), text(*user, QStringLiteral("realname"))},
            {QStringLiteral("headUrl"), AccountRoutes::headUrl(service, *user)},
            {QStringLiteral("officename"), office ? text(*office, QStringLiteral("name")) : QString()}});
    }
    return {
        {QStringLiteral("id"), text(agenda, QStringLiteral("id"))},
        {QStringLiteral("content"), text(agenda, QStringLiteral("content"))},
        {QStringLiteral("lawCaseId"), text(agenda, QStringLiteral("lawCaseId"))},
        {QStringLiteral("startdate"), text(agenda, QStringLiteral("startdate"))},
        {QStringLiteral("remindList"), agenda.value(QStringLiteral("remindList")).toArray()},
        {QStringLiteral("casename"), text(agenda, QStringLiteral("casename"))},
        {QStringLiteral("title"), text(agenda, QStringLiteral("content")).section(QLatin1Char('\n'), 0, 0)},
        {QStringLiteral("address"), text(agenda, QStringLiteral("address"))},
        {QStringLiteral("reminddate"), firstRemindDate(agenda)},
        {QStringLiteral("allFileList"), fileList(service, agenda)},
        {QStringLiteral("receiverList"), receivers},
        {QStringLiteral("type"), agenda.value(QStringLiteral("type")).toInt()},
        {QStringLiteral("isShare"), isShare(agenda)}};
}

// Makes the content available for download and returns the record that describes it. The caller
// must put that record into an entry's allFileList, or no entry will refer to the file.
QJsonObject storeFile(DevService &service, const QString &allFileId, const QString &name,
                      const QByteArray &content, const QString &created)
{
    // The served path holds only the generated id, whatever name the sender gave.
    const QString path = FilesPath + allFileId;
    service.serveFile(path, content);
    // The id appears under two keys and the name under two as well, with equal values. The format
    // is the text after the last dot, so "brief.final.pdf" gives "pdf", while a name without a dot
    // is returned whole. The size is the number of bytes, sent as a string.
    return {{QStringLiteral("allFileId"), allFileId},
            {QStringLiteral("id"), allFileId},
            {QStringLiteral("name"), name},
            {QStringLiteral("filename"), name},
            {QStringLiteral("format"), name.section(QLatin1Char('.'), -1)},
            {QStringLiteral("size"), QString::number(content.size())},
            {QStringLiteral("created"), created},
            {QStringLiteral("path"), path}};
}

// Local time with seconds, the form of the created fields. Entry starts use DateTimeFormat, which
// has none.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Publishes each file as it goes, so it belongs after the checks on user and entry; both callers
// refuse a request before they get here.
QJsonArray uploadedFiles(DevService &service, State &state, const Request &request)
{
    QJsonArray files;
    for (const FakeService::Part &part : request.parts) {
        // Other form parts share the request, so a part counts only with this field name and a
        // file name. Skipped parts use up no file number.
        if (part.name != QLatin1String("uploaded_file") || part.fileName.isEmpty())
            continue;
        const QString id = QStringLiteral("af%1").arg(state.nextFile++);
        files.append(storeFile(service, id, part.fileName, part.data, now()));
    }
    return files;
}

// Reminders as sent, each given its own id and tied to the entry.
QJsonArray reminders(State &state, const Request &request, const QString &agendaId)
{
    QJsonArray reminds;
    for (const QJsonValue &value : arrayField(request, QStringLiteral("remindList"))) {
        if (!value.isObject())
            continue;
        // An id sent by the client is kept, so an existing reminder keeps its identity through an
        // update; only one without a text id gets a new number.
        QJsonObject remind = value.toObject();
        if (text(remind, QStringLiteral("remindId")).isEmpty())
            remind.insert(QStringLiteral("remindId"), QStringLiteral("rm%1").arg(state.nextRemind++));
        // Overwrites whatever entry id was sent, so a reminder cannot point to another entry than
        // the one it is stored in.
        remind.insert(QStringLiteral("agendaId"), agendaId);
        reminds.append(remind);
    }
    return reminds;
}

// Drops duplicates and values that are not strings, keeping the first occurrence: ["u1","u2","u1"]
// becomes ["u1","u2"]. Whether the users exist is not checked here; detailBean leaves out those it
// cannot find.
QJsonArray receiverIds(const Request &request)
{
    QJsonArray ids;
    for (const QJsonValue &value : arrayField(request, QStringLiteral("receiverIdList"))) {
        if (value.isString() && !ids.contains(value))
            ids.append(value);
    }
    return ids;
}

// The files of other entries that a new entry refers to by id.
QJsonArray relatedFiles(DevService &service, const Request &request)
{
    // The first value of the repeated field is not used as an id. A request with a single value
    // therefore links no files.
    const QStringList ids = request.fields(QStringLiteral("relevanceFileId")).mid(1);
    QJsonArray files;
    for (const QJsonObject &agenda : service.store().table(Agendas)) {
        for (const QJsonValue &file : agenda.value(QStringLiteral("allFileList")).toArray()) {
            // Copies the record, not the content: both entries then name the same served path, and
            // removing the file from one leaves the other's record in place.
            if (ids.contains(text(file.toObject(), QStringLiteral("allFileId"))))
                files.append(file);
        }
    }
    return files;
}

// Used for adding and for updating. The listed fields are overwritten with what the request holds,
// not merged with the old values, so a client has to send the whole form. The id, creator,
// creation time and finish mark are left alone.
void setEditableFields(DevService &service, QJsonObject &agenda, const Request &request)
{
    // Text that is not a number reads as 0 and so ends up as the general type, like any other code
    // except 1402.
    const int type = request.field(QStringLiteral("type")).toInt();
    agenda.insert(QStringLiteral("content"), request.field(QStringLiteral("content")));
    agenda.insert(QStringLiteral("startdate"), request.field(QStringLiteral("startdate")));
    agenda.insert(QStringLiteral("address"), request.field(QStringLiteral("address")));
    agenda.insert(QStringLiteral("type"), type == CourtType ? CourtType : GeneralType);
    agenda.insert(QStringLiteral("lawCaseId"), request.field(QStringLiteral("lawCaseId")));
    // Stores the name as it is now. If the case is renamed later, the entry shows the old name
    // until it is next updated.
    agenda.insert(QStringLiteral("casename"), caseName(service, request.field(QStringLiteral("lawCaseId"))));
    agenda.insert(QStringLiteral("receiverIdList"), receiverIds(request));
}

QString weekdayName(const QDate &date)
{
    static const QStringList names{QStringLiteral("星期一"), QStringLiteral("星期二"),
                                   QStringLiteral("星期三"), QStringLiteral("星期四"),
                                   QStringLiteral("星期五"), QStringLiteral("星期六"),
                                   QStringLiteral("星期日")};
    // Qt numbers the days from 1 for Monday to 7 for Sunday, hence the minus one. An invalid date
    // gives 0 and so index -1, for which value returns an empty string instead of reading outside
    // the list.
    return names.value(date.dayOfWeek() - 1);
}

// Does no filtering of its own: the caller passes entries already limited to the day, for instance
// through onDay.
QJsonObject daySchedules(DevService &service, const QVector<QJsonObject> &agendas, const QDate &day,
                         const QString &userId)
{
    return {{QStringLiteral("date"), day.toString(DateFormat)},
            {QStringLiteral("total"), agendas.size()},
            {QStringLiteral("agendaList"), agendaItems(service, agendas, userId)}};
}

// Which kinds of entries a day has: 0 none, 1 general, 2 court hearings, 3 both.
int dayStyle(const QVector<QJsonObject> &agendas)
{
    // The two kinds are separate bits, so repeats do not add up: two general entries and one
    // hearing give 1 | 1 | 2 = 3.
    int style = 0;
    for (const QJsonObject &agenda : agendas)
        style |= agenda.value(QStringLiteral("type")).toInt() == CourtType ? 2 : 1;
    return style;
}

// The dashboard's tabs: 1 pending (open, not yet started), 2 expired (open,
// started), 3 completed, 4 every entry.
bool inDashboardTab(const QJsonObject &agenda, int status, const QDateTime &now)
{
    const bool finished = agenda.value(QStringLiteral("finish")).toInt() == 1;
    // Stays invalid when the entry has no complete start time. Such an entry counts as pending
    // while open, since there is no moment at which it could expire.
    const QDateTime start = QDateTime::fromString(text(agenda, QStringLiteral("startdate")), DateTimeFormat);
    switch (status) {
    case 1:
        // Together with the next case this splits the open entries with no overlap. A start equal
        // to now is still pending; as starts have no seconds, one at 09:30 is already expired at
        // 09:30:20.
        return !finished && (!start.isValid() || start >= now);
    case 2:
        return !finished && start.isValid() && start < now;
    case 3:
        return finished;
    case 4:
        return true;
    default:
        // An unreadable status arrives here as 0, so the dashboard answers with an empty list, not
        // an error.
        return false;
    }
}

// The entries of a tab by day; the expired and completed tabs show the
// latest day first, entries without a day come last under "待定时间".
QJsonArray dashboardDays(DevService &service, const QString &userId, int status)
{
    // Read once, so all entries are judged against the same moment and none can change tabs while
    // the list is built.
    const QDateTime now = QDateTime::currentDateTime();
    QVector<QDate> days;
    QVector<QJsonObject> undated;
    const QVector<QJsonObject> all = agendasOf(service, userId, QString(), QString());
    QVector<QJsonObject> shown;
    for (const QJsonObject &agenda : all) {
        if (!inDashboardTab(agenda, status, now))
            continue;
        shown.append(agenda);
        // The day and the full start time are parsed separately. An entry with a date but no time
        // has no valid start, yet it is still listed under its day and not among the undated ones.
        const QDate day = dayOf(agenda);
        if (!day.isValid())
            undated.append(agenda);
        else if (!days.contains(day))
            days.append(day);
    }
    std::sort(days.begin(), days.end());
    // Turns round the order of the days alone; within a day the entries stay sorted from early to
    // late.
    if (status == 2 || status == 3)
        std::reverse(days.begin(), days.end());
    QJsonArray list;
    for (const QDate &day : qAsConst(days)) {
        QJsonArray entries;
        // Takes from the entries of this tab, not from all of the user's, so the total matches
        // what is listed.
        for (const QJsonObject &agenda : onDay(shown, day))
            entries.append(dashboardEntry(service, agenda, userId));
        list.append(QJsonObject{{QStringLiteral("date"), day.toString(DateFormat)},
                                {QStringLiteral("total"), entries.size()},
                                {QStringLiteral("agendaList"), entries}});
    }
    // The group is added only when it has entries. Its date field then holds a label, so a reader
    // of the list cannot assume that the field parses as a date.
    if (!undated.isEmpty()) {
        QJsonArray entries;
        for (const QJsonObject &agenda : qAsConst(undated))
            entries.append(dashboardEntry(service, agenda, userId));
        list.append(QJsonObject{{QStringLiteral("date"), QStringLiteral("待定时间")},
                                {QStringLiteral("total"), entries.size()},
                                {QStringLiteral("agendaList"), entries}});
    }
    return list;
}

// Runs once, before the routes are registered. It fills the holiday table and turns each seed
// record into the same shape that addUserAgenda stores.
void seed(DevService &service, State &state)
{
    QFile file(QStringLiteral(":/devservice/schedule.json"));
    // The data is built into the program as a resource. Without it the service has nothing to
    // show, so qFatal ends the process at once.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("torvale-devservice: the built-in schedule data is missing");
    const QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject holidays = data.value(QStringLiteral("holidays")).toObject();
    // The keys must be written as DateFormat writes dates, because the calendar handlers look
    // holidays up by that text.
    for (auto it = holidays.begin(); it != holidays.end(); ++it)
        state.holidays.insert(it.key(), it.value().toString());

    // Seeded entries lie relative to the day the service starts.
    const QDate today = QDate::currentDate();
    QVector<QJsonObject> &agendas = service.store().table(Agendas);
    for (const QJsonValue &value : data.value(QStringLiteral("agendas")).toArray()) {
        const QJsonObject seedRecord = value.toObject();
        const QString id = text(seedRecord, QStringLiteral("id"));
        // The offset counts days from the start day and may be negative: -1 with time "09:30" is
        // half past nine yesterday. A missing offset reads as 0, which means today.
        const QDateTime start(
            today.addDays(seedRecord.value(QStringLiteral("dayOffset")).toInt()),
            QTime::fromString(text(seedRecord, QStringLiteral("time")), QStringLiteral("HH:mm")));
        const QDateTime created(today.addDays(seedRecord.value(QStringLiteral("createdOffset")).toInt()),
                                QTime(9, 0));
        QJsonArray reminds;
        for (const QJsonValue &remind : seedRecord.value(QStringLiteral("reminds")).toArray()) {
            const int type = remind.toObject().value(QStringLiteral("remindtype")).toInt();
            const int before = remind.toObject().value(QStringLiteral("minutesBefore")).toInt();
            // The reminder time is worked out backwards from the start: 30 minutes before 10:00 is
            // addSecs(-1800), so 09:30, and 1440 minutes gives the same time on the day before.
            // Types other than 206 and 202 get the last label.
            reminds.append(QJsonObject{
                {QStringLiteral("remindId"), QStringLiteral("rm%1").arg(state.nextRemind++)},
                {QStringLiteral("remindtype"), type},
                {QStringLiteral("reminddate"), start.addSecs(-60 * before).toString(DateTimeFormat)},
                {QStringLiteral("remindtypename"), type == 206   ? QStringLiteral("手机推送")
                                                   : type == 202 ? QStringLiteral("邮件提醒")
                                                                 : QStringLiteral("短信提醒")},
                {QStringLiteral("agendaId"), id}});
        }
        QJsonArray files;
        for (const QJsonValue &seedFile : seedRecord.value(QStringLiteral("files")).toArray()) {
            const QJsonObject f = seedFile.toObject();
            // Seeded files hold their content as text in the data. It is served as UTF-8, so the
            // recorded size counts bytes and not characters.
            files.append(storeFile(service, text(f, QStringLiteral("allFileId")),
                                   text(f, QStringLiteral("name")), text(f, QStringLiteral("text")).toUtf8(),
                                   created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        }
        // Takes over the seed record and removes the keys that serve only the calculation above.
        // Whatever remains is stored unchanged, so the data must use the field names that the
        // handlers read.
        QJsonObject agenda = seedRecord;
        for (const char *key : {"dayOffset", "time", "createdOffset", "reminds", "files"})
            agenda.remove(QLatin1String(key));
        agenda.insert(QStringLiteral("startdate"), start.toString(DateTimeFormat));
        agenda.insert(QStringLiteral("created"), created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        agenda.insert(QStringLiteral("remindList"), reminds);
        agenda.insert(QStringLiteral("allFileList"), files);
        agendas.append(agenda);
    }
}

} // namespace scheduleRoutes
} // namespace

void ScheduleRoutes::install(DevService &service)
{
    using namespace scheduleRoutes;
    // The handlers that need the state hold their own copy of this pointer, which keeps it alive
    // after install returns. The service itself is captured by reference and must outlive its
    // routes.
    auto state = std::make_shared<State>();
    seed(service, *state);
    DevStore &store = service.store();
    // Names the asking user of a request. The id is taken as sent; the handlers compare it with an
    // entry's creator and receivers.
    const auto user = [](const Request &request) {
        return request.field(QStringLiteral("allUserId"));
    };

    service.route(Controller, QStringLiteral("addUserAgenda"),
                  [&service, state, user](const Request &request) {
                      // Checked before anything is numbered or stored, so a refused request leaves
                      // no trace in the counters or the table.
                      if (!userRecord(service, user(request)))
                          return DevService::json(result(false, QStringLiteral("用户不存在")));
                      // Made before the reminders, as each of them stores the id of its entry.
                      const QString id = QStringLiteral("ag%1").arg(state->nextAgenda++);
                      QJsonObject agenda{{QStringLiteral("id"), id},
                                         {QStringLiteral("allUserId"), user(request)},
                                         {QStringLiteral("created"), now()},
                                         {QStringLiteral("finish"), 0}};
                      setEditableFields(service, agenda, request);
                      agenda.insert(QStringLiteral("remindList"), reminders(*state, request, id));
                      // Linked files come first, then the uploads. The new entry is not in the
                      // table yet, so the search covers just the existing ones.
                      QJsonArray files = relatedFiles(service, request);
                      for (const QJsonValue &file : uploadedFiles(service, *state, request))
                          files.append(file);
                      agenda.insert(QStringLiteral("allFileList"), files);
                      // Appended last, once all fields are set.
                      service.store().table(Agendas).append(agenda);
                      return DevService::json(result(true, QStringLiteral("添加成功")));
                  });

    service.route(
        Controller, QStringLiteral("updateAgenda"), [&service, state, user](const Request &request) {
            QJsonObject *agenda =
                service.store().find(Agendas, QStringLiteral("id"), request.field(QStringLiteral("id")));
            // A missing entry and one created by someone else get the same answer. The check has
            // to stay ahead of the lines below, which write straight into the stored record.
            if (!agenda || !isCreator(*agenda, user(request)))
                return DevService::json(result(false, QStringLiteral("只有创建人可以修改该日程")));
            setEditableFields(service, *agenda, request);
            // Replaces the whole list: a reminder that the request leaves out is gone, and an
            // empty or unreadable list removes them all.
            agenda->insert(QStringLiteral("remindList"),
                           reminders(*state, request, text(*agenda, QStringLiteral("id"))));
            // Ids are compared as JSON values, so they must be sent as strings. Deleting drops the
            // record from this entry; the content stays served, and entries linked to the same
            // file keep theirs.
            const QJsonArray deleted = arrayField(request, QStringLiteral("delFileIdList"));
            QJsonArray files;
            for (const QJsonValue &file : agenda->value(QStringLiteral("allFileList")).toArray()) {
                if (!deleted.contains(file.toObject().value(QStringLiteral("allFileId"))))
                    files.append(file);
            }
            // Added after the filter, so the list of deletions applies to the old files alone.
            for (const QJsonValue &file : uploadedFiles(service, *state, request))
                files.append(file);
            agenda->insert(QStringLiteral("allFileList"), files);
            return DevService::json(result(true));
        });

    service.route(Controller, QStringLiteral("delAgenda"), [&store, user](const Request &request) {
        const QString id = request.field(QStringLiteral("id"));
        // Starts as a refusal and is replaced on success, so an unknown id and a user who is not
        // the creator get the same message.
        QJsonObject reply = result(false, QStringLiteral("只有创建人可以删除该日程"));
        const QJsonObject *agenda = store.find(Agendas, QStringLiteral("id"), id);
        if (agenda && isCreator(*agenda, user(request))) {
            // Removes the record that agenda points to, so the pointer must not be used after this
            // call. The id is a separate copy and can still go into the reply.
            store.removeIf(Agendas, [&id](const QJsonObject &record) {
                return text(record, QStringLiteral("id")) == id;
            });
            reply = result(true, QStringLiteral("删除成功"));
        }
        reply.insert(QStringLiteral("id"), id);
        return DevService::json(reply);
    });

    service.route(Controller, QStringLiteral("updateAgendaFinish"), [&store, user](const Request &request) {
        QJsonObject *agenda = store.find(Agendas, QStringLiteral("id"), request.field(QStringLiteral("id")));
        // Wider than for updating or deleting: a receiver may also mark the entry. There is one
        // finish mark per entry, so the change shows for everyone who sees it.
        if (!agenda || !visibleTo(*agenda, user(request)))
            return DevService::json(result(false, QStringLiteral("无权修改该日程")));
        // Anything but "1" opens the entry again.
        agenda->insert(QStringLiteral("finish"),
                       request.field(QStringLiteral("finish")) == QLatin1String("1") ? 1 : 0);
        return DevService::json(result(true));
    });

    service.route(Controller, QStringLiteral("getAgendaIndex"), [&service, user](const Request &request) {
        if (!userRecord(service, user(request)))
            return DevService::json(result(false, QStringLiteral("用户不存在")));
        QJsonObject reply = result(true);
        reply.insert(QStringLiteral("list"),
                     dashboardDays(service, user(request), request.field(QStringLiteral("status")).toInt()));
        return DevService::json(reply);
    });

    service.route(
        Controller, QStringLiteral("getAgendaRemindById"), [&service, user](const Request &request) {
            const QJsonObject *agenda =
                service.store().find(Agendas, QStringLiteral("id"), request.field(QStringLiteral("id")));
            // An entry the user may not see is reported as not existing, just like an unknown id.
            if (!agenda || !visibleTo(*agenda, user(request)))
                return DevService::json(result(false, QStringLiteral("日程不存在")));
            QJsonObject reply = result(true);
            reply.insert(QStringLiteral("bean"), detailBean(service, *agenda));
            return DevService::json(reply);
        });

    service.route(Controller, QStringLiteral("getAgendaListByAppointData"),
                  [&service, user](const Request &request) {
                      const QDate day = dateField(request, QStringLiteral("appointData"));
                      // One pass over the user's entries fills two results: the days of the month
                      // that have entries, and the entries of the chosen day.
                      const QVector<QJsonObject> all =
                          agendasOf(service, user(request), request.field(QStringLiteral("type")),
                                    request.field(QStringLiteral("keyword")));
                      QVector<QJsonObject> found;
                      QJsonArray days; // the days of the month that have entries
                      for (const QJsonObject &agenda : all) {
                          const QDate date = dayOf(agenda);
                          // The status filter does not apply to these marks, only type and keyword
                          // do. A day whose entries are all finished is thus still marked, though
                          // its checklist under status "4" is empty.
                          if (date.year() == day.year() && date.month() == day.month() &&
                              !days.contains(date.toString(DateFormat)))
                              days.append(date.toString(DateFormat));
                          if (date == day && matchesStatus(agenda, request.field(QStringLiteral("status"))))
                              found.append(agenda);
                      }
                      QJsonObject reply = result(true);
                      reply.insert(QStringLiteral("dataList"), days);
                      reply.insert(QStringLiteral("agendaList"), agendaItems(service, found, user(request)));
                      return DevService::json(reply);
                  });

    service.route(Controller, QStringLiteral("getAllAgendaList"), [&service, user](const Request &request) {
        const QDate from = dateField(request, QStringLiteral("appointData"));
        // The date is a lower limit only when earlier entries are explicitly switched off with
        // "0"; otherwise it has no effect on the list.
        const bool fromDay =
            from.isValid() && request.field(QStringLiteral("showBefore")) == QLatin1String("0");
        const QString lawCaseId = request.field(QStringLiteral("lawCaseId"));
        const QString founder = request.field(QStringLiteral("founder"));
        QVector<QJsonObject> found;
        for (const QJsonObject &agenda :
             agendasOf(service, user(request), request.field(QStringLiteral("type")),
                       request.field(QStringLiteral("keyword")))) {
            // Conditions for leaving an entry out. With a lower limit set, entries without a day
            // go too, as an invalid date compares as earlier. The founder narrows what the asker
            // can already see to one creator's entries.
            if ((fromDay && dayOf(agenda) < from) ||
                !matchesStatus(agenda, request.field(QStringLiteral("status"))) ||
                (!lawCaseId.isEmpty() && text(agenda, QStringLiteral("lawCaseId")) != lawCaseId) ||
                (!founder.isEmpty() && !isCreator(agenda, founder)))
                continue;
            found.append(agenda);
        }
        // A page size of 0 asks for everything on one page.
        const qint64 asked = Paging::number(request, QStringLiteral("pageSize"));
        // The max keeps the page size at 1 or more, even when nothing was found and everything was
        // asked for.
        const Paging::Page page =
            Paging::page(found.size(), Paging::number(request, QStringLiteral("pageNum")),
                         asked > 0 ? asked : std::max(1, int(found.size())));
        QJsonObject reply = result(true);
        // first and end mark a range whose end is not included, so end - first is the number of
        // entries on the page.
        reply.insert(
            QStringLiteral("list"),
            agendaItems(service, found.mid(int(page.first), int(page.end - page.first)), user(request)));
        reply.insert(QStringLiteral("pageNum"), page.number);
        reply.insert(QStringLiteral("pageSize"), page.size);
        reply.insert(QStringLiteral("totalPage"), page.totalPages);
        // Counts all matches, not just those on this page.
        reply.insert(QStringLiteral("total"), int(found.size()));
        return DevService::json(reply);
    });

    service.route(Controller, QStringLiteral("getAgendaListByCustom"),
                  [&service, user](const Request &request) {
                      QDate day = dateField(request, QStringLiteral("parameter"));
                      if (!day.isValid())
                          day = QDate::currentDate();
                      const QVector<QJsonObject> found =
                          onDay(agendasOf(service, user(request), request.field(QStringLiteral("type")),
                                          request.field(QStringLiteral("keyword"))),
                                day);
                      QJsonObject reply = result(true);
                      // Tells the client which day was used, which matters when the parameter was
                      // unreadable and the current day took its place.
                      reply.insert(QStringLiteral("todayString"), day.toString(DateFormat));
                      reply.insert(QStringLiteral("weekString"), weekdayName(day));
                      reply.insert(QStringLiteral("totleNum"), int(found.size()));
                      reply.insert(QStringLiteral("agendaList"), agendaItems(service, found, user(request)));
                      return DevService::json(reply);
                  });

    service.route(
        Controller, QStringLiteral("getAgendaCalendar"), [&service, state, user](const Request &request) {
            QDate day = dateField(request, QStringLiteral("appointData"));
            if (!day.isValid())
                day = QDate::currentDate();
            const QVector<QJsonObject> all =
                agendasOf(service, user(request), request.field(QStringLiteral("type")),
                          request.field(QStringLiteral("keyword")));
            // Six weeks from the Sunday on or before the first of the month.
            const QDate first(day.year(), day.month(), 1);
            // Qt counts Sunday as 7, so the remainder turns it into 0 and a month that begins on a
            // Sunday needs no leading days. If the first is a Wednesday, 3 % 7 = 3 goes back three
            // days to the Sunday before.
            const QDate start = first.addDays(-(first.dayOfWeek() % 7));
            QJsonArray cells;
            for (int i = 0; i < CalendarCells; ++i) {
                const QDate date = start.addDays(i);
                const QVector<QJsonObject> agendas = onDay(all, date);
                // Comparing the month number alone is enough, as 42 days cannot reach the same
                // month of another year. A day that is not in the holiday table gets an empty
                // string.
                cells.append(
                    QJsonObject{{QStringLiteral("thisMonth"), date.month() == day.month()},
                                {QStringLiteral("date"), date.toString(DateFormat)},
                                {QStringLiteral("day"), QString::number(date.day())},
                                {QStringLiteral("lunarCalendar"), LunarCalendar::cellText(date)},
                                {QStringLiteral("holiday"), state->holidays.value(date.toString(DateFormat))},
                                {QStringLiteral("agenda"), !agendas.isEmpty()},
                                {QStringLiteral("color"), 0},
                                {QStringLiteral("style"), dayStyle(agendas)}});
            }
            QJsonObject reply = result(true);
            reply.insert(QStringLiteral("calendarList"), cells);
            return DevService::json(reply);
        });

    service.route(
        Controller, QStringLiteral("getWeekShedule"), [&service, state, user](const Request &request) {
            const QDate start = dateField(request, QStringLiteral("startDate"));
            const QDate end = dateField(request, QStringLiteral("endDate"));
            const QVector<QJsonObject> all =
                agendasOf(service, user(request), request.field(QStringLiteral("type")),
                          request.field(QStringLiteral("keyword")));
            QJsonArray days;
            // The conditions also cover bad input: an invalid start, an invalid end or an end
            // before the start gives an empty array. A range of 60 days is cut to its first 31.
            for (QDate date = start; start.isValid() && date <= end && days.size() < WeekRequestDays;
                 date = date.addDays(1)) {
                int court = 0;
                int general = 0;
                // The conditional picks which of the two counters is raised, so an entry is
                // counted exactly once.
                for (const QJsonObject &agenda : onDay(all, date))
                    ++(agenda.value(QStringLiteral("type")).toInt() == CourtType ? court : general);
                // scheduleNum carries the court hearings and agendaNum all other entries.
                days.append(QJsonObject{
                    {QStringLiteral("date"), date.toString(DateFormat)},
                    {QStringLiteral("scheduleNum"), court},
                    {QStringLiteral("agendaNum"), general},
                    {QStringLiteral("week"), weekdayName(date)},
                    {QStringLiteral("day"), QString::number(date.day())},
                    {QStringLiteral("lunarCalendar"), LunarCalendar::cellText(date)},
                    {QStringLiteral("holiday"), state->holidays.value(date.toString(DateFormat))}});
            }
            // This reply is a bare array.
            return FakeService::Reply::json(QJsonDocument(days).toJson(QJsonDocument::Compact));
        });

    service.route(Controller, QStringLiteral("getEveryDayShedule"), [&service, user](const Request &request) {
        QDate day = dateField(request, QStringLiteral("appointData"));
        if (!day.isValid())
            day = QDate::currentDate();
        const QVector<QJsonObject> all =
            agendasOf(service, user(request), request.field(QStringLiteral("type")),
                      request.field(QStringLiteral("keyword")));
        // The entries of the requested day, which need not be the current date.
        const QVector<QJsonObject> today = onDay(all, day);
        // Tells the client whether asking getMoreSchedulePaging for earlier days is worthwhile.
        // Both use the same filters and the same comparison with the day.
        const bool more = std::any_of(all.begin(), all.end(),
                                      [&day](const QJsonObject &agenda) { return dayOf(agenda) < day; });
        QJsonArray list;
        // A day without entries gives an empty list, not a group with a total of 0.
        if (!today.isEmpty())
            list.append(daySchedules(service, today, day, user(request)));
        QJsonObject reply = result(true);
        reply.insert(QStringLiteral("more"), more);
        reply.insert(QStringLiteral("list"), list);
        return DevService::json(reply);
    });

    // Earlier days with entries, newest first, a few days a page; each page
    // lists its days oldest first, as the list puts it above what it shows.
    service.route(
        Controller, QStringLiteral("getMoreSchedulePaging"), [&service, user](const Request &request) {
            // Clients should send the same day for each page, since the set of earlier days, and
            // with it the page borders, is worked out anew from it.
            QDate day = dateField(request, QStringLiteral("appointData"));
            if (!day.isValid())
                day = QDate::currentDate();
            const QVector<QJsonObject> all =
                agendasOf(service, user(request), request.field(QStringLiteral("type")),
                          request.field(QStringLiteral("keyword")));
            QVector<QDate> earlier;
            for (const QJsonObject &agenda : all) {
                const QDate date = dayOf(agenda);
                // Collects each day once, however many entries it has, because paging goes by day.
                if (date < day && !earlier.contains(date))
                    earlier.append(date);
            }
            // Newest first, so that the first page holds the days closest to the requested one.
            std::sort(earlier.begin(), earlier.end(), [](const QDate &a, const QDate &b) { return a > b; });
            const Paging::Page page = Paging::page(
                earlier.size(), Paging::number(request, QStringLiteral("pageNum")), EarlierDaysPerPage);
            QVector<QDate> days = earlier.mid(int(page.first), int(page.end - page.first));
            // Puts the page back in calendar order. With entries on the 9th, 8th, 6th, 5th and
            // 2nd, the first page takes 9, 8, 6 and lists 6, 8, 9; the next takes 5, 2 and lists
            // 2, 5.
            std::reverse(days.begin(), days.end());
            QJsonArray list;
            for (const QDate &date : days)
                list.append(daySchedules(service, onDay(all, date), date, user(request)));
            QJsonObject reply = result(true);
            reply.insert(QStringLiteral("list"), list);
            reply.insert(QStringLiteral("pageNum"), page.number);
            reply.insert(QStringLiteral("pageSize"), EarlierDaysPerPage);
            reply.insert(QStringLiteral("totalPage"), page.totalPages);
            // The number of earlier days, not of entries, in line with the page size.
            reply.insert(QStringLiteral("total"), int(earlier.size()));
            return DevService::json(reply);
        });
}
