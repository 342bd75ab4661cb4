/*
 * Registers the schedule records and replies with Qt's meta-type system under their full names,
 * which lets queued signals and QVariant carry them. It has to run before the first queued
 * delivery of one of these types, since Qt cannot copy an unregistered argument into an event.
 */
#include "schedule/ScheduleMetaTypes.h"

#include "network/net/SharedMetaTypes.h"
#include "schedule/net/ScheduleNet.h"

void registerScheduleMetaTypes()
{
    // The strings must match the type names as the signals spell them, namespace included, because
    // a queued connection looks its arguments up by that text. Records that also travel in a
    // QVector register the list type along with the element.
    registerWithList<ScheduleNet::AgendaItem>("ScheduleNet::AgendaItem", "QVector<ScheduleNet::AgendaItem>");
    registerWithList<ScheduleNet::ReceiverInfo>("ScheduleNet::ReceiverInfo",
                                                "QVector<ScheduleNet::ReceiverInfo>");
    qRegisterMetaType<ScheduleNet::ScheduleDetailReply>("ScheduleNet::ScheduleDetailReply");
    qRegisterMetaType<ScheduleNet::CalendarScheduleReply>("ScheduleNet::CalendarScheduleReply");
    qRegisterMetaType<ScheduleNet::UserAgendaRemindReply>("ScheduleNet::UserAgendaRemindReply");
    qRegisterMetaType<ScheduleNet::TodayScheduleReply>("ScheduleNet::TodayScheduleReply");
    registerWithList<ScheduleNet::AgendaCalendarBean>("ScheduleNet::AgendaCalendarBean",
                                                      "QVector<ScheduleNet::AgendaCalendarBean>");
    registerWithList<ScheduleNet::WeekSchedule>("ScheduleNet::WeekSchedule",
                                                "QVector<ScheduleNet::WeekSchedule>");
    registerWithList<ScheduleNet::MonthShedule>("ScheduleNet::MonthShedule",
                                                "QVector<ScheduleNet::MonthShedule>");
    registerWithList<ScheduleNet::EverySchedule>("ScheduleNet::EverySchedule",
                                                 "QVector<ScheduleNet::EverySchedule>");
    qRegisterMetaType<ScheduleNet::MoreEverySchedule>("ScheduleNet::MoreEverySchedule");
    qRegisterMetaType<ScheduleNet::TrialScheduleReply>("ScheduleNet::TrialScheduleReply");
    // The general list is the court-hearing record under its own name.
    qRegisterMetaType<ScheduleNet::NormalScheduleReply>("ScheduleNet::NormalScheduleReply");
}
