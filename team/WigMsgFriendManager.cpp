/*
 * Joins four category buttons to a stack of three pages and links the lists with the dialogs that
 * feed them. A click or showPage ends in slotButtonClicked, which picks the page; chat groups and
 * teams share the group list, reloaded with another type. Chat, rename and message option signals
 * pass straight up to the host. The new-group dialog's result goes down to the group list, which
 * sends the creation itself.
 */
#include "team/WigMsgFriendManager.h"

#include "ui_WigMsgFriendManager.h"

#include "common/UiUtils.h"
#include "im/net/msgTaskGlobal.h"
#include "team/DlgAddFriend.h"
#include "team/DlgAddGroup.h"
#include "team/WigGroupList.h"
#include "team/WigMyFriendList.h"
#include "team/WigNewFriendList.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {

// The values serve as button ids, as the numbers showPage takes and as the cases of
// slotButtonClicked. They must follow the order of the categories array in the constructor.
enum Page
{
    MyFriendsPage = 0,
    NewFriendsPage = 1,
    GroupsPage = 2,
    TeamsPage = 3
};

// The team type, given both to the group list and to the new-group dialog; an empty type stands
// for chat groups.
const QString kFriendListOrganizationType = QStringLiteral("organization");

} // namespace

WigMsgFriendManager::WigMsgFriendManager(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMsgFriendManager), m_categories(new QButtonGroup(this)),
      m_friendList(new WigMyFriendList(this)), m_newFriendList(new WigNewFriendList(this)),
      m_groupList(new WigGroupList(this)), m_addFriend(new DlgAddFriend(this)),
      m_addGroup(new DlgAddGroup(this))
{
    ui->setupUi(this);
    ui->frame_background->setFixedWidth(scaleByDpi(220));
    // The position here becomes the button's id: pushButton_friendGroup is third, gets id 2 and so
    // opens GroupsPage. A new entry needs a Page value and a higher bound in the loop below.
    const struct
    {
        QPushButton *button;
        const char *icon;
    } categories[] = {{ui->pushButton_myFriend, ":/images/TaskMsg/myFriend.png"},
                      {ui->pushButton_newFriend, ":/images/TaskMsg/newFriend.png"},
                      {ui->pushButton_friendGroup, ":/images/TaskMsg/group.png"},
                      {ui->pushButton_Organization, ":/images/TaskMsg/organization.png"}};
    m_categories->setExclusive(true);
    for (int id = 0; id < 4; ++id) {
        categories[id].button->setIcon(QIcon(QString::fromLatin1(categories[id].icon)));
        categories[id].button->setIconSize(QSize(scaleByDpi(32), scaleByDpi(32)));
        m_categories->addButton(categories[id].button, id);
    }
    // Checking a button in code doesn't emit idClicked, so the first page is set by hand below.
    ui->pushButton_myFriend->setChecked(true);
    ui->stackedWidget->addWidget(m_friendList);
    ui->stackedWidget->addWidget(m_newFriendList);
    // Three widgets for four categories: ids 2 and 3 both lead to this one, so a page id is no
    // stack index.
    ui->stackedWidget->addWidget(m_groupList);
    ui->stackedWidget->setCurrentWidget(m_friendList);
    m_addFriend->hide();
    m_addGroup->hide();

    connect(m_friendList, &WigMyFriendList::signalSendMsg, this, &WigMsgFriendManager::signalSendMsg);
    connect(m_friendList, &WigMyFriendList::signalAddClicked, this, &WigMsgFriendManager::slotAddFriend);
    // The request list's card opens the chat like the friend list's.
    connect(m_newFriendList, &WigNewFriendList::signalSendMsg, this, &WigMsgFriendManager::signalSendMsg);
    connect(m_groupList, &WigGroupList::signalSendMsg, this, &WigMsgFriendManager::signalSendMsg);
    connect(m_groupList, &WigGroupList::signalRenameGroup, this, &WigMsgFriendManager::signalRenameGroup);
    connect(m_groupList, &WigGroupList::signalUpdateMsgFlag, this, &WigMsgFriendManager::signalUpdateMsgFlag);
    connect(m_groupList, &WigGroupList::signalAddClicked, this, &WigMsgFriendManager::slotAddFriendGroup);
    connect(m_addFriend, &DlgAddFriend::signalAddFriend, this, &WigMsgFriendManager::slotAddPerson);
    connect(m_addGroup, &DlgAddGroup::signalAddGroupFromWidget, this,
            &WigMsgFriendManager::slotAddGroupFromWidget);
    // This button leaves the choice to the host, while the friend list's own add button opens the
    // add-friend dialog through slotAddFriend.
    connect(ui->pushButton_addFriend, &QPushButton::clicked, this, &WigMsgFriendManager::signalAddClicked);
    connect(ui->lineEdit_sarch, &QLineEdit::textChanged, this, &WigMsgFriendManager::signalSarchChatKeyword);
    connect(m_categories, &QButtonGroup::idClicked, this, &WigMsgFriendManager::slotButtonClicked);
    connect(msgTaskGlobal::instance(), &msgTaskGlobal::sigUpdateGroupInfoList, this,
            &WigMsgFriendManager::slotUpdateGroupInfoList);
}

