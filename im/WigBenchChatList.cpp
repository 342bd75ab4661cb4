/*
 * Shows a work bench's people and groups as one list and opens a chat panel over the host widget
 * when a row is clicked. setChatList() fills the rows from the given members and groups, then asks
 * for the conversation list; the answer updates those rows and reorders them by last message,
 * groups on top. After that, update events from ImServer keep single rows current. Both paths use
 * the stored members and groups to pick out the conversations that belong here.
 */
#include "im/WigBenchChatList.h"

#include "common/Global.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigSingalChat.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "ui_WigBenchChatList.h"

#include <QEvent>

#include <algorithm>

// The chat panel is given the host as parent, not this list, because it is sized to the host's
// whole rectangle and slides over it.
WigBenchChatList::WigBenchChatList(QWidget *host)
    : QWidget(host), ui(new Ui::WigBenchChatList), m_host(host), m_imObject(new IMServerObject(this)),
      m_chat(new WigSingalChat(host)), m_model(new ConvListModel(this)),
      m_delegate(new ConvListDelegate(this))
{
    ui->setupUi(this);
    // Only a starting value: slotSendMsg sets the flag again for the row being opened.
    m_chat->setFlag(QStringLiteral("singalGroup"));
    m_chat->hide();

    QListView *view = ui->listView;
    view->setModel(m_model);
    view->setItemDelegate(m_delegate);
    // Rows are all alike in height: a moved or new row does not re-measure the others.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, the viewport gets mouse moves only while a button is held down, and a
    // hover highlight could not follow the pointer.
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    // Nothing is deleted from a work bench's list.
    m_delegate->disableDeleteMenu();
    ui->benchChatList->setProperty("empty", QStringLiteral("true"));
    // Changing a dynamic property does not restyle a widget by itself, so the style has to be
    // applied again after each change of "empty".
    repolishWidget(ui->benchChatList);
    // The host's resizes are watched so that an open chat panel keeps covering it.
    if (m_host)
        m_host->installEventFilter(this);

    connect(m_imObject, &IMServerObject::signalGetConvList, this, &WigBenchChatList::slotGetConvList);
    connect(ImServer::instance(), &ImServer::signalConvUpdate, this, &WigBenchChatList::slotConvUpdate);
    connect(m_chat, &WigSingalChat::signalFanhui, this, &WigBenchChatList::slotFanui);
    connect(m_delegate, &ConvListDelegate::SigItemClicked, this, &WigBenchChatList::slotItemClicked);
}

WigBenchChatList::~WigBenchChatList()
{
    // Answers still queued for the IM object must not reach a half-gone list.
    delete m_imObject;
}

void WigBenchChatList::setChatList(const QVector<FriendNet::FriendGroupMember> &members,
                                   const QVector<FriendNet::FriendGroup> &groups)
{
    m_model->clear();
    for (const FriendNet::FriendGroupMember &member : members) {
        ConvModelInfo row;
        row.convId = member.memberAccount;
        row.name = member.name;
        row.faceUrl = member.headUrl;
        // Type 1 marks a person and 2 a group; slotSendMsg later chooses the chat's flag by it.
        row.convType = 1;
        m_model->appendRow(row);
    }
    for (const FriendNet::FriendGroup &group : groups) {
        // The conversation id is what later updates are matched by, so a group without one gets no
        // row.
        if (group.groupId.isEmpty())
            continue;
        ConvModelInfo row;
        row.convId = group.groupId;
        row.name = group.name;
        row.faceUrl = group.headUrl;
        row.convType = 2;
        m_model->appendRow(row);
    }
    const bool filled = m_model->rowCount() > 0;
    ui->listView->setVisible(filled);
    ui->benchChatList->setProperty("empty", filled ? QStringLiteral("false") : QStringLiteral("true"));
    repolishWidget(ui->benchChatList);
    // Stored before the request goes out, since slotGetConvList filters the answer through these
    // two lists.
    m_members = members;
    m_groups = groups;
    m_imObject->getConvList();
}

