/*
 * Turns a row of checkable buttons into a grade. The button ids are the star indexes 0 to 4, and
 * both a click and setStarCount() go through light(), which checks the buttons from the left,
 * before the count is stored.
 */
#include "common/WigAdviserStarClass.h"
#include "ui_WigAdviserStarClass.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QSpacerItem>

WigAdviserStarClass::WigAdviserStarClass(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigAdviserStarClass), m_group(new QButtonGroup(this))
{
    ui->setupUi(this);
    // Several stars are lit at once; an exclusive group would keep only one of them checked.
    m_group->setExclusive(false);
    for (int i = 0; i < kStarCount; ++i) {
        auto *button = new QPushButton(this);
        // All stars share one style-sheet rule.
        button->setObjectName(QStringLiteral("buttonStar"));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        ui->horizontalLayout->addWidget(button);
        m_group->addButton(button, i);
        m_buttons[i] = button;
    }
    ui->horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(m_group, &QButtonGroup::idClicked, this, &WigAdviserStarClass::slotbuttonClicked);
}

WigAdviserStarClass::~WigAdviserStarClass()
{
    delete ui;
}

int WigAdviserStarClass::starCount() const
{
    return m_count;
}

void WigAdviserStarClass::setStarCount(int n)
{
    light(n);
    m_count = n;
}

void WigAdviserStarClass::setReadOnly()
{
    for (QPushButton *button : m_buttons)
        button->setEnabled(false);
}

void WigAdviserStarClass::slotbuttonClicked(int index)
{
    // The click has already toggled its own button, so the whole row is set again: a click on the
    // third star (index 2) checks 0 to 2, unchecks 3 and 4 and stores 3, even if that star was lit
    // before.
    light(index + 1);
    m_count = index + 1;
}

void WigAdviserStarClass::light(int stars)
{
    for (int i = 0; i < kStarCount; ++i)
        m_buttons[i]->setChecked(i < stars);
}
