#include "im/WigMsgTaskManager.h"

#include "im/WigMsgTaskMessage.h"
#include "team/DlgPrivacySetting.h"
#include "team/WigMsgFriendManager.h"

#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

WigMsgTaskManager::WigMsgTaskManager(QWidget *parent)
    : QWidget(parent), m_tabs(new QButtonGroup(this)), m_stack(new QStackedWidget(this)),
      m_messagePage(new WigMsgTaskMessage(this)), m_friendPage(new WigMsgFriendManager(this)),
      m_privacy(new DlgPrivacySetting(this))
{
    setObjectName(QStringLiteral("WigMsgTaskManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    auto *tabRow = new QHBoxLayout;
    tabRow->setSpacing(12);
    const struct
    {
        const char *name;
        const char *text;
    } buttons[] = {{"pushButton_message", "消息"}, {"pushButton_friend", "通讯录"}};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(tr(buttons[i].text), this);
        button->setObjectName(QLatin1String(buttons[i].name));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        m_tabs->addButton(button, i);
        tabRow->addWidget(button);
    }
    tabRow->addStretch(1);
    auto *privacy = new QPushButton(tr("隐私设置"), this);
    privacy->setObjectName(QStringLiteral("pushButton_privacySet"));
    privacy->setCursor(Qt::PointingHandCursor);
    tabRow->addWidget(privacy);
    m_tabs->button(MessagesTab)->setChecked(true);
    layout->addLayout(tabRow);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->addWidget(m_messagePage);
    m_stack->addWidget(m_friendPage);
    layout->addWidget(m_stack, 1);
    m_privacy->hide();

    connect(m_tabs, &QButtonGroup::idClicked, this, &WigMsgTaskManager::slotButtonClicked);
    connect(privacy, &QPushButton::clicked, this, &WigMsgTaskManager::on_pushButton_privacySet_clicked);
    connect(m_friendPage, &WigMsgFriendManager::signalSendMsg, this, &WigMsgTaskManager::slotSendMsg);
    // Until the page has its add menu, the friends page's add button adds a friend.
    connect(m_friendPage, &WigMsgFriendManager::signalAddClicked, m_friendPage,
            &WigMsgFriendManager::slotAddFriend);
    connect(m_messagePage, &WigMsgTaskMessage::signalPersonDetail, m_friendPage,
            &WigMsgFriendManager::slotPersonDetail);
    connect(m_messagePage, &WigMsgTaskMessage::signalGroupDetail, m_friendPage,
            &WigMsgFriendManager::slotGroupDetail);
    connect(m_friendPage, &WigMsgFriendManager::signalRenameGroup, m_messagePage,
            &WigMsgTaskMessage::slotRenameGroup);
    connect(m_friendPage, &WigMsgFriendManager::signalUpdateMsgFlag, m_messagePage,
            &WigMsgTaskMessage::slotUpdateMsgFlag);
}

WigGroupList *WigMsgTaskManager::groupList() const
{
    return m_friendPage->groupList();
}

void WigMsgTaskManager::showPage(const QString &id, Common::ShowTaskMsgPage page, int friendPage)
{
    m_shownPage = page;
    if (page == Common::TaskMsgPageFriends)
        m_shownFriendPage = friendPage;
    if (page == Common::TaskMsgPageTask && !id.isEmpty())
        m_selectedTaskId = id;
    if (page == Common::TaskMsgPageFriends) {
        showTab(FriendsTab);
        m_friendPage->showPage(friendPage);
    } else {
        showTab(MessagesTab);
    }
}

void WigMsgTaskManager::openCustomerService()
{
    ++m_customerServiceRequests;
    m_shownPage = Common::TaskMsgPageMessages;
    showTab(MessagesTab);
    m_messagePage->openCustomerService();
}

void WigMsgTaskManager::slotButtonClicked(int index)
{
    showTab(index);
}

void WigMsgTaskManager::showTab(int tab)
{
    m_tabs->button(tab)->setChecked(true);
    m_stack->setCurrentIndex(tab);
}

void WigMsgTaskManager::slotSendMsg(QString id, QString name, int convType)
{
    showTab(MessagesTab);
    m_messagePage->sendMsg(id, name, convType);
}

void WigMsgTaskManager::on_pushButton_privacySet_clicked()
{
    const QPoint at = QCursor::pos();
    m_privacy->move(at.x() - m_privacy->width() / 2, at.y());
    m_privacy->show();
}
