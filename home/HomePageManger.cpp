#include "home/HomePageManger.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

HomePageManger::HomePageManger(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePageManger"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("首页"), this));
}

void HomePageManger::setCurrentIndex(int index)
{
    m_requestedIndex = index;
}
