#include "schedule/WigScheduleManager.h"

#include "schedule/WigDaySchedule.h"

#include <QStackedWidget>
#include <QVBoxLayout>

WigScheduleManager::WigScheduleManager(QWidget *parent)
    : QWidget(parent), m_views(new QStackedWidget(this)), m_dayView(new WigDaySchedule(this))
{
    setObjectName(QStringLiteral("WigScheduleManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_views);
    connect(m_dayView, &WigDaySchedule::signalEditSchedule, this, &WigScheduleManager::slotEditSchedule);
    m_views->addWidget(m_dayView);
}

void WigScheduleManager::showDayView()
{
    m_views->setCurrentWidget(m_dayView);
}

void WigScheduleManager::slotEditSchedule(const QString &id)
{
    m_editedScheduleId = id;
}
