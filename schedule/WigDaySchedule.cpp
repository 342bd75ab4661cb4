/*
 * Joins the calendar, the entry list and the day chooser so that all three follow one selected
 * day. The calendar leads: a day picked in the chooser is clicked in the calendar, whose
 * signalSelectDate then reaches slotCurrentDate, and that loads the list and checks the chooser's
 * button. The filters are kept here because each new day has to be loaded with them.
 */
#include "schedule/WigDaySchedule.h"

#include "common/UiUtils.h"
#include "schedule/WigCalendar.h"
#include "schedule/WigDayChoose.h"
#include "schedule/WigScheduleList.h"
#include "ui_WigDaySchedule.h"

#include <QDate>
#include <QEvent>
#include <QPixmap>

WigDaySchedule::WigDaySchedule(QWidget *parent) : QWidget(parent), ui(new Ui::WigDaySchedule)
{
    ui->setupUi(this);
    ui->horizontalLayout_widget->setSpacing(scaleByDpi(9));
    initChildren();
}

WigDaySchedule::~WigDaySchedule()
{
    delete ui;
}

void WigDaySchedule::initChildren()
{
    installEventFilter(this);

    m_calendar = new WigCalendar(this);
    connect(m_calendar, &WigCalendar::signalSelectDate, this, &WigDaySchedule::slotCurrentDate);
    connect(m_calendar, &WigCalendar::signalNewGuid, this, &WigDaySchedule::signalNewGuid);
    // The stretch factors 2 and 8 give the list four times the calendar's share of the width.
    ui->horizontalLayout_widget->addWidget(m_calendar, 2);

    m_list = new WigScheduleList(this, false);
    connect(m_list, &WigScheduleList::signalEditSchedule, this, &WigDaySchedule::signalEditSchedule);
    connect(m_list, &WigScheduleList::signalUpdateSchelue, this, &WigDaySchedule::slotUpdateSchelue);
    ui->horizontalLayout_widget->addWidget(m_list, 8);

    m_chooser = new WigDayChoose(this);
    // The chooser gets the month straight from the calendar's accepted reply, so its buttons match
    // the cells.
    connect(m_calendar, &WigCalendar::signalMonthInfo, m_chooser, &WigDayChoose::slotMonthInfo);
    connect(m_chooser, &WigDayChoose::signalPrevMonth, m_calendar, &WigCalendar::sltShowPrevMonth);
    connect(m_chooser, &WigDayChoose::signalNextMonth, m_calendar, &WigCalendar::sltShowNextMonth);
    connect(m_chooser, &WigDayChoose::signalClickedDay, m_calendar, &WigCalendar::slotClickedDay);
    ui->verticalLayout_dayCalendar->addWidget(m_chooser);

    // Gives the list a valid day for a first load that comes before any calendar reply.
    m_selectedDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

void WigDaySchedule::toToday()
{
    m_calendar->toToday();
}

// The filters are also stored, for loads started later by a new day, a reload or a show.
void WigDaySchedule::setFilter(const QString &keyword, const QString &type)
{
    m_list->resetPaging();
    m_list->setDay(m_selectedDate, keyword, type);
    m_keyword = keyword;
    m_type = type;
}

// The list loads at once; when the calendar's reply selects the day again, slotCurrentDate loads
// it a second time.
void WigDaySchedule::reload()
{
    m_calendar->reload();
    loadList();
}

void WigDaySchedule::calendarGuide(QPixmap &pixmap, QRect &rect) const
{
    pixmap = m_calendar->grab();
    // The calendar is a direct child in this widget's layout, so its geometry is already in the
    // day view's coordinates.
    rect = m_calendar->geometry();
}

void WigDaySchedule::dayCellGuide(QPixmap &pixmap, QRect &rect) const
{
    // The rect arrives in the calendar's coordinates. With the calendar at (10, 20), a cell at
    // (100, 80) moves to (110, 100); a null rect means no cell and stays null.
    m_calendar->dayCellGuide(pixmap, rect);
    // Like the calendar's own area, in the day view's coordinates.
    if (!rect.isNull())
        rect.translate(m_calendar->pos());
}

void WigDaySchedule::slotCurrentDate(QString strDate, QString week)
{
    Q_UNUSED(week)
    const QDate date = QDate::fromString(strDate, QStringLiteral("yyyy-MM-dd"));
    m_list->resetPaging();
    m_selectedDate = strDate;
    m_list->setDay(m_selectedDate, m_keyword, m_type);
    // An invalid date has day 0, which no button carries, so the checked day stays.
    m_chooser->checkDay(QString::number(date.day()));
}

// After a change in the list only the calendar is asked again; its reply clicks the selected day,
// and that reloads the list.
void WigDaySchedule::slotUpdateSchelue()
{
    m_calendar->reload();
}

bool WigDaySchedule::eventFilter(QObject *watched, QEvent *event)
{
    // Loads the last known day. The calendar reacts to its own show by returning to today, and its
    // reply then moves the list there.
    if (watched == this && event->type() == QEvent::Show)
        loadList();
    return QWidget::eventFilter(watched, event);
}

void WigDaySchedule::loadList()
{
    m_list->resetPaging();
    m_list->setDay(m_selectedDate, m_keyword, m_type);
}