WigMsgFriendManager::~WigMsgFriendManager() = default;

// A number outside 0 to 3 is ignored: for 4 the button group has no button and would return null.
// The slot is called directly because setChecked emits no idClicked.
void WigMsgFriendManager::showPage(int page)
{
    if (page < MyFriendsPage || page > TeamsPage)
        return;
    m_categories->button(page)->setChecked(true);
    slotButtonClicked(page);
}

void WigMsgFriendManager::slotButtonClicked(int index)
{
    switch (index) {
    case MyFriendsPage:
        ui->stackedWidget->setCurrentWidget(m_friendList);
        break;
    case NewFriendsPage:
        ui->stackedWidget->setCurrentWidget(m_newFriendList);
        break;
    case GroupsPage:
        showGroups(QString(), tr("群组"));
        break;
    case TeamsPage:
        showGroups(kFriendListOrganizationType, tr("团队"));
        break;
    default:
        break;
    }
}

// The group list reloads each time this runs, even when the type is unchanged, so clicking the
// current category again refreshes it.
void WigMsgFriendManager::showGroups(const QString &type, const QString &title)
{
    m_groupList->setGroupType(type, title);
    ui->stackedWidget->setCurrentWidget(m_groupList);
}

void WigMsgFriendManager::slotAddFriend()
{
    m_addFriend->slotButtonClicked(DlgAddFriend::TeamChoice);
    m_addFriend->show();
}

void WigMsgFriendManager::slotAddGroup()
{
    slotAddFriendGroup(QString());
}

void WigMsgFriendManager::slotAddOrganizationGroup()
{
    slotAddFriendGroup(kFriendListOrganizationType);
}

// One dialog serves both types and is used again, so it is reset before each showing. The type is
// set after the reset, so the one given here stands.
void WigMsgFriendManager::slotAddFriendGroup(QString type)
{
    m_addGroup->reset();
    m_addGroup->setGroupType(type);
    m_addGroup->show();
}

// The dialog just gathers the input. The group list sends the request, and its reply handler adds
// the new row or reports the refusal.
void WigMsgFriendManager::slotAddGroupFromWidget(QString groupName, QString type, QStringList groupTeamer,
                                                 QStringList files)
{
    m_groupList->addGroup(groupName, type, groupTeamer, files);
}

void WigMsgFriendManager::slotAddPerson(bool updateFriendList)
{
    m_friendList->slotAddFriendReply(updateFriendList);
}

void WigMsgFriendManager::slotPersonDetail(QString memberAcount)
{
    m_friendList->showPersonDetail(memberAcount);
}

void WigMsgFriendManager::slotGroupDetail(QString groupId)
{
    m_groupList->showGroupDetail(groupId);
}

// Group information that arrives while the tab is hidden is dropped, not kept for later, which
// spares avatar fetches for rows nobody sees.
void WigMsgFriendManager::slotUpdateGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groupList)
{
    if (isVisible())
        m_groupList->updateGroupInfoList(groupList);
}
