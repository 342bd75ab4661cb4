#include "im/WigMsgTaskManager.h"

#include <QLabel>
#include <QVBoxLayout>

WigMsgTaskManager::WigMsgTaskManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigMsgTaskManager"));
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("消息任务"), this);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), this);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
}

void WigMsgTaskManager::showPage(const QString &id, Common::ShowTaskMsgPage page, int friendPage)
{
    m_shownPage = page;
    if (page == Common::TaskMsgPageFriends)
        m_shownFriendPage = friendPage;
    if (page == Common::TaskMsgPageTask && !id.isEmpty())
        m_selectedTaskId = id;
}

void WigMsgTaskManager::openCustomerService()
{
    ++m_customerServiceRequests;
    m_shownPage = Common::TaskMsgPageMessages;
}
