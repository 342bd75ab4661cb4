/*
 * Holds the three pages of the messages module in a stack and passes requests between them. A
 * click on a tab button switches the stack through the button's id, while code that opens a page
 * has to check the button and switch the stack itself. Contacts and search results both lead to
 * slotSendMsg, which opens a conversation on the messages page. Details asked for there go
 * straight to the friends page, and renames and message flags come back the other way.
 */
#include "im/WigMsgTaskManager.h"

#include "common/ScreenPlacement.h"
#include "common/UiUtils.h"
#include "im/WigMsgTaskMessage.h"
#include "im/WigSarchChat.h"
#include "im/WigTaskAssignManager.h"
#include "team/DlgPrivacySetting.h"
#include "team/WigMsgFriendManager.h"
#include "ui_WigMsgTaskManager.h"

#include <QButtonGroup>
#include <QCursor>
#include <QMenu>

WigMsgTaskManager::WigMsgTaskManager(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMsgTaskManager), m_tabs(new QButtonGroup(this))
{
    ui->setupUi(this);
    m_messagePage = new WigMsgTaskMessage(this);
    m_friendPage = new WigMsgFriendManager(this);
    m_taskPage = new WigTaskAssignManager(this);
    // The order matters: each page's index in the stack must equal the id its button gets below,
    // because the id is used directly as the index.
    ui->stackedWidget->addWidget(m_messagePage);
    ui->stackedWidget->addWidget(m_friendPage);
    ui->stackedWidget->addWidget(m_taskPage);
    ui->stackedWidget->setCurrentIndex(0);

    m_tabs->setExclusive(true);
    m_tabs->addButton(ui->pushButton_message, Common::TaskMsgPageMessages);
    m_tabs->addButton(ui->pushButton_friend, Common::TaskMsgPageFriends);
    m_tabs->addButton(ui->pushButton_taskAssignment, Common::TaskMsgPageTask);
    ui->pushButton_message->setChecked(true);

    m_addMenu = new QMenu(this);
    m_addMenu->setMinimumWidth(scaleByDpi(100));
    // The actions call slots of the pages directly, so the pages have to exist before the menu is
    // filled.
    m_addMenu->addAction(tr("&添加好友"), m_friendPage, &WigMsgFriendManager::slotAddFriend);
    m_addMenu->addAction(tr("&添加群聊"), m_friendPage, &WigMsgFriendManager::slotAddGroup);
    m_addMenu->addAction(tr("&添加团队"), m_friendPage, &WigMsgFriendManager::slotAddOrganizationGroup);
    m_addMenu->addAction(tr("&添加任务"), m_taskPage, &WigTaskAssignManager::slotAddTask);

    m_privacy = new DlgPrivacySetting(this);
    m_privacy->hide();
    // Hidden explicitly, because a child widget otherwise appears together with its parent.
    m_search = new WigSarchChat(this);
    m_search->hide();

    connect(m_tabs, &QButtonGroup::idClicked, this, &WigMsgTaskManager::slotButtonClicked);
    connect(m_messagePage, &WigMsgTaskMessage::signalAddClicked, this, &WigMsgTaskManager::slotAddClicked);
    connect(m_messagePage, &WigMsgTaskMessage::signalSarchChatKeyword, this,
            &WigMsgTaskManager::slotSarchChatkeyword);
    connect(m_friendPage, &WigMsgFriendManager::signalSendMsg, this, &WigMsgTaskManager::slotSendMsg);
    connect(m_friendPage, &WigMsgFriendManager::signalAddClicked, this, &WigMsgTaskManager::slotAddClicked);
    connect(m_friendPage, &WigMsgFriendManager::signalSarchChatKeyword, this,
            &WigMsgTaskManager::slotSarchChatkeyword);
    connect(m_messagePage, &WigMsgTaskMessage::signalPersonDetail, m_friendPage,
            &WigMsgFriendManager::slotPersonDetail);
    connect(m_messagePage, &WigMsgTaskMessage::signalGroupDetail, m_friendPage,
            &WigMsgFriendManager::slotGroupDetail);
    connect(m_friendPage, &WigMsgFriendManager::signalRenameGroup, m_messagePage,
            &WigMsgTaskMessage::slotRenameGroup);
    connect(m_friendPage, &WigMsgFriendManager::signalUpdateMsgFlag, m_messagePage,
            &WigMsgTaskMessage::slotUpdateMsgFlag);
    connect(m_taskPage, &WigTaskAssignManager::signalAddClicked, this, &WigMsgTaskManager::slotAddClicked);
    // A search result opens its conversation by the same route as a contact on the friends page.
    connect(m_search, &WigSarchChat::signalConvInfo, this, &WigMsgTaskManager::slotSendMsg);
}

