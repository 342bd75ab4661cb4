#include "team/WigMyFriendList.h"

#include "ui_WigMyFriendList.h"

#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "im/net/ImServer.h"
#include "network/net/UserNet.h"
#include "team/FriendTable.h"
#include "team/WigMyFriendDetail.h"
#include "team/WigMyFriendItem.h"
#include "team/net/FriendOption.h"

#include <QEvent>
#include <QScrollBar>

WigMyFriendList::WigMyFriendList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMyFriendList), m_option(new FriendOption(this)),
      m_detail(new WigMyFriendDetail(this))
{
    ui->setupUi(this);
    FriendTable::prepare(ui->tableWidget, WigMyFriendItem::FriendMode, [this](WigMyFriendItem *row) {
        connect(row, &WigMyFriendItem::signalShowFriendInfo, this, &WigMyFriendList::slotShowFriendInfo);
        connect(row, &WigMyFriendItem::signalUpdateMyFriend, this, &WigMyFriendList::slotUpdateMyFriend);
    });
    connect(m_option, &FriendOption::signalMyFriendsReply, this, [this](FriendNet::FriendList page) {
        if (m_generation.isCurrent(m_option->replyUserData()))
            slotMyFriendsReply(page);
    });
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        if (!succeeded)
            m_pageInFlight = false;
    });
    connect(ImServer::instance(), &ImServer::signalNewFriend, this, &WigMyFriendList::slotUpdateMyFriend);
    connect(ui->tableWidget->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigMyFriendList::slotTableWidgetBottom);
    connect(m_detail, &WigMyFriendDetail::signalSendMsg, this, &WigMyFriendList::signalSendMsg);
    installEventFilter(this);
}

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
    m_pageNum = 0;
    m_totalPage = 0;
    m_clearOnReply = true;
    askPage(0);
}

void WigMyFriendList::slotAddFriendReply(bool updateFriendList)
{
    if (updateFriendList)
        slotUpdateMyFriend();
}

void WigMyFriendList::askPage(int pageNum)
{
    m_pageInFlight = true;
    m_option->myFriends(Global::instance()->userInfo().allUserId, pageNum, m_generation.next());
}

void WigMyFriendList::slotMyFriendsReply(FriendNet::FriendList page)
{
    m_pageInFlight = false;
    if (m_clearOnReply)
        FriendTable::clear(ui->tableWidget);
    m_totalPage = page.totalPage;
    m_pageNum = page.pageNum;
    FriendTable::append(ui->tableWidget, page.list);
    askNextPageIfNoScrollBar();
}

void WigMyFriendList::slotTableWidgetBottom(int value)
{
    // A value of 0 at the end means there is no scroll bar (rows were just
    // removed); that case belongs to askNextPageIfNoScrollBar.
    if (value <= 0 || value != ui->tableWidget->verticalScrollBar()->maximum() || m_pageInFlight ||
        m_pageNum >= m_totalPage)
        return;
    m_clearOnReply = false;
    askPage(++m_pageNum);
}

void WigMyFriendList::askNextPageIfNoScrollBar()
{
    // Later pages must stay reachable when the rows leave no scroll bar.
    if (m_pageInFlight || m_pageNum >= m_totalPage || !FriendTable::fitsInView(ui->tableWidget))
        return;
    m_clearOnReply = false;
    askPage(++m_pageNum);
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
