#include "schedule/WigSchedule.h"

#include "common/Date.h"
#include "schedule/WidScheduleListShow.h"
#include "ui_WigSchedule.h"

WigSchedule::WigSchedule(QWidget *parent, bool showHeader)
    : QWidget(parent), ui(new Ui::WigSchedule), m_showHeader(showHeader)
{
    ui->setupUi(this);
    ui->frame_dayScheduleShowTitle->setVisible(showHeader);
}

WigSchedule::~WigSchedule()
{
    delete ui;
}

void WigSchedule::setDate(const QString &date)
{
    ui->label_dayShowTitleDate->setText(date);
    ui->label_dayShowTitleweek1->setText(Date::weekdayName(date));
}

void WigSchedule::setSchedules(const QVector<ScheduleNet::AgendaItem> &items)
{
    clear();
    appendSchedules(items);
}

void WigSchedule::appendSchedules(const QVector<ScheduleNet::AgendaItem> &items)
{
    // The stretch stays last.
    if (QLayoutItem *stretch = ui->verticalLayout_widget->takeAt(ui->verticalLayout_widget->count() - 1))
        delete stretch;
    for (const ScheduleNet::AgendaItem &item : items) {
        auto *row = new WidScheduleListShow(this);
        connect(row, &WidScheduleListShow::signalEditSchedule, this, &WigSchedule::signalEditSchedule);
        connect(row, &WidScheduleListShow::signalDeleteSchedule, this, &WigSchedule::signalDeleteSchedule);
        connect(row, &WidScheduleListShow::signalFinishedSchedule, this,
                &WigSchedule::signalFinishedSchedule);
        row->setSchedule(item);
        m_ids.append(item.id);
        ui->verticalLayout_widget->addWidget(row);
    }
    ui->verticalLayout_widget->addStretch();
    updateCount();
}

void WigSchedule::clear()
{
    while (QLayoutItem *item = ui->verticalLayout_widget->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    m_ids.clear();
    ui->verticalLayout_widget->addStretch();
    updateCount();
}

void WigSchedule::removeSchedule(const QString &id)
{
    if (WidScheduleListShow *found = row(id)) {
        ui->verticalLayout_widget->removeWidget(found);
        found->setParent(nullptr);
        found->deleteLater();
    }
    m_ids.removeOne(id);
    updateCount();
}

int WigSchedule::rowCount() const
{
    return ui->verticalLayout_widget->count() - 1;
}

bool WigSchedule::containsSchedule(const QString &id) const
{
    return m_ids.contains(id);
}

WidScheduleListShow *WigSchedule::row(const QString &id) const
{
    for (int i = 0; i < ui->verticalLayout_widget->count(); ++i) {
        auto *shown = qobject_cast<WidScheduleListShow *>(ui->verticalLayout_widget->itemAt(i)->widget());
        if (shown && shown->schedule().id == id)
            return shown;
    }
    return nullptr;
}

void WigSchedule::updateCount()
{
    ui->label_dayShowTitlecount->setText(QString::number(rowCount()));
}
