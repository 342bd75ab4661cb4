/*
 * Keeps a friend table in step with the service. Showing the widget, a change made in a row and
 * the IM service's signal all end in slotUpdateMyFriend, which restarts the pager. The pager calls
 * the request lambda with a page and a token, and the answer returns through slotMyFriendsReply,
 * which fills the table. Avatar clicks and outside callers share one detail card, whose
 * send-message signal is passed on.
 */
#include "team/WigMyFriendList.h"

#include "ui_WigMyFriendList.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/RowWidgetView.h"
#include "im/net/ImServer.h"
#include "network/net/UserNet.h"
#include "team/FriendTable.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendItem.h"
#include "team/net/FriendOption.h"

#include <QEvent>

WigMyFriendList::WigMyFriendList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMyFriendList), m_option(new FriendOption(this)),
      m_detail(new WigMyFriendDetail(this)), m_pager(new ListPager(this))
{
    ui->setupUi(this);
    // A row emits signalUpdateMyFriend after a successful delete, so the table is reloaded from
    // the service instead of losing a single row here.
    FriendTable::prepare(ui->tableWidget, WigMyFriendItem::FriendMode, [this](WigMyFriendItem *row) {
        connect(row, &WigMyFriendItem::signalShowFriendInfo, this, &WigMyFriendList::slotShowFriendInfo);
        connect(row, &WigMyFriendItem::signalUpdateMyFriend, this, &WigMyFriendList::slotUpdateMyFriend);
    });
    connect(m_option, &FriendOption::signalMyFriendsReply, this, &WigMyFriendList::slotMyFriendsReply);
    // The first request asks for page 0, which the service answers as page 1.
    m_pager->setFirstPage(0);
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->myFriends(Global::instance()->userInfo().allUserId, page, token);
    });
    m_pager->follow(ui->tableWidget);
    connect(ImServer::instance(), &ImServer::signalNewFriend, this, &WigMyFriendList::slotUpdateMyFriend);
    connect(m_detail, &WigMyFriendDetail::signalSendMsg, this, &WigMyFriendList::signalSendMsg);
    // The widget filters its own events, which is how eventFilter gets to see its Show event.
    installEventFilter(this);
}

// Defaulted here because unique_ptr needs the complete Ui type, which the header only declares.
WigMyFriendList::~WigMyFriendList() = default;

RowWidgetView *WigMyFriendList::table() const
{
    return ui->tableWidget;
}

WigMyFriendItem *WigMyFriendList::itemAt(int row) const
{
    return FriendTable::rowAt(ui->tableWidget, row);
}

void WigMyFriendList::showPersonDetail(const QString &memberAccount)
{
    m_detail->showMemberDetail(memberAccount);
}

void WigMyFriendList::slotUpdateMyFriend()
{
    m_pager->restart();
}

void WigMyFriendList::slotAddFriendReply(bool updateFriendList)
{
    if (updateFriendList)
        slotUpdateMyFriend();
}

void WigMyFriendList::slotMyFriendsReply(FriendNet::FriendList page)
{
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    // Old rows stay until the first page of a new listing arrives, so a reload does not blank the
    // table while it waits.
    if (m_pager->firstOfListing())
        FriendTable::clear(ui->tableWidget);
    m_pager->received(page.pageNum, page.totalPage);
    FriendTable::append(ui->tableWidget, page.list);
}

void WigMyFriendList::slotShowFriendInfo(FriendNet::Friend info)
{
    m_detail->showMemberDetail(info.memberAccount);
}

void WigMyFriendList::on_pushButton_AddFriendIcon_clicked()
{
    emit signalAddClicked();
}

bool WigMyFriendList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        slotUpdateMyFriend();
    return QWidget::eventFilter(watched, event);
}
