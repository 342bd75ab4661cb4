#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QWidget>

namespace Ui {
class MonthLabel;
}

// One day cell of the month view: the day, its lunar date or holiday mark,
// marks for the kinds of entries on it, and an add button while the pointer
// is over a day of the shown month. The grid's two bottom corner cells keep
// their rounded corner.
class MonthLabel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MonthLabel)

public:
    explicit MonthLabel(QWidget *parent);
    ~MonthLabel() override;

    void setDayInfo(const ScheduleNet::AgendaCalendarBean &entry, bool bottomLeft, bool bottomRight);
    ScheduleNet::AgendaCalendarBean dayInfo() const { return m_entry; }

signals:
    void signalNewSchedule(QString date);
    void signalDoubleClicked(QString date);

public slots:
    void on_pushButton_addSchedule_clicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Ui::MonthLabel *ui;
    ScheduleNet::AgendaCalendarBean m_entry;
    bool m_bottomLeft = false;
    bool m_bottomRight = false;
};
