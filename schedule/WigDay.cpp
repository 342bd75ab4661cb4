/*
 * Shows one calendar entry and turns a left click on it into signalClicked with that entry and its
 * weekday name. New data and selection changes both end in updateStyle, which derives the whole
 * look from the stored state. Mouse and program clicks share click(), so the same conditions hold
 * for both.
 */
#include "schedule/WigDay.h"

#include "schedule/StyleProperty.h"
#include "ui_WigDay.h"

#include <QDate>
#include <QMouseEvent>

WigDay::WigDay(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigDay),
      m_todayDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
{
    ui->setupUi(this);
    ui->label_agenda->hide();
}

WigDay::~WigDay()
{
    delete ui;
}

// Leaves the selection as it was; the calendar clears it separately. Writing the day number here
// also replaces a "今" left from the cell's previous entry.
void WigDay::setDayInfo(const ScheduleNet::AgendaCalendarBean &info, const QString &weekday)
{
    ui->label_agenda->hide();
    m_info = info;
    ui->label_calendarDay->setText(info.day);
    ui->label_lunarDay->setText(info.lunarCalendar);
    m_weekday = weekday;
    m_today = info.date == m_todayDate;
    updateStyle();
}

void WigDay::setSelected(bool selected)
{
    m_selected = selected;
    updateStyle();
}

// Days of neighbouring months and cells not yet filled stay silent.
void WigDay::click()
{
    if (m_info.thisMonth && !m_info.date.isEmpty())
        emit signalClicked(m_info, m_weekday);
}

// Gives the day number, not a full date, and still gives the number when the label reads "今".
QString WigDay::date() const
{
    return m_info.day;
}

void WigDay::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the cell before the release does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        click();
    QWidget::mouseReleaseEvent(event);
}

void WigDay::updateStyle()
{
    ui->label_agenda->setVisible(m_info.agenda);
    QString mark;
    if (m_info.holiday == QLatin1String("1"))
        mark = QStringLiteral("休");
    else if (m_info.holiday == QLatin1String("2"))
        mark = QStringLiteral("班");
    ui->frame_WigDayBkg->setMark(mark, m_info.holiday);

    QString dayLook = m_info.thisMonth ? QStringLiteral("true") : QStringLiteral("false");
    QString lunarLook = QStringLiteral("normal");
    if (m_today) {
        ui->label_calendarDay->setText(tr("今"));
        dayLook = lunarLook = QStringLiteral("currentDay");
    }
    // Selection is tested last and so overrides the look of today, while the "今" text stays.
    if (m_selected)
        dayLook = lunarLook = QStringLiteral("select");
    setStyleProperty(ui->frame_WigDayBkg, "showProperty", dayLook);
    setStyleProperty(ui->label_calendarDay, "showProperty", dayLook);
    setStyleProperty(ui->label_lunarDay, "showProperty", lunarLook);
}
