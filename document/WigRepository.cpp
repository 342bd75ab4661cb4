#include "document/WigRepository.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigRepository::WigRepository(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigRepository"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("知识库"), this));
}

void WigRepository::setCurrentTab(int index)
{
    m_requestedTab = index;
}