void WigBenchChatList::slotGetConvList(QVector<ImServerDefine::ConvInfo> list)
{
    QVector<ImServerDefine::ConvInfo> working;
    for (const ImServerDefine::ConvInfo &conv : qAsConst(list)) {
        for (const FriendNet::FriendGroupMember &member : qAsConst(m_members)) {
            if (member.memberAccount == conv.conv_id)
                working << conv;
        }
    }
    // Newest first; equal times keep the library's order.
    std::stable_sort(working.begin(), working.end(),
                     [](const ImServerDefine::ConvInfo &a, const ImServerDefine::ConvInfo &b) {
                         // Times 10, 30, 20 sort to 30, 20, 10; the reverse walk below then moves
                         // 10, 20 and 30 in turn, which leaves 30 at row 0.
                         return ImServerDefine::lastMessageTime(a) > ImServerDefine::lastMessageTime(b);
                     });
    // Moving the oldest first leaves the newest on top.
    for (auto it = working.crbegin(); it != working.crend(); ++it)
        m_model->updateConv(*it, true, 0);
    // Groups are moved after the people, each to the top, so they end up above them. With groups A
    // and B in that order, B finishes first and A second.
    for (const FriendNet::FriendGroup &group : qAsConst(m_groups)) {
        const auto found =
            std::find_if(list.cbegin(), list.cend(), [&group](const ImServerDefine::ConvInfo &conv) {
                return conv.conv_id == group.groupId;
            });
        // A group absent from the library's answer has no conversation data to apply, but its row
        // still moves up.
        if (found != list.cend())
            m_model->updateConv(*found, true, 0);
        else
            m_model->moveConvToTop(group.groupId);
    }
    ui->listView->viewport()->update();
}

void WigBenchChatList::slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs)
{
    if (event != TIMConvEvent_Updated)
        return;
    for (const ImServerDefine::ConvInfo &conv : qAsConst(convs)) {
        // Only person (1) and group (2) conversations can match a row here.
        if (conv.conv_type != 1 && conv.conv_type != 2)
            continue;
        const bool isMember =
            std::any_of(m_members.cbegin(), m_members.cend(), [&conv](const FriendNet::FriendGroupMember &m) {
                return m.memberAccount == conv.conv_id;
            });
        // If row 1 holds time 50, a conversation at 40 is updated without a move, while one at 50
        // or 60 goes to row 1.
        if (isMember) {
            // A person's row stays below the group row on top.
            if (ImServerDefine::lastMessageTime(conv) <
                ImServerDefine::lastMessageTime(m_model->convInfoAt(1)))
                m_model->updateConv(conv, false, 0);
            else
                m_model->updateConv(conv, true, 1);
        }
        const bool isGroup =
            std::any_of(m_groups.cbegin(), m_groups.cend(),
                        [&conv](const FriendNet::FriendGroup &g) { return g.groupId == conv.conv_id; });
        // Three unread messages bring the group to row 0; a count of 0, as after reading, updates
        // it without a move.
        if (isGroup)
            m_model->updateConv(conv, conv.conv_unread_num != 0, 0);
    }
}

void WigBenchChatList::slotItemClicked(int currentSelectRow)
{
    if (currentSelectRow < 0 || currentSelectRow >= m_model->rowCount())
        return;
    slotSendMsg(m_model->itemAt(currentSelectRow));
}

void WigBenchChatList::slotSendMsg(ConvModelInfo info)
{
    ImServerDefine::ConvInfo conv;
    conv.conv_id = info.convId;
    conv.conv_name = info.name;
    conv.conv_type = uint32_t(info.convType);
    // Flag and conversation are both set before the panel slides in, so it appears already
    // switched to the clicked row.
    m_chat->setFlag(info.convType == 2 ? QStringLiteral("singalGroup") : QStringLiteral("singalC2C"));
    m_chat->setConvInfo(conv);
    // The row's count follows with the library's next update event.
    if (info.unReadNum > 0)
        m_imObject->msgReportReaded(conv.conv_id, conv.conv_type);
    if (m_host)
        SlidePanel::slideIn(m_chat, m_host);
}

void WigBenchChatList::slotFanui()
{
    // sender() is the chat panel when its signal calls this slot; in a direct call it is null and
    // nothing slides.
    auto *frame = qobject_cast<QWidget *>(sender());
    if (frame && m_host)
        SlidePanel::slideOut(frame, m_host);
}

bool WigBenchChatList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listView->viewport() && event->type() == QEvent::Leave) {
        // Once the pointer has left, no further move arrives to clear the highlighted row, so it
        // is reset here and the viewport repainted.
        m_delegate->setHoverRow(-1);
        ui->listView->viewport()->update();
    } else if (watched == m_host && event->type() == QEvent::Resize && m_chat->isVisible()) {
        m_chat->setGeometry(m_host->rect());
    }
    // The filter only observes: the events handled above still go on to their widgets.
    return QWidget::eventFilter(watched, event);
}

void WigBenchChatList::resizeEvent(QResizeEvent *event)
{
    // Unlike the filter, this also sizes a hidden panel.
    if (m_host)
        m_chat->setGeometry(m_host->rect());
    QWidget::resizeEvent(event);
}
