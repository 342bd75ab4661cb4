#include "service/WigVideoAdvisoryHome.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigVideoAdvisoryHome::WigVideoAdvisoryHome(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigVideoAdvisoryHome"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("视频咨询"), this));
}
