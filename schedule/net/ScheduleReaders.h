#pragma once

#include "schedule/net/ScheduleNet.h"

class QJsonArray;
class QJsonObject;

// Readers of the schedule's reply records, by the shared rules of
// JsonRules.h. They keep no state and never fail. The list readers clear
// their target, then append one record per object element in array order.
namespace ScheduleNet {

AgendaItem readAgendaItem(const QJsonObject &object);
void readAgendaItemList(const QJsonArray &array, QVector<AgendaItem> &list);
ReceiverInfo readReceiverInfo(const QJsonObject &object);
// Takes the reply's "bean" object.
ScheduleDetailReply readScheduleDetailReply(const QJsonObject &object);

// These take the reply's top-level object.
CalendarScheduleReply readCalendarScheduleReply(const QJsonObject &object);
UserAgendaRemindReply readUserAgendaRemindReply(const QJsonObject &object);
TodayScheduleReply readTodayScheduleReply(const QJsonObject &object);
// Also reads NormalScheduleReply, the same record.
TrialScheduleReply readTrialScheduleReply(const QJsonObject &object);
MoreEverySchedule readMoreEverySchedule(const QJsonObject &object);

void readAgendaCalendarBeanList(const QJsonArray &array, QVector<AgendaCalendarBean> &list);
void readWeekScheduleList(const QJsonArray &array, QVector<WeekSchedule> &list);
void readMonthSheduleList(const QJsonArray &array, QVector<MonthShedule> &list);
void readEveryScheduleList(const QJsonArray &array, QVector<EverySchedule> &list);

} // namespace ScheduleNet
