#include "im/WigMsgTaskManager.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigMsgTaskManager::WigMsgTaskManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigMsgTaskManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("消息任务"), this));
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
