/*
 * Shows one day's record and turns pointer actions into signals that carry its date.
 * setWeekSchedule keeps the whole record, and both the add button and a double click take the date
 * from it, so a record with a date must be set first. Hover from the pointer and from the partner
 * cell both use slotMouseHover; only the pointer events emit signalMouseHover.
 */
#include "schedule/WigWeekScheduleShowCount.h"

#include "schedule/StyleProperty.h"
#include "schedule/WeekRowHover.h"
#include "ui_WigWeekScheduleShowCount.h"

WigWeekScheduleShowCount::WigWeekScheduleShowCount(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigWeekScheduleShowCount)
{
    ui->setupUi(this);
    // Nothing is known about the day yet; setWeekSchedule shows a frame once its count is not
    // zero.
    ui->frame_ktrc->hide();
    ui->frame_ybrc->hide();
    ui->pushButton_addSchedule->hide();
}

WigWeekScheduleShowCount::~WigWeekScheduleShowCount()
{
    delete ui;
}

void WigWeekScheduleShowCount::setWeekSchedule(const ScheduleNet::WeekSchedule &schedule)
{
    m_schedule = schedule;
    ui->frame_ktrc->setVisible(schedule.scheduleNum != 0);
    ui->label_ktrcCount->setText(QString::number(schedule.scheduleNum));
    ui->frame_ybrc->setVisible(schedule.agendaNum != 0);
    ui->label_ybrcCount->setText(QString::number(schedule.agendaNum));
    QLabel *lunar = ui->label_lunarCalendarWeek;
    // A holiday mark takes the place of the lunar date: 1 shows 假 for a rest day, 2 shows 班 for a
    // moved working day.
    if (schedule.holiday == QStringLiteral("1")) {
        lunar->setText(QStringLiteral("假"));
        setStyleProperty(lunar, "holiday", QStringLiteral("jia"));
    } else if (schedule.holiday == QStringLiteral("2")) {
        lunar->setText(QStringLiteral("班"));
        setStyleProperty(lunar, "holiday", QStringLiteral("ban"));
    } else {
        lunar->setText(schedule.lunarCalendar);
        setStyleProperty(lunar, "holiday", lunar->property("holiday"));
    }
}

void WigWeekScheduleShowCount::on_pushButton_addSchedule_clicked()
{
    emit signalNewSchedule(m_schedule.date);
}

void WigWeekScheduleShowCount::slotMouseHover(bool hover)
{
    // Also runs when the pointer is over the day label, so the add button appears for the whole
    // row.
    ui->pushButton_addSchedule->setVisible(hover);
    setWeekRowHover(ui->frame, hover);
}

void WigWeekScheduleShowCount::enterEvent(QEvent *event)
{
    // The own cell is updated directly, because the signal reaches only the partner.
    slotMouseHover(true);
    emit signalMouseHover(true);
    QWidget::enterEvent(event);
}

void WigWeekScheduleShowCount::leaveEvent(QEvent *event)
{
    slotMouseHover(false);
    emit signalMouseHover(false);
    QWidget::leaveEvent(event);
}

void WigWeekScheduleShowCount::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit signalDoubleClicked(m_schedule.date);
    QWidget::mouseDoubleClickEvent(event);
}
