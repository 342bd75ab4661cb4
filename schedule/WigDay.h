#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QWidget>

namespace Ui {
class WigDay;
}

// One day cell of the day calendar: day number, lunar date, holiday mark and
// a dot when the day has entries. Only cells of the shown month respond.
class WigDay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigDay)

public:
    explicit WigDay(QWidget *parent);
    ~WigDay() override;

    void setDayInfo(const ScheduleNet::AgendaCalendarBean &info, const QString &weekday);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Emits signalClicked as a release over the cell would.
    void click();
    // The entry's day text, as the cell shows it.
    QString date() const;
    ScheduleNet::AgendaCalendarBean dayInfo() const { return m_info; }

signals:
    void signalClicked(ScheduleNet::AgendaCalendarBean date, QString week);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateStyle();

    Ui::WigDay *ui;
    ScheduleNet::AgendaCalendarBean m_info;
    QString m_weekday;
    bool m_selected = false;
    bool m_today = false;
    // Taken once: a cell keeps its "今" past midnight.
    QString m_todayDate;
};
