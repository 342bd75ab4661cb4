#include "advisory/AdvisoryUnitManager.h"

#include <QLabel>
#include <QVBoxLayout>

AdvisoryUnitManager::AdvisoryUnitManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvisoryUnitManager"));
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("法律顾问"), this);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), this);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
}

void AdvisoryUnitManager::showListPage(int index)
{
    m_requestedListPage = index;
}
