#pragma once

#include "network/net/NetworkOption.h"
#include "schedule/net/ScheduleNet.h"

class QJsonArray;

// The schedule's server API: entries are read, added, changed, finished and
// deleted, and the day, week, month and list views get their data. Every
// schedule widget that talks to the service owns one. Callers pass every
// value, the logged-in user's identifier and the value meaning "all types"
// included; this class adds no defaults.
//
// The list requests whose replies can be overtaken by a newer request take
// a trailing userData; the receiver reads it with replyUserData() while the
// answering signal is emitted and drops stale replies. updateAgendaFinish
// carries the entry id there, so a list can revert the right row.
class ScheduleOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(ScheduleOption)

public:
    explicit ScheduleOption(QObject *parent);

    // The check list: the agendas in state "4", fifteen a page.
    static constexpr int CheckListPageSize = 15;
    static QString checkListStatus() { return QStringLiteral("4"); }

    void getAgendaRemindById(const QString &allUserId, const QString &id);
    void delAgenda(const QString &allUserId, const QString &id);
    // Multipart posts: files go as "uploaded_file" parts, without a transfer
    // record and without a time-out.
    void updateAgenda(const QString &id, const QString &content, const QString &lawCaseId,
                      const QString &allUserId, const QString &startdate, const QString &address,
                      const QString &type, const QVector<RemindInfo> &reminds, const TextList &delFileIds,
                      const TextList &receiverIds, const TextList &filePaths);
    void addUserAgenda(const QString &content, const QString &lawCaseId, const QString &allUserId,
                       const QString &startdate, const QString &address, const QString &type,
                       const QVector<RemindInfo> &reminds, const TextList &receiverIds,
                       const TextList &filePaths, const TextList &relevanceFileIds);
    void getAgendaListByAppointData(const QString &allUserId, const QString &keyword,
                                    const QString &appointData, int type, const QString &status,
                                    const QString &userData = QString());
    void getAllAgendaList(const QString &allUserId, const QString &type, const QString &lawCaseId,
                          const QString &keyword, int pageNum, int pageSize, const QString &appointData,
                          const QString &showBefore, const QString &status, const QString &searchType,
                          const QString &founder, const QString &userData = QString());
    void getAgendaListByCustom(const QString &allUserId, const QString &type, const QString &keyword,
                               const QString &parameter);
    void getAgendaCalendar(const QString &allUserId, const QString &appointData, const QString &type,
                           const QString &keyword, const QString &userData = QString());
    void getWeekShedule(const QString &allUserId, const QString &type, const QString &keyword,
                        const QString &startDate, const QString &endDate,
                        const QString &userData = QString());
    // finish: 1 finished, 0 open.
    void updateAgendaFinish(const QString &allUserId, const QString &id, int finish);
    void getEveryDayShedule(const QString &allUserId, const QString &appointData, const QString &appointMonth,
                            const QString &type, const QString &keyword, const QString &userData = QString());
    void getMoreSchedulePaging(const QString &allUserId, const QString &appointData, const QString &type,
                               const QString &keyword, int pageNum, const QString &userData = QString());

    // The userData of the reply being answered; empty outside a signal.

signals:
    void signalTrialScheduleReply(ScheduleNet::TrialScheduleReply reply);
    void signalNormalScheduleReply(ScheduleNet::NormalScheduleReply reply);
    void signalAgendaReminByIdReply(ScheduleNet::ScheduleDetailReply reply);
    // Success and the id the reply names.
    void signalDeleteAgendaReply(bool result, QString id);
    void signalUpdateAgendaReply(bool result);
    void signalAddUserAgendaReply(bool result);
    void signalListByAppointDate(ScheduleNet::CalendarScheduleReply reply);
    void signalCourtAgendaListByAppointDate(ScheduleNet::CalendarScheduleReply reply);
    void signalAllAgendaList(ScheduleNet::UserAgendaRemindReply reply);
    void signalListByCoustom(ScheduleNet::TodayScheduleReply reply);
    void signalAgendaCalendar(QVector<ScheduleNet::AgendaCalendarBean> reply);
    void signalGetMonthShedule(QVector<ScheduleNet::MonthShedule> reply);
    void signalGetWeekShedule(QVector<ScheduleNet::WeekSchedule> reply);
    void signalUpdateAgendaFinish(bool result);
    void signalGetEveryDayShedule(bool more, QVector<ScheduleNet::EverySchedule> days);
    void signalGetMoreSchedulePaging(ScheduleNet::MoreEverySchedule reply);

protected:
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
    void postForm(ScheduleNet::Action action, const QString &actId, const FormFields &fields,
                  const QString &userData = QString());
    void dispatch(int actionId, const QJsonObject &object, const QJsonArray &array);
};
