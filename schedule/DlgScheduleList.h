#pragma once

#include "common/RequestGeneration.h"

#include "common/CommonDialog.h"
#include "schedule/net/ScheduleNet.h"

class ListPager;
class ScheduleOption;
class WigAddModifySchedule;
class WigSchedule;

namespace Ui {
class DlgScheduleList;
}

// The entries of one date, opened from the week and month views, with the
// checklist as its second tab. The group keeps its place when its last row
// is deleted. An entry opens in the dialog's own editor, which takes the
// list's place until it returns.
class DlgScheduleList final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgScheduleList)

public:
    explicit DlgScheduleList(QWidget *parent);
    ~DlgScheduleList() override;

    void setFilter(const QString &keyword, const QString &type);
    void showDate(const QString &date);

    WigSchedule *group() const { return m_group; }
    WigAddModifySchedule *editor() const { return m_editor; }

signals:
    // After a confirmed delete or a confirmed save in the editor.
    void signalUpdateSchelue();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotListByAppointDate(ScheduleNet::CalendarScheduleReply reply);
    void slotEditSchedule(QString schedleId);
    void slotDeleteSchedule(QString id);
    void slotFinishedSchedule(QString id, bool finish);
    void slotDeleteAgendaReply(bool reply, QString deleteId);
    void slotAllAgendaList(ScheduleNet::UserAgendaRemindReply reply);
    void slotUpdateAgendaFinish(bool result);
    void on_toolButton_scheduleList_clicked();
    void on_toolButton_scheduleCheckList_clicked();
    void slotUpdateSchelue();
    void slotReturn();

private:
    void updateEmpty(bool empty);
    // Sends the request for one page of the checklist; the pager calls it.
    void loadCheckListPage(int pageNum, const QString &token);

    Ui::DlgScheduleList *ui;
    WigSchedule *m_group;
    WigAddModifySchedule *m_editor;
    ScheduleOption *m_option;
    // The checklist's pages.
    ListPager *m_checkPager;
    QString m_date;
    QString m_keyword;
    QString m_type = QStringLiteral("0");
    // The day's entries, which come in one reply.
    RequestGeneration m_generation;
};
