#include "im/WigMsgTaskManager.h"

#include "im/WigMsgTaskMessage.h"
#include "im/msgTaskGlobal.h"
#include "team/DlgAddGroup.h"
#include "team/WigGroupList.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The friends page's sub-pages of the chat groups and the teams.
constexpr int kFriendPageGroups = 2;
constexpr int kFriendPageTeams = 3;

} // namespace

WigMsgTaskManager::WigMsgTaskManager(QWidget *parent)
    : QWidget(parent), m_tabs(new QButtonGroup(this)), m_stack(new QStackedWidget(this)),
      m_messagePage(new WigMsgTaskMessage(this)), m_groupList(new WigGroupList(this)),
      m_addGroup(new DlgAddGroup(this))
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
    } buttons[] = {{"pushButton_message", "消息"},
                   {"pushButton_friendGroup", "群组"},
                   {"pushButton_Organization", "团队"}};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(tr(buttons[i].text), this);
        button->setObjectName(QLatin1String(buttons[i].name));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        m_tabs->addButton(button, i);
        tabRow->addWidget(button);
    }
    tabRow->addStretch(1);
    m_tabs->button(MessagesTab)->setChecked(true);
    layout->addLayout(tabRow);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->addWidget(m_messagePage);
    m_stack->addWidget(m_groupList);
    layout->addWidget(m_stack, 1);

    connect(m_tabs, &QButtonGroup::idClicked, this, &WigMsgTaskManager::slotButtonClicked);
    connect(m_messagePage, &WigMsgTaskMessage::signalGroupDetail, m_groupList,
            &WigGroupList::showGroupDetail);
    connect(m_groupList, &WigGroupList::signalSendMsg, this, &WigMsgTaskManager::slotSendMsg);
    connect(m_groupList, &WigGroupList::signalRenameGroup, m_messagePage,
            &WigMsgTaskMessage::slotRenameGroup);
    connect(m_groupList, &WigGroupList::signalUpdateMsgFlag, m_messagePage,
            &WigMsgTaskMessage::slotUpdateMsgFlag);
    connect(m_groupList, &WigGroupList::signalAddClicked, this, &WigMsgTaskManager::slotAddFriendGroup);
    connect(m_addGroup, &DlgAddGroup::signalAddGroupFromWidget, m_groupList, &WigGroupList::addGroup);
    connect(msgTaskGlobal::instance(), &msgTaskGlobal::sigUpdateGroupInfoList, this,
            [this](QVector<ImServerDefine::GroupsInfoResult> groups) {
                if (m_groupList->isVisible())
                    m_groupList->updateGroupInfoList(groups);
            });
}

void WigMsgTaskManager::showPage(const QString &id, Common::ShowTaskMsgPage page, int friendPage)
{
    m_shownPage = page;
    if (page == Common::TaskMsgPageFriends)
        m_shownFriendPage = friendPage;
    if (page == Common::TaskMsgPageTask && !id.isEmpty())
        m_selectedTaskId = id;
    if (page == Common::TaskMsgPageFriends && friendPage == kFriendPageGroups)
        showTab(GroupsTab);
    else if (page == Common::TaskMsgPageFriends && friendPage == kFriendPageTeams)
        showTab(TeamsTab);
    else
        showTab(MessagesTab);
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
    if (tab == MessagesTab) {
        m_stack->setCurrentWidget(m_messagePage);
        return;
    }
    // Every choice of groups or teams loads the list anew.
    if (tab == GroupsTab)
        m_groupList->setGroupType(QString(), tr("群组"));
    else
        m_groupList->setGroupType(QStringLiteral("organization"), tr("团队"));
    m_stack->setCurrentWidget(m_groupList);
}

void WigMsgTaskManager::slotSendMsg(QString id, QString name, int convType)
{
    showTab(MessagesTab);
    m_messagePage->sendMsg(id, name, convType);
}

void WigMsgTaskManager::slotAddFriendGroup(QString type)
{
    m_addGroup->reset();
    m_addGroup->setGroupType(type);
    m_addGroup->show();
}
