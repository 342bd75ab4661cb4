#include "im/WigMsgTaskManager.h"

#include "im/WigMsgTaskMessage.h"

#include <QHBoxLayout>

WigMsgTaskManager::WigMsgTaskManager(QWidget *parent)
    : QWidget(parent), m_messagePage(new WigMsgTaskMessage(this))
{
    setObjectName(QStringLiteral("WigMsgTaskManager"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_messagePage);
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
    m_messagePage->openCustomerService();
}
