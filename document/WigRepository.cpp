#include "document/WigRepository.h"

#include <QLabel>
#include <QVBoxLayout>

WigRepository::WigRepository(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigRepository"));
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("知识库"), this);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), this);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
}

void WigRepository::setCurrentTab(int index)
{
    m_requestedTab = index;
}