// Defined here, where the Ui type is complete, as the unique_ptr needs it for deletion.
WigMsgTaskManager::~WigMsgTaskManager() = default;

// Ids outside the stack are ignored, including the negative ones a button group hands out when
// none is given.
void WigMsgTaskManager::slotButtonClicked(int index)
{
    if (index >= 0 && index < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(index);
}

// The id counts only for the task tab and friendPage only for the friends tab. For example, id
// "42" with TaskMsgPageTask and friendPage 0 checks the task button, selects group 42 and ignores
// the 0. An empty id opens the task tab without selecting a group.
void WigMsgTaskManager::showPage(const QString &id, Common::ShowTaskMsgPage page, int friendPage)
{
    switch (page) {
    case Common::TaskMsgPageMessages:
        ui->pushButton_message->setChecked(true);
        break;
    case Common::TaskMsgPageFriends:
        ui->pushButton_friend->setChecked(true);
        break;
    case Common::TaskMsgPageTask:
        ui->pushButton_taskAssignment->setChecked(true);
        if (!id.isEmpty())
            m_taskPage->selectTaskGroup(id);
        break;
    }
    // setChecked does not emit idClicked, so the stack has to be switched here as well.
    ui->stackedWidget->setCurrentIndex(int(page));
    if (page == Common::TaskMsgPageFriends)
        m_friendPage->showPage(friendPage);
}

void WigMsgTaskManager::openCustomerService()
{
    m_messagePage->openCustomerService();
    ui->pushButton_message->setChecked(true);
    ui->stackedWidget->setCurrentIndex(Common::TaskMsgPageMessages);
}

// convType is 1 for a one-to-one chat and 2 for a group, as WigMsgTaskMessage::sendMsg reads it.
// The button is checked by hand because no click took place.
void WigMsgTaskManager::slotSendMsg(QString id, QString name, int convType)
{
    ui->pushButton_message->setChecked(true);
    m_messagePage->sendMsg(id, name, convType);
    ui->stackedWidget->setCurrentWidget(m_messagePage);
}

void WigMsgTaskManager::slotAddClicked()
{
    m_addMenu->move(QCursor::pos());
    // popup returns at once, and the chosen action later calls its page's slot.
    m_addMenu->popup(QCursor::pos());
}

void WigMsgTaskManager::on_pushButton_privacySet_clicked()
{
    // Centred under the pointer.
    const QPoint cursor = QCursor::pos();
    // With the pointer at x = 500 and a dialog 300 wide, the left edge is asked for at 500 - 150 =
    // 350, and the top edge at the pointer's y.
    showOnScreen(m_privacy, QPoint(cursor.x() - sizeWhenShown(m_privacy).width() / 2, cursor.y()), cursor);
}

// The search is told about an empty keyword too, before the pop-up is hidden. Otherwise the list's
// rectangle is moved down by the stack's own offset: a list at y = 60 in a stack at y = 40 puts
// the pop-up at y = 100, with x unchanged.
void WigMsgTaskManager::slotSarchChatkeyword(QString keyword)
{
    m_search->search(keyword);
    if (keyword.isEmpty()) {
        m_search->hide();
        return;
    }
    // Over the conversation list, whichever tab's box was typed in.
    m_search->setGeometry(m_messagePage->listGeometry().translated(0, ui->stackedWidget->y()));
    // The pop-up overlaps the stack, its sibling, and has to be above it to be seen.
    m_search->raise();
    m_search->show();
}
