/*
 * Keeps a six-week grid of day cells in step with the service's calendar reply and reports the day
 * the user is on. A show, a month change or a reload first fixes the selected date and then sends
 * a request. The reply fills the cells and clicks the one holding that date, so a program-made
 * selection takes the same path as a mouse click and ends in signalSelectDate. The selected date
 * therefore has to be stored before the reply arrives.
 */
#include "schedule/WigCalendar.h"

#include "common/Constants.h"
#include "common/Date.h"
#include "common/Global.h"
#include "schedule/StyleProperty.h"
#include "schedule/WigDay.h"
#include "schedule/net/ScheduleOption.h"
#include "ui_WigCalendar.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int CellCount = 42;
// Index 10 lies in row 10 / 7 = 1 and column 10 % 7 = 3, the fourth cell of the second week.
constexpr int GuideCell = 10;
constexpr int GuideDelayMs = 200;

} // namespace

WigCalendar::WigCalendar(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigCalendar),
      m_selectedDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
      m_option(new ScheduleOption(this))
{
    ui->setupUi(this);
    ui->frame_lunarTitle->hide();
    const QList<QLabel *> weekLabels = {ui->labelWeek_0, ui->labelWeek_1, ui->labelWeek_2, ui->labelWeek_3,
                                        ui->labelWeek_4, ui->labelWeek_5, ui->labelWeek_6};
    for (int i = 0; i < weekLabels.size(); ++i) {
        // The seven labels give up their numbered names for a shared one, so one style rule can
        // match them all; the ui pointers still reach each label.
        weekLabels[i]->setObjectName(QStringLiteral("labelWeek"));
        weekLabels[i]->setText(WEEKDAY_SHORT_NAMES.at(i));
    }
    setStyleProperty(weekLabels.first(), "weekend", true);
    setStyleProperty(weekLabels.last(), "weekend", true);
    for (int i = 0; i < CellCount; ++i) {
        auto *cell = new WigDay(ui->frame_dayCalendar);
        connect(cell, &WigDay::signalClicked, this, &WigCalendar::sltDayClicked);
        // Row and column come from the running index: cell 8 goes to row 1, column 1. The append
        // below keeps m_cells in the same order, which lets a reply be matched to cells by index.
        ui->gridLayoutBody->addWidget(cell, i / 7, i % 7);
        m_cells.append(cell);
    }
    connect(ui->pushButton_prevMonth, &QPushButton::clicked, this, &WigCalendar::sltShowPrevMonth);
    connect(ui->pushButton_nextMonth, &QPushButton::clicked, this, &WigCalendar::sltShowNextMonth);
    connect(m_option, &ScheduleOption::signalAgendaCalendar, this, &WigCalendar::slotGetAgendaCalendar);
    // The widget filters its own events to notice when it is shown.
    installEventFilter(this);
}

WigCalendar::~WigCalendar()
{
    delete ui;
}

// The selected date is set before the request because the reply looks for it among the new cells.
void WigCalendar::toToday()
{
    const QDate today = QDate::currentDate();
    m_year = today.year();
    m_month = today.month();
    m_day = today.day();
    showYearMonth();
    ui->label_bigDay->setText(QString::number(m_day));
    m_selectedDate = today.toString(QStringLiteral("yyyy-MM-dd"));
    requestCalendar(today);
}

// Sends the request without touching the shown year, month or selection; callers set those first.
// Taking the next generation makes replies to earlier requests stale.
void WigCalendar::requestCalendar(const QDate &date)
{
    m_option->getAgendaCalendar(Global::instance()->userInfo().allUserId,
                                date.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("0"), QString(),
                                m_generation.next());
}

// The selection stays, so the reply clicks the same day again and signalSelectDate goes out once
// more. Hosts use this to refresh whatever depends on the day.
void WigCalendar::reload()
{
    requestCalendar(QDate::fromString(m_selectedDate, QStringLiteral("yyyy-MM-dd")));
}

void WigCalendar::dayCellGuide(QPixmap &pixmap, QRect &rect) const
{
    // With too few cells the caller gets a null pixmap and a null rect, which it can test for.
    if (ui->gridLayoutBody->count() <= GuideCell) {
        pixmap = QPixmap();
        rect = QRect();
        return;
    }
    QWidget *cell = ui->gridLayoutBody->itemAt(GuideCell)->widget();
    pixmap = cell->grab();
    // In the calendar's coordinates, across every frame between the two: the
    // highlight must fall on the cell it shows, not one beside it.
    rect = QRect(cell->mapTo(this, QPoint(0, 0)), cell->size());
}

