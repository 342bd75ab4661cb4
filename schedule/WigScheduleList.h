#pragma once

#include "common/RequestGeneration.h"

#include "schedule/net/ScheduleNet.h"

#include <QWidget>

class ListPager;
class ScheduleOption;
class WigSchedule;

namespace Ui {
class WigScheduleList;
}

// The scrolling list of day groups beside the day calendar. Tab "日程"
// shows the entries of a day and pages back through earlier days; tab
// "清单" shows the open checklist from today on, a page at a time. In case
// mode it lists the entries of one case for the case workspace.
class WigScheduleList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigScheduleList)

public:
    WigScheduleList(QWidget *parent, bool caseMode);
    ~WigScheduleList() override;

    // The day tab: the host calls resetPaging, then setDay, whenever its
    // day or filters change. Nothing is asked while the list is hidden.
    void setDay(const QString &date, const QString &keyword, const QString &type);
    void resetPaging();
    // Case mode: every entry of the case matching the filters.
    void searchAgendas(const QString &searchType, const QString &lawCaseId, const QString &keyword,
                       const QString &founder);

    // The days and their entries, top to bottom.
    WigSchedule *rows() const { return m_rows; }

signals:
    void signalEditSchedule(QString id);
    // An entry was deleted.
    void signalUpdateSchelue();

public slots:
    void slotAllAgendaList(ScheduleNet::UserAgendaRemindReply reply);
    void slotGetEveryDayShedule(bool more, QVector<ScheduleNet::EverySchedule> days);
    void slotGetMoreSchedulePaging(ScheduleNet::MoreEverySchedule reply);
    void slotDeleteSchedule(QString id);
    void slotFinishedSchedule(QString id, bool finished);
    void slotDeleteAgendaReply(bool reply, QString deleteId);

private slots:
    void on_toolButton_scheduleList_clicked();
    void on_toolButton_scheduleCheckList_clicked();
    void slotUpdateAgendaFinish(bool result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestDay();
    // Sends the request for one page of the checklist; the pager calls it.
    void loadCheckListPage(int pageNum, const QString &token);
    // Entries of a listing that does not group them by day: a day for each
    // date, in date order.
    void addDateGroups(const QVector<ScheduleNet::AgendaItem> &items);
    void updateEmpty();

    Ui::WigScheduleList *ui;
    WigSchedule *m_rows;
    ScheduleOption *m_option;
    // The checklist's pages, as the view scrolls.
    ListPager *m_checkPager;
    // The earlier days' pages, one a click on "more".
    ListPager *m_morePager;
    QString m_date;
    bool m_caseMode;
    bool m_hasMore = true;
    QString m_type;
    QString m_lawCaseId;
    QString m_keyword;
    QString m_founder;
    // The day list and the case's entries; both come in one reply.
    RequestGeneration m_generation;
};
