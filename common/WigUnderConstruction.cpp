/*
 * Stacks an icon label, the given title and a fixed note, each under an object name that a style
 * sheet can select.
 */
#include "common/WigUnderConstruction.h"

#include <QLabel>
#include <QVBoxLayout>

WigUnderConstruction::WigUnderConstruction(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), this);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    // The stretches of 2 above and 3 below share out the spare height, so the block sits somewhat
    // above the middle.
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
}
