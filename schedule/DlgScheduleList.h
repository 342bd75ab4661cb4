#pragma once

#include "common/RequestGeneration.h"

#include "common/CommonDialog.h"
#include "schedule/net/ScheduleNet.h"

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
    void slotTableWidgetBottom(int value);
    void slotUpdateSchelue();
    void slotReturn();

private:
    void loadCheckListPage();
    void fillView();
    void watchScroll(bool watch);
    void updateEmpty(bool empty);

    Ui::DlgScheduleList *ui;
    WigSchedule *m_group;
    WigAddModifySchedule *m_editor;
    ScheduleOption *m_option;
    QString m_date;
    int m_pageNum = 1;
    int m_totalPage = 0;
    int m_firstPage = 1;
    QString m_keyword;
    QString m_type = QStringLiteral("0");
    bool m_watchingScroll = false;
    RequestGeneration m_generation;
};
