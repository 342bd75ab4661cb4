/*
 * Copies the parsed JSON of schedule replies into plain records, key by key. The list readers hand
 * a single-record reader to readList(), and replies that contain agendas go through readAgendas(),
 * so an entry is read by readAgendaItem() wherever it occurs. Files and reminders are left to the
 * shared parsers. Values are taken as the service sends them: nothing is computed, cross-checked
 * or converted to dates.
 */
#include "schedule/net/ScheduleReaders.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

namespace ScheduleNet {

namespace {

using namespace JsonRules;

// The shared textList() result is a vector, while the callers here need a QStringList, hence the
// conversion.
QStringList readTextList(const QJsonObject &object, const QString &key)
{
    return QStringList::fromVector(textList(object, key));
}

// Returns the list by value so that a record reader can fill a field in one assignment; the work
// is done by readAgendaItemList().
QVector<AgendaItem> readAgendas(const QJsonObject &object, const QString &key)
{
    QVector<AgendaItem> list;
    readAgendaItemList(array(object, key), list);
    return list;
}

// One day of the calendar view. "agenda" is only a flag here, not a list of entries as in other
// replies.
AgendaCalendarBean readAgendaCalendarBean(const QJsonObject &object)
{
    AgendaCalendarBean bean;
    bean.thisMonth = flag(object, QStringLiteral("thisMonth"));
    bean.date = text(object, QStringLiteral("date"));
    bean.day = text(object, QStringLiteral("day"));
    bean.lunarCalendar = text(object, QStringLiteral("lunarCalendar"));
    bean.holiday = text(object, QStringLiteral("holiday"));
    bean.agenda = flag(object, QStringLiteral("agenda"));
    bean.color = integer(object, QStringLiteral("color"));
    bean.style = integer(object, QStringLiteral("style"));
    return bean;
}

// Both counts come from the service. The record holds no entries, so they cannot be verified
// against anything here.
WeekSchedule readWeekSchedule(const QJsonObject &object)
{
    WeekSchedule day;
    day.date = text(object, QStringLiteral("date"));
    day.scheduleNum = integer(object, QStringLiteral("scheduleNum"));
    day.agendaNum = integer(object, QStringLiteral("agendaNum"));
    day.week = text(object, QStringLiteral("week"));
    day.day = text(object, QStringLiteral("day"));
    day.lunarCalendar = text(object, QStringLiteral("lunarCalendar"));
    day.holiday = text(object, QStringLiteral("holiday"));
    return day;
}

MonthShedule readMonthShedule(const QJsonObject &object)
{
    MonthShedule day;
    day.date = text(object, QStringLiteral("date"));
    // Text in this record, but an integer in AgendaCalendarBean; the two styles cannot be compared
    // directly.
    day.style = text(object, QStringLiteral("style"));
    return day;
}

EverySchedule readEverySchedule(const QJsonObject &object)
{
    EverySchedule day;
    day.agendaList = readAgendas(object, QStringLiteral("agendaList"));
    day.date = text(object, QStringLiteral("date"));
    // The service's own figure, not the size of agendaList, so code that walks the entries must
    // use the list's size.
    day.total = integer(object, QStringLiteral("total"));
    return day;
}

} // namespace

// Shared by all replies that list agendas, including those grouped by day, so a changed key or
// type here affects each of those views.
AgendaItem readAgendaItem(const QJsonObject &object)
{
    AgendaItem item;
    item.id = text(object, QStringLiteral("id"));
    item.startdate = text(object, QStringLiteral("startdate"));
    item.created = text(object, QStringLiteral("created"));
    item.username = text(object, QStringLiteral("username"));
    item.content = text(object, QStringLiteral("content"));
    item.reminddate = text(object, QStringLiteral("reminddate"));
    item.title = text(object, QStringLiteral("title"));
    item.type = integer(object, QStringLiteral("type"));
    item.address = text(object, QStringLiteral("address"));
    parseFileModelList(array(object, QStringLiteral("allFileList")), item.allFileList);
    // Only ids are given here; names and pictures of receivers come with the detail reply's
    // "receiverList".
    item.receiverIdList = readTextList(object, QStringLiteral("receiverIdList"));
    item.result = text(object, QStringLiteral("result"));
    item.allUserId = text(object, QStringLiteral("allUserId"));
    item.authority = integer(object, QStringLiteral("authority"));
    item.casename = text(object, QStringLiteral("casename"));
    item.finish = integer(object, QStringLiteral("finish"));
    // Kept as text although finish and authority are integers, so it has to be compared with a
    // string.
    item.isShare = text(object, QStringLiteral("isShare"));
    item.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    return item;
}

// The parameter named array hides JsonRules::array() inside this function, so the name means the
// data here and not the accessor used elsewhere.
void readAgendaItemList(const QJsonArray &array, QVector<AgendaItem> &list)
{
    readList(array, list, readAgendaItem);
}

// Used as the element reader for the detail's receiver list.
ReceiverInfo readReceiverInfo(const QJsonObject &object)
{
    ReceiverInfo receiver;
    receiver.allUserId = text(object, QStringLiteral("allUserId"));
    receiver.realname = text(object, QStringLiteral("realname"));
    receiver.headUrl = text(object, QStringLiteral("headUrl"));
    receiver.officename = text(object, QStringLiteral("officename"));
    return receiver;
}

// Given the top-level object instead of "bean", this would not find its keys and would return an
// empty detail without any error.
ScheduleDetailReply readScheduleDetailReply(const QJsonObject &object)
{
    ScheduleDetailReply detail;
    detail.id = text(object, QStringLiteral("id"));
    detail.content = text(object, QStringLiteral("content"));
    detail.lawCaseId = text(object, QStringLiteral("lawCaseId"));
    detail.startdate = text(object, QStringLiteral("startdate"));
    parseRemindList(array(object, QStringLiteral("remindList")), detail.remindList);
    detail.casename = text(object, QStringLiteral("casename"));
    detail.title = text(object, QStringLiteral("title"));
    detail.address = text(object, QStringLiteral("address"));
    detail.reminddate = text(object, QStringLiteral("reminddate"));
    parseFileModelList(array(object, QStringLiteral("allFileList")), detail.allFileList);
    // Receivers have no list reader of their own, so readList() is called directly with the
    // element reader.
    readList(array(object, QStringLiteral("receiverList")), detail.receiverList, readReceiverInfo);
    detail.type = integer(object, QStringLiteral("type"));
    detail.isShare = text(object, QStringLiteral("isShare"));
    return detail;
}

// The two lists are read independently; nothing here pairs their elements or compares their
// lengths.
CalendarScheduleReply readCalendarScheduleReply(const QJsonObject &object)
{
    CalendarScheduleReply reply;
    reply.dataList = readTextList(object, QStringLiteral("dataList"));
    reply.agendaList = readAgendas(object, QStringLiteral("agendaList"));
    return reply;
}

// The page figures are those of the reply, not of the request, and are not compared with the
// length of the list.
UserAgendaRemindReply readUserAgendaRemindReply(const QJsonObject &object)
{
    UserAgendaRemindReply reply;
    reply.list = readAgendas(object, QStringLiteral("list"));
    reply.pageNum = integer(object, QStringLiteral("pageNum"));
    reply.pageSize = integer(object, QStringLiteral("pageSize"));
    reply.totalPage = integer(object, QStringLiteral("totalPage"));
    reply.total = integer(object, QStringLiteral("total"));
    return reply;
}

TodayScheduleReply readTodayScheduleReply(const QJsonObject &object)
{
    TodayScheduleReply reply;
    reply.todayString = text(object, QStringLiteral("todayString"));
    // "totleNum" is the key as the reply spells it. Correcting the literal, here or in
    // readTrialScheduleReply(), would make the lookup miss.
    reply.totleNum = integer(object, QStringLiteral("totleNum"));
    reply.weekString = text(object, QStringLiteral("weekString"));
    reply.agendaList = readAgendas(object, QStringLiteral("agendaList"));
    return reply;
}

// Has no page size, unlike readUserAgendaRemindReply(), so a receiver that needs it must remember
// what it asked for.
TrialScheduleReply readTrialScheduleReply(const QJsonObject &object)
{
    TrialScheduleReply reply;
    reply.list = readAgendas(object, QStringLiteral("list"));
    reply.totalPage = integer(object, QStringLiteral("totalPage"));
    reply.totleNum = integer(object, QStringLiteral("totleNum"));
    reply.pageNum = integer(object, QStringLiteral("pageNum"));
    reply.status = text(object, QStringLiteral("status"));
    return reply;
}

// Reads two levels: a page of days, each with its own agendas. A page with two days of three
// entries gives two records holding three items each, not six in a row.
MoreEverySchedule readMoreEverySchedule(const QJsonObject &object)
{
    MoreEverySchedule reply;
    readEveryScheduleList(array(object, QStringLiteral("list")), reply.list);
    reply.pageNum = integer(object, QStringLiteral("pageNum"));
    reply.pageSize = integer(object, QStringLiteral("pageSize"));
    reply.totalPage = integer(object, QStringLiteral("totalPage"));
    reply.total = integer(object, QStringLiteral("total"));
    return reply;
}

// Exposes the list while the reader of a single day stays private to this file; the week, month
// and day lists follow the same pattern.
void readAgendaCalendarBeanList(const QJsonArray &array, QVector<AgendaCalendarBean> &list)
{
    readList(array, list, readAgendaCalendarBean);
}

void readWeekScheduleList(const QJsonArray &array, QVector<WeekSchedule> &list)
{
    readList(array, list, readWeekSchedule);
}

void readMonthSheduleList(const QJsonArray &array, QVector<MonthShedule> &list)
{
    readList(array, list, readMonthShedule);
}

// Serves both the first load of days and the later pages, so both yield the same records. Since
// the target is cleared, a caller collecting pages must append from a separate list.
void readEveryScheduleList(const QJsonArray &array, QVector<EverySchedule> &list)
{
    readList(array, list, readEverySchedule);
}

} // namespace ScheduleNet