void WigCalendar::sltDayClicked(ScheduleNet::AgendaCalendarBean dateInfo, QString week)
{
    // All cells are cleared before the sender is marked, so at most one stays selected. A call
    // that does not come from a cell's signal leaves none marked.
    for (WigDay *cell : qAsConst(m_cells))
        cell->setSelected(false);
    if (auto *clicked = qobject_cast<WigDay *>(sender()))
        clicked->setSelected(true);
    showYearMonth();
    const QDate date = QDate::fromString(dateInfo.date, QStringLiteral("yyyy-MM-dd"));
    // A date that does not parse clears the large number.
    ui->label_bigDay->setText(date.isValid() ? QString::number(date.day()) : QString());
    m_selectedDate = dateInfo.date;
    emit signalSelectDate(dateInfo.date, week);
}

void WigCalendar::sltShowPrevMonth()
{
    // January steps back into the previous year: 2024-01 becomes 2023-12.
    if (m_month <= 1)
        showMonth(m_year - 1, 12);
    else
        showMonth(m_year, m_month - 1);
}

void WigCalendar::sltShowNextMonth()
{
    if (m_month >= 12)
        showMonth(m_year + 1, 1);
    else
        showMonth(m_year, m_month + 1);
}

// Moves to a month and picks a day in it. The month must be 1 to 12, which both callers ensure by
// wrapping at the year's ends.
void WigCalendar::showMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    showYearMonth();
    // The day of the old selection, or the first when the month is shorter
    // (31 March to April gives 1 April).
    const int oldDay = QDate::fromString(m_selectedDate, QStringLiteral("yyyy-MM-dd")).day();
    // A selection that does not parse has day 0, which the lower bound turns into 1.
    const int day = oldDay >= 1 && oldDay <= Date::monthDays(year, month) ? oldDay : 1;
    const QDate selected(year, month, day);
    m_selectedDate = selected.toString(QStringLiteral("yyyy-MM-dd"));
    requestCalendar(selected);
}

// Takes a day number such as "30". The grid can show that number twice, once from a neighbouring
// month, so thisMonth decides which cell is meant.
void WigCalendar::slotClickedDay(QString day)
{
    for (WigDay *cell : qAsConst(m_cells)) {
        if (cell->date() == day && cell->dayInfo().thisMonth) {
            cell->click();
            return;
        }
    }
}

void WigCalendar::slotGetAgendaCalendar(QVector<ScheduleNet::AgendaCalendarBean> reply)
{
    // The reply carries the generation of its request; only the latest one may fill the grid, or a
    // slow reply would show the wrong month.
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    // Listeners learn of the month before the click below, so the day chooser has its labels and
    // buttons ready when the day is checked.
    emit signalMonthInfo(reply, m_month);
    // Entries beyond the grid have no cell; cells beyond the reply keep
    // what they showed.
    const int filled = std::min(int(reply.size()), int(m_cells.size()));
    // The click waits until the loop is done, so its handlers see a completely filled grid.
    WigDay *toSelect = nullptr;
    for (int i = 0; i < filled; ++i) {
        WigDay *cell = m_cells.at(i);
        cell->setDayInfo(reply.at(i), WEEKDAY_NAMES.at(i % 7));
        cell->setSelected(false);
        // A cell outside the shown month would ignore the click, so it is not taken even if its
        // date matches.
        if (reply.at(i).date == m_selectedDate && reply.at(i).thisMonth && !toSelect)
            toSelect = cell;
    }
    if (toSelect)
        toSelect->click();
    QTimer::singleShot(GuideDelayMs, this, &WigCalendar::signalNewGuid);
}

bool WigCalendar::eventFilter(QObject *watched, QEvent *event)
{
    // A selection made before the widget was hidden is replaced by today.
    if (watched == this && event->type() == QEvent::Show)
        toToday();
    return QWidget::eventFilter(watched, event);
}

void WigCalendar::showYearMonth()
{
    ui->label_YearDay->setText(QStringLiteral("%1年%2月").arg(m_year).arg(m_month));
}
