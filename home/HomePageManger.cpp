#include "home/HomePageManger.h"

#include "common/WigUnderConstruction.h"
#include "contacts/WigContactsManager.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int BrowseMode = 0;

} // namespace

HomePageManger::HomePageManger(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePageManger"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto *home = new QWidget(m_stack);
    auto *homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(0, 0, 0, 0);
    auto *entries = new QHBoxLayout;
    auto *contacts = new QPushButton(QStringLiteral("通讯录"), home);
    contacts->setObjectName(QStringLiteral("pushButton_contact"));
    contacts->setIcon(QIcon(QStringLiteral(":/images/contacts/all.png")));
    entries->addStretch();
    entries->addWidget(contacts);
    homeLayout->addLayout(entries);
    homeLayout->addWidget(new WigUnderConstruction(QStringLiteral("首页"), home), 1);
    m_stack->addWidget(home);
    connect(contacts, &QPushButton::clicked, this, &HomePageManger::slotGoContact);
}

void HomePageManger::setCurrentIndex(int index)
{
    m_requestedIndex = index;
    if (index >= 0 && index < m_stack->count())
        m_stack->setCurrentIndex(index);
}

void HomePageManger::slotGoContact()
{
    if (!m_contacts) {
        m_contacts = new WigContactsManager(m_stack, BrowseMode);
        m_stack->addWidget(m_contacts);
    }
    m_stack->setCurrentWidget(m_contacts);
}
