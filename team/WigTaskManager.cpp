#include "team/WigTaskManager.h"

#include "common/WigUnderConstruction.h"

#include <QPushButton>
#include <QVBoxLayout>

WigTaskManager::WigTaskManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigTaskManager"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("pushButton_fanhui"));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, &WigTaskManager::signalReturn);
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("团队任务"), this), 1);
}

void WigTaskManager::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

void WigTaskManager::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
}
