#include "schedule/WigScheduleManager.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigScheduleManager::WigScheduleManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigScheduleManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("日程安排"), this));
}

void WigScheduleManager::showDayView()
{
    ++m_dayViewRequests;
}

void WigScheduleManager::slotEditSchedule(const QString &id)
{
    m_editedScheduleId = id;
}
