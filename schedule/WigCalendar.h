#pragma once

#include "common/RequestGeneration.h"

#include "schedule/net/ScheduleNet.h"

#include <QDate>
#include <QWidget>

class ScheduleOption;
class WigDay;

namespace Ui {
class WigCalendar;
}

// The month calendar of the day view: 42 cells, six weeks from a Sunday,
// filled from the service's calendar reply, with the selected day's number
// in large type and the month's previous and next buttons. Every show
// returns it to today.
class WigCalendar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCalendar)

public:
    explicit WigCalendar(QWidget *parent);
    ~WigCalendar() override;

    void toToday();
    void requestCalendar(const QDate &date);
    // Asks the selected date's month again.
    void reload();
    void dayCellGuide(QPixmap &pixmap, QRect &rect) const;

    QString selectedDate() const { return m_selectedDate; }
    QVector<WigDay *> cells() const { return m_cells; }

signals:
    void signalSelectDate(QString date, QString week);
    void signalMonthInfo(QVector<ScheduleNet::AgendaCalendarBean> reply, int month);
    void signalNewGuid();

public slots:
    void sltDayClicked(ScheduleNet::AgendaCalendarBean dateInfo, QString week);
    void sltShowPrevMonth();
    void sltShowNextMonth();
    void slotClickedDay(QString day);
    void slotGetAgendaCalendar(QVector<ScheduleNet::AgendaCalendarBean> reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMonth(int year, int month);
    void showYearMonth();

    Ui::WigCalendar *ui;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    QString m_selectedDate;
    ScheduleOption *m_option;
    QVector<WigDay *> m_cells;
    // Replies to older requests are dropped: quick month changes.
    RequestGeneration m_generation;
};
