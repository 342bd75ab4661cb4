#include "schedule/WigScheduleRow.h"

#include "common/Date.h"
#include "schedule/WidScheduleListShow.h"
#include "ui_WigScheduleRow.h"

#include <QCursor>
#include <QEvent>

WigScheduleRow::WigScheduleRow(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigScheduleRow), m_entry(new WidScheduleListShow(this))
{
    ui->setupUi(this);
    ui->verticalLayout->addWidget(m_entry);
}

WigScheduleRow::~WigScheduleRow()
{
    delete ui;
}

void WigScheduleRow::showRow(const ScheduleRow &row)
{
    ui->frame_dayScheduleShowTitle->setVisible(row.header);
    m_entry->setVisible(!row.header);
    if (row.header) {
        ui->label_dayShowTitleDate->setText(row.date);
        ui->label_dayShowTitleweek1->setText(Date::weekdayName(row.date));
        ui->label_dayShowTitlecount->setText(QString::number(row.count));
    } else {
        m_entry->setSchedule(row.item);
    }
}

bool WigScheduleRow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // The list moves this row under a still mouse, and Qt tells a widget
        // that the mouse entered it only when the mouse moves. The hidden
        // row that draws the others is a window of its own and never
        // hovered.
        if (!isWindow())
            m_entry->setHovered(rect().contains(mapFromGlobal(QCursor::pos())));
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
