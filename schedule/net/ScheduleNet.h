#pragma once

#include "network/net/NetworkDefine.h"
#include "network/net/RemindInfo.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// The schedule's reply records. A schedule entry is an "agenda" on the wire.
// Plain values: copied freely and passed by value through ScheduleOption's
// signals.
namespace ScheduleNet {

// The action numbers of ScheduleOption. 300, 301, 307 and 311 have reply
// handling and signals but no request that sends them.
enum Action
{
    getTrialSchedule = 300,
    getNormalSchedule = 301,
    getAgendaRemindById = 302,
    delAgenda = 303,
    updateAgenda = 304,
    addUserAgenda = 305,
    getAgendaListByAppointData = 306,
    getCourtAgendaListByAppointData = 307,
    getAllAgendaList = 308,
    getAgendaListByCustom = 309,
    getAgendaCalendar = 310,
    getMonthShedule = 311,
    getWeekShedule = 312,
    updateAgendaFinish = 313,
    getEveryDayShedule = 314,
    getMoreSchedulePaging = 315,
};

// One schedule entry of a list reply.
struct AgendaItem
{
    QString id;
    QString startdate; // "yyyy-MM-dd HH:mm"
    QString created;
    QString username;
    QString content;
    QString reminddate;
    QString title;
    int type = 0; // 1401 general schedule, 1402 court hearing
    QString address;
    QVector<Network::AllFileModel> allFileList;
    QStringList receiverIdList;
    QString result;
    QString allUserId; // the creator
    int authority = 0;
    QString casename;
    int finish = 0; // 1 finished
    QString isShare;
    QString lawCaseId;
};

// One receiver of a schedule entry.
struct ReceiverInfo
{
    QString allUserId;
    QString realname;
    QString headUrl;
    QString officename;
};

// The full detail of one schedule entry.
struct ScheduleDetailReply
{
    QString id;
    QString content;
    QString lawCaseId;
    QString startdate;
    QVector<RemindInfo> remindList;
    QString casename;
    QString title;
    QString address;
    QString reminddate;
    QVector<Network::AllFileModel> allFileList;
    QVector<ReceiverInfo> receiverList;
    int type = 0;
    QString isShare;
};

// The entries of one appointed date.
struct CalendarScheduleReply
{
    QStringList dataList;
    QVector<AgendaItem> agendaList;
};

// One page of the schedule list.
struct UserAgendaRemindReply
{
    QVector<AgendaItem> list;
    int pageNum = 0;
    int pageSize = 0;
    int totalPage = 0;
    int total = 0;
};

// The entries found by a custom query.
struct TodayScheduleReply
{
    QString todayString;
    int totleNum = 0;
    QString weekString;
    QVector<AgendaItem> agendaList;
};

// One day cell of the calendar.
struct AgendaCalendarBean
{
    bool thisMonth = false;
    QString date;
    QString day;
    QString lunarCalendar;
    QString holiday; // "1" official rest day, "2" moved working day
    bool agenda = false;
    int color = 0;
    int style = 0; // 0 none, 1 general entries, 2 court hearings, else both
};

// One day of the week reply.
struct WeekSchedule
{
    QString date;
    int scheduleNum = 0; // court hearings
    int agendaNum = 0;   // general entries
    QString week;
    QString day;
    QString lunarCalendar;
    QString holiday;
};

// One day of the month reply; style is text here.
struct MonthShedule
{
    QString date;
    QString style;
};

// The entries of one day.
struct EverySchedule
{
    QVector<AgendaItem> agendaList;
    QString date;
    int total = 0;
};

// A further page of days.
struct MoreEverySchedule
{
    QVector<EverySchedule> list;
    int pageNum = 0;
    int pageSize = 0;
    int totalPage = 0;
    int total = 0;
};

// The court-hearing list; the general list has the same shape.
struct TrialScheduleReply
{
    QVector<AgendaItem> list;
    int totalPage = 0;
    int totleNum = 0;
    int pageNum = 0;
    QString status;
};

using NormalScheduleReply = TrialScheduleReply;

} // namespace ScheduleNet

Q_DECLARE_METATYPE(ScheduleNet::AgendaItem)
Q_DECLARE_METATYPE(ScheduleNet::ReceiverInfo)
Q_DECLARE_METATYPE(ScheduleNet::ScheduleDetailReply)
Q_DECLARE_METATYPE(ScheduleNet::CalendarScheduleReply)
Q_DECLARE_METATYPE(ScheduleNet::UserAgendaRemindReply)
Q_DECLARE_METATYPE(ScheduleNet::TodayScheduleReply)
Q_DECLARE_METATYPE(ScheduleNet::AgendaCalendarBean)
Q_DECLARE_METATYPE(ScheduleNet::WeekSchedule)
Q_DECLARE_METATYPE(ScheduleNet::MonthShedule)
Q_DECLARE_METATYPE(ScheduleNet::EverySchedule)
Q_DECLARE_METATYPE(ScheduleNet::MoreEverySchedule)
Q_DECLARE_METATYPE(ScheduleNet::TrialScheduleReply)
