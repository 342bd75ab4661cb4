#include "advisory/AdvisoryUnitManager.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

AdvisoryUnitManager::AdvisoryUnitManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvisoryUnitManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("法律顾问"), this));
}

void AdvisoryUnitManager::showListPage(int index)
{
    m_requestedListPage = index;
}
