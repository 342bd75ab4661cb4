/*
 * Shows friend requests in a table that at first holds one page and grows only on demand. Every
 * reload goes through slotUpdateMyFriend, which brings back the "more" label, detaches the table
 * from the pager and restarts it. A click on that label runs showMore, which attaches the table
 * and asks for the next page. Replies pass the pager's check before they touch the rows.
 */
#include "team/WigNewFriendList.h"

#include "ui_WigNewFriendList.h"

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

WigNewFriendList::WigNewFriendList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigNewFriendList), m_option(new FriendOption(this)),
      m_detail(new WigMyFriendDetail(this)), m_pager(new ListPager(this))
{
    ui->setupUi(this);
    FriendTable::prepare(ui->tableWidget, WigMyFriendItem::RequestMode, [this](WigMyFriendItem *row) {
        connect(row, &WigMyFriendItem::signalShowFriendInfo, this, &WigNewFriendList::slotShowFriendInfo);
        connect(row, &WigMyFriendItem::signalUpdateMyFriend, this, &WigNewFriendList::slotUpdateMyFriend);
    });
    connect(m_option, &FriendOption::signalMyNewFriendsReply, this, &WigNewFriendList::slotMyNewFriendsReply);
    // Pages count from 0.
    m_pager->setFirstPage(0);
    m_pager->setNumbering(ListPager::Numbering::FromZero);
    m_pager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->myNewFriends(Global::instance()->userInfo().allUserId, page, token);
    });
    connect(ImServer::instance(), &ImServer::signalFriendAddPendency, this,
            &WigNewFriendList::slotFriendAddPendency);
    connect(m_detail, &WigMyFriendDetail::signalSendMsg, this, &WigNewFriendList::signalSendMsg);
    installEventFilter(this);
    ui->label_friendNoticeMore->installEventFilter(this);
}

// Defined where the Ui type is complete, as the unique_ptr member needs it for deletion.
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
    // Undoes the follow made by showMore: after a reload, scrolling must not ask for pages until
    // the label is clicked again. It comes before restart so that the new listing starts detached.
    m_pager->follow(nullptr);
    m_pager->restart();
}

void WigNewFriendList::slotFriendAddPendency(QVector<ImServerDefine::FriendAddPendency>)
{
    // The reported requests are not read; the signal only says that the listing is out of date,
    // and the rows come from the server.
    slotUpdateMyFriend();
}

void WigNewFriendList::showMore()
{
    ui->label_friendNoticeMore->hide();
    // The first page must have arrived: only then is it known whether
    // more remain.
    if (m_pager->receivedPage() >= 0 && m_pager->hasMore() && !m_pager->waiting()) {
        // Following only serves later scrolling, so the next page is asked for explicitly: with
        // page 0 received, this requests page 1.
        m_pager->follow(ui->tableWidget);
        m_pager->askNext();
    } else {
        Global::showInfoTip(tr("没有更多了"));
    }
}

void WigNewFriendList::slotMyNewFriendsReply(FriendNet::FriendList page)
{
    if (!m_pager->accept(m_option->replyUserData()))
        return;
    // Asked before received() records this page. Rows of the earlier listing are dropped only now,
    // when their replacements are at hand.
    if (m_pager->firstOfListing())
        FriendTable::clear(ui->tableWidget);
    m_pager->received(page.pageNum, page.totalPage);
    FriendTable::append(ui->tableWidget, page.list);
}

void WigNewFriendList::slotShowFriendInfo(FriendNet::Friend info)
{
    // A row sends this signal only for an accepted request, so pending or refused ones do not open
    // the card.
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
