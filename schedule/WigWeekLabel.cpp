/*
 * Shows one day and passes pointer hover on to a partner cell. Entering or leaving lights the own
 * frame and emits signalMouseHover, while slotMouseHover only lights the frame, so two cells
 * connected to each other cannot signal in a loop.
 */
#include "schedule/WigWeekLabel.h"

#include "common/UiUtils.h"
#include "schedule/WeekRowHover.h"
#include "ui_WigWeekLabel.h"

#include <QDate>

WigWeekLabel::WigWeekLabel(QWidget *parent) : QWidget(parent), ui(new Ui::WigWeekLabel)
{
    ui->setupUi(this);
    setFixedWidth(scaleByDpi(80));
}

WigWeekLabel::~WigWeekLabel()
{
    delete ui;
}

void WigWeekLabel::setDate(const QString &date)
{
    m_date = date;
    // A text that does not parse shows as 0, the day of an invalid QDate.
    ui->label_weekDay->setText(QString::number(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).day()));
}

void WigWeekLabel::setWeekName(const QString &name)
{
    ui->label_week->setText(name);
}

void WigWeekLabel::slotMouseHover(bool hover)
{
    setWeekRowHover(ui->frame, hover);
}

void WigWeekLabel::enterEvent(QEvent *event)
{
    setWeekRowHover(ui->frame, true);
    emit signalMouseHover(true);
    QWidget::enterEvent(event);
}

void WigWeekLabel::leaveEvent(QEvent *event)
{
    setWeekRowHover(ui->frame, false);
    emit signalMouseHover(false);
    QWidget::leaveEvent(event);
}
