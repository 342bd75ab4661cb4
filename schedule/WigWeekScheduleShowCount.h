#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QWidget>

namespace Ui {
class WigWeekScheduleShowCount;
}

// The summary cell of a week row: how many court hearings and general
// entries the day has, its lunar date or holiday mark, and an add button
// while the pointer is over the row.
class WigWeekScheduleShowCount final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWeekScheduleShowCount)

public:
    explicit WigWeekScheduleShowCount(QWidget *parent);
    ~WigWeekScheduleShowCount() override;

    void setWeekSchedule(const ScheduleNet::WeekSchedule &schedule);
    ScheduleNet::WeekSchedule weekSchedule() const { return m_schedule; }

signals:
    void signalNewSchedule(QString date);
    void signalMouseHover(bool hover);
    void signalDoubleClicked(QString date);

public slots:
    void on_pushButton_addSchedule_clicked();
    void slotMouseHover(bool hover);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ScheduleNet::WeekSchedule m_schedule;
    Ui::WigWeekScheduleShowCount *ui;
};
