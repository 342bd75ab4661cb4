#include "team/WigNewFriendList.h"

#include "ui_WigNewFriendList.h"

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

WigNewFriendList::WigNewFriendList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigNewFriendList), m_option(new FriendOption(this)),
      m_detail(new WigMyFriendDetail(this))
{
    ui->setupUi(this);
    FriendTable::prepare(ui->tableWidget, WigMyFriendItem::RequestMode, [this](WigMyFriendItem *row) {
        connect(row, &WigMyFriendItem::signalShowFriendInfo, this, &WigNewFriendList::slotShowFriendInfo);
        connect(row, &WigMyFriendItem::signalUpdateMyFriend, this, &WigNewFriendList::slotUpdateMyFriend);
    });
    connect(m_option, &FriendOption::signalMyNewFriendsReply, this, [this](FriendNet::FriendList page) {
        if (m_generation.isCurrent(m_option->replyUserData()))
            slotMyNewFriendsReply(page);
    });
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        if (!succeeded)
            m_pageInFlight = false;
    });
    connect(ImServer::instance(), &ImServer::signalFriendAddPendency, this,
            &WigNewFriendList::slotFriendAddPendency);
    connect(ui->tableWidget->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigNewFriendList::slotTableWidgetBottom);
    connect(m_detail, &WigMyFriendDetail::signalSendMsg, this, &WigNewFriendList::signalSendMsg);
    installEventFilter(this);
    ui->label_friendNoticeMore->installEventFilter(this);
}

WigNewFriendList::~WigNewFriendList() = default;

RowWidgetView *WigNewFriendList::table() const
{
    return ui->tableWidget;
}

WigMyFriendItem *WigNewFriendList::itemAt(int row) const
{
    return FriendTable::rowAt(ui->tableWidget, row);
}

void WigNewFriendList::slotUpdateMyFriend()
{
    ui->label_friendNoticeMore->show();
    m_clearOnReply = true;
    m_scrollPaging = false;
    askPage(0);
}

void WigNewFriendList::slotFriendAddPendency(QVector<ImServerDefine::FriendAddPendency>)
{
    slotUpdateMyFriend();
}

void WigNewFriendList::askPage(int pageNum)
{
    m_pageInFlight = true;
    m_option->myNewFriends(Global::instance()->userInfo().allUserId, pageNum, m_generation.next());
}

void WigNewFriendList::showMore()
{
    ui->label_friendNoticeMore->hide();
    if (m_pageNum + 1 < m_totalPage && !m_pageInFlight) {
        m_clearOnReply = false;
        m_scrollPaging = true;
        askPage(m_pageNum + 1);
    } else {
        Global::showInfoTip(tr("没有更多了"));
    }
}

void WigNewFriendList::slotTableWidgetBottom(int value)
{
    // Pages are counted from 0, so the last one is totalPage - 1; and the
    // page asked last must have arrived, or its pageNum is not known yet.
    if (!m_scrollPaging || value <= 0 || value != ui->tableWidget->verticalScrollBar()->maximum() ||
        m_pageInFlight || m_pageNum + 1 >= m_totalPage)
        return;
    askPage(m_pageNum + 1);
}

void WigNewFriendList::slotMyNewFriendsReply(FriendNet::FriendList page)
{
    m_pageInFlight = false;
    if (m_clearOnReply)
        FriendTable::clear(ui->tableWidget);
    m_totalPage = page.totalPage;
    m_pageNum = page.pageNum;
    FriendTable::append(ui->tableWidget, page.list);
}

void WigNewFriendList::slotShowFriendInfo(FriendNet::Friend info)
{
    m_detail->showMemberDetail(info.memberAccount);
    m_detail->show();
}

bool WigNewFriendList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        slotUpdateMyFriend();
    else if (watched == ui->label_friendNoticeMore && event->type() == QEvent::MouseButtonRelease)
        showMore();
    return QWidget::eventFilter(watched, event);
}
