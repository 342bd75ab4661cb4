#pragma once

#include "common/RequestGeneration.h"
#include "schedule/net/ScheduleNet.h"

#include <QVector>
#include <QWidget>

class DlgScheduleList;
class MonthLabel;
class QDate;
class ScheduleOption;
class WigMonthChoose;

namespace Ui {
class WigMonthSchedule;
}

// The month view of the schedule page: six weeks of day cells, Sunday
// first, with the year and month chooser along the bottom. Its marks follow
// the page's keyword and type filter. Every show and every reload return it
// to the current month; only the chooser moves it elsewhere.
class WigMonthSchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMonthSchedule)

public:
    static constexpr int CellCount = 42;

    explicit WigMonthSchedule(QWidget *parent);
    ~WigMonthSchedule() override;

    void requestCalendar(const QDate &date);
    void setFilter(const QString &keyword, const QString &type);
    void reload();

    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    const QVector<MonthLabel *> &cells() const { return m_cells; }
    WigMonthChoose *chooser() const { return m_chooser; }
    DlgScheduleList *dayList() const { return m_dayList; }

signals:
    void signalNewSchedule(QString date);
    void signalUpdateSchelue();

public slots:
    void slotShowPrevYear();
    void slotShowNextYear();
    void slotGetAgendaCalendar(QVector<ScheduleNet::AgendaCalendarBean> reply);
    void slotClickedMonth(int month);
    void slotDoubleClicked(QString date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initGrid();
    void showMonth(int year, int month);
    void showToday();

    Ui::WigMonthSchedule *ui;
    QVector<MonthLabel *> m_cells;
    WigMonthChoose *m_chooser = nullptr;
    DlgScheduleList *m_dayList = nullptr;
    ScheduleOption *m_option;
    int m_year = 0;
    int m_month = 0;
    QString m_keyword;
    QString m_type = QStringLiteral("0");
    RequestGeneration m_generation;
};
