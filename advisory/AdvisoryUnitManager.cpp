#include "advisory/AdvisoryUnitManager.h"

#include "advisory/DlgEditAdvisoryUnit.h"
#include "common/WigUnderConstruction.h"
#include "document/WigLegalDatabaseManage.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

AdvisoryUnitManager::AdvisoryUnitManager(QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)),
      m_unitPage(new WigUnderConstruction(QStringLiteral("法律顾问"), this)),
      m_unitForm(new DlgEditAdvisoryUnit(this))
{
    setObjectName(QStringLiteral("AdvisoryUnitManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    auto *add =
        new QPushButton(QIcon(QStringLiteral(":/images/case/docInfo/add.png")), QStringLiteral("新增"), this);
    add->setObjectName(QStringLiteral("pushButton_addAdVistoryUnit"));
    add->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(add);
    auto *legalDatabase = new QPushButton(QStringLiteral("法律数据库"), this);
    legalDatabase->setObjectName(QStringLiteral("pushButton_legalDatabase"));
    legalDatabase->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(legalDatabase);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_stack, 1);
    m_stack->addWidget(m_unitPage);
    QMetaObject::connectSlotsByName(this);
}

void AdvisoryUnitManager::showListPage(int index)
{
    m_requestedListPage = index;
    m_stack->setCurrentWidget(m_unitPage);
}

void AdvisoryUnitManager::on_pushButton_legalDatabase_clicked()
{
    if (!m_legalDatabasePage) {
        m_legalDatabasePage = new WigLegalDatabaseManage(this);
        m_stack->addWidget(m_legalDatabasePage);
    }
    // The module always opens on its list of databases.
    m_legalDatabasePage->OnReturn();
    m_stack->setCurrentWidget(m_legalDatabasePage);
}

void AdvisoryUnitManager::on_pushButton_addAdVistoryUnit_clicked()
{
    m_unitForm->setAddMode(true);
    m_unitForm->show();
}
