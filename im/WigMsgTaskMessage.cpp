/*
 * Keeps the list of conversations in step with the IM library and shows the chosen one in the chat
 * pane beside it. The full list is requested once at the start and fills the model; later changes
 * arrive in slotConvUpdate. Profiles and group details are requested separately and complete the
 * rows when they arrive. Opening a conversation goes through slotItemClicked, which loads the pane
 * and clears the unread count. Changes to the rows are followed by applyChatAreaRule and
 * emitUnreadTotal where they can affect the pane or the total.
 */
#include "im/WigMsgTaskMessage.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigChatWidget.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "im/net/msgTaskGlobal.h"
#include "team/net/FriendOption.h"
#include "ui_WigMsgTaskMessage.h"

#include <QEvent>
#include <QStringList>

#include <algorithm>

namespace {

// The conversation id that openCustomerService opens as a one-to-one chat.
const QString kCustomerServiceId = QStringLiteral("VKQCustomerService");
// Groups answered with this result code are not asked for their team details in
// slotGetGroupInfoList.
const QString kGroupGone = QStringLiteral("10010");
// slotUpdateGroupTips acts only on tips of this type, and within them only on changes marked
// kChangeFace.
constexpr uint32_t kTipGroupInfoChanged = 6;
constexpr uint32_t kChangeFace = 4;

// Adds the conversation's id to the list of its kind (one-to-one or group).
void collectId(const ImServerDefine::ConvInfo &conv, QStringList &users, QStringList &groups)
{
    // An id already collected is skipped, so each is requested once per batch. Kinds other than 1
    // and 2 go into neither list.
    if (conv.conv_id.isEmpty())
        return;
    if (conv.conv_type == 1 && !users.contains(conv.conv_id))
        users << conv.conv_id;
    else if (conv.conv_type == 2 && !groups.contains(conv.conv_id))
        groups << conv.conv_id;
}

} // namespace

WigMsgTaskMessage::WigMsgTaskMessage(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMsgTaskMessage), m_imObject(new IMServerObject(this)),
      m_friendOption(new FriendOption(this))
{
    ui->setupUi(this);
    m_chat = new WigChatWidget(this, false);
    ui->verticalLayout_chat->addWidget(m_chat, 1);
    ui->frame_background->setFixedWidth(scaleByDpi(220));

    QListView *view = ui->ChatConvListView;
    m_model = new ConvListModel(view);
    m_delegate = new ConvListDelegate(view);
    view->setModel(m_model);
    view->setItemDelegate(m_delegate);
    // Rows are all alike in height: a moved or new row does not re-measure the others.
    view->setUniformItemSizes(true);
    // The view's own selection is off because the model keeps the current row, set by
    // slotItemClicked.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, mouse moves would arrive only while a button is held, and hovering could
    // not be followed.
    view->setMouseTracking(true);
    // Mouse events of an item view go to its viewport, so the filter has to sit there and not on
    // the view.
    view->viewport()->installEventFilter(this);

    // Answers and pushes come from IM library threads; the automatic
    // connections queue them onto this thread.
    connect(m_imObject, &IMServerObject::signalGetConvList, this, &WigMsgTaskMessage::slotGetConvList);
    connect(m_imObject, &IMServerObject::signalGetUserProfileList, this,
            &WigMsgTaskMessage::slotGetUserProfileList);
    connect(m_imObject, &IMServerObject::signalGetGroupInfoList, this,
            &WigMsgTaskMessage::slotGetGroupInfoList);
    connect(m_imObject, &IMServerObject::signalDeleteConv, this, &WigMsgTaskMessage::slotDeleteConv);
    ImServer *server = ImServer::instance();
    connect(server, &ImServer::signalConvUpdate, this, &WigMsgTaskMessage::slotConvUpdate);
    connect(server, &ImServer::signalUpdateGroupTips, this, &WigMsgTaskMessage::slotUpdateGroupTips);
    connect(this, &WigMsgTaskMessage::signalMessageUnReadNum, Global::instance(),
            &Global::signalMessageUnReadNum);
    connect(m_chat, &WigChatWidget::signalChatWidgetInfo, this, &WigMsgTaskMessage::slotChatWidgetInfo);
    connect(m_chat, &WigChatWidget::signalUpdateConv, this, &WigMsgTaskMessage::slotUpdateOnlyOneConv);
    connect(ui->pushButton_addChat, &QPushButton::clicked, this, &WigMsgTaskMessage::signalAddClicked);
    connect(ui->lineEdit_sarch, &QLineEdit::textChanged, this, &WigMsgTaskMessage::signalSarchChatKeyword);
    connect(m_delegate, &ConvListDelegate::SigItemClicked, this, &WigMsgTaskMessage::slotItemClicked);
    connect(m_delegate, &ConvListDelegate::SigItemDelete, this, &WigMsgTaskMessage::slotItemDelete);
    // The model has a click signal of its own besides the delegate's, and both end in the same
    // slot, so a conversation opened by the model is treated like a clicked one.
    connect(m_model, &ConvListModel::SigItemClicked, this, &WigMsgTaskMessage::slotItemClicked);
    // Requested only after signalGetConvList is connected, so that the answer finds its slot.
    m_imObject->getConvList();
    // A group deleted elsewhere in the program takes the same path as a conversation deleted by
    // the library.
    connect(msgTaskGlobal::instance(), &msgTaskGlobal::sigDeleteGroup, this,
            &WigMsgTaskMessage::slotDeleteConv);
    connect(m_friendOption, &FriendOption::signalGetTeamDetailReply, this,
            &WigMsgTaskMessage::slotGetTeamDetailReply);
    connect(msgTaskGlobal::instance(), &msgTaskGlobal::sigUpdateGroupName, this,
            &WigMsgTaskMessage::slotUpdateGroupName);

    applyChatAreaRule();
}

// The library object goes first, which ends its connections to this widget before ui is destroyed.
// Deleting a child by hand also takes it off its parent's list, so it is not deleted twice.
WigMsgTaskMessage::~WigMsgTaskMessage()
{
    delete m_imObject;
    delete ui;
}

void WigMsgTaskMessage::openCustomerService()
{
    sendMsg(kCustomerServiceId, QStringLiteral("Pelvano客服"), 1);
}

// Relative to the list's parent widget; WigMsgTaskManager uses it to place the search pop-up.
QRect WigMsgTaskMessage::listGeometry() const
{
    return ui->ChatConvListView->geometry();
}

// Once the pointer has left, no further move reaches the list, so the hovered row is reset here
// and the viewport repainted. Otherwise the last row would keep its hover look.
bool WigMsgTaskMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->ChatConvListView->viewport() && event->type() == QEvent::Leave) {
        m_delegate->setHoverRow(-1);
        ui->ChatConvListView->viewport()->update();
    }
    return QWidget::eventFilter(watched, event);
}

// The chat area is visible only while the model has a current row. Call this after a change that
// can set or remove that row.
void WigMsgTaskMessage::applyChatAreaRule()
{
    ui->frame_chatMsgWindow->setVisible(m_model->hasCurrent());
}

void WigMsgTaskMessage::emitUnreadTotal()
{
    emit signalMessageUnReadNum(m_model->unreadTotal());
}

// An answer does not say why it was requested, so the flag set by slotUpdateOnlyOneConv decides:
// either one conversation is checked, or the whole list is rebuilt, sorted and its first row
// opened.
void WigMsgTaskMessage::slotGetConvList(QVector<ImServerDefine::ConvInfo> convs)
{
    if (m_refreshOneConv) {
        // Asked again after a message was deleted: only a group the user
        // left meanwhile is dealt with; the rows stay as they are.
        m_refreshOneConv = false;
        const auto it =
            std::find_if(convs.cbegin(), convs.cend(), [this](const ImServerDefine::ConvInfo &conv) {
                return conv.conv_id == m_refreshConvId;
            });
        // A report that a group has ended names the group; the conversation to delete is that
        // group's, of kind 2, and not the one carrying the report.
        if (it != convs.cend() && ConvListModel::isGroupEndReport(*it))
            m_imObject->deleteConv(ConvListModel::endedGroupOf(*it), 2);
        return;
    }

    // Newest first; equal times keep the library's order, conversations
    // without a message sink to the end.
    m_convList = convs;
    // With times 30, 50 and 30 the result is 50 followed by the two 30s in the order they came.
    std::stable_sort(m_convList.begin(), m_convList.end(),
                     [](const ImServerDefine::ConvInfo &a, const ImServerDefine::ConvInfo &b) {
                         return ImServerDefine::lastMessageTime(a) > ImServerDefine::lastMessageTime(b);
                     });
    m_model->fillFromConvList(m_convList);
    ui->ChatConvListView->reset();
    // Opening the first row also clears its unread count, so the total sent next no longer
    // includes it.
    if (m_model->rowCount() > 0)
        slotItemClicked(0);
    emitUnreadTotal();

    // Requests go out once for all ids of a kind, and not at all when there are none. The answers
    // arrive in slotGetUserProfileList and slotGetGroupInfoList.
    QStringList users;
    QStringList groups;
    for (const ImServerDefine::ConvInfo &conv : qAsConst(m_convList))
        collectId(conv, users, groups);
    if (!users.isEmpty())
        m_imObject->getUserProfileList(users);
    if (!groups.isEmpty())
        m_imObject->getGroupInfoList(groups);
    applyChatAreaRule();
}

// Applies a batch of changes row by row and gathers the ids whose details are needed, so that at
// most one request per kind follows the loop. The unread total and the chat area are also brought
// up to date once, at the end. Events other than added, deleted and updated change no row.
void WigMsgTaskMessage::slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs)
{
    QStringList users;
    QStringList groups;
    for (const ImServerDefine::ConvInfo &conv : qAsConst(convs)) {
        switch (event) {
        case TIMConvEvent_Added:
            m_model->updateConv(conv, true, 0);
            collectId(conv, users, groups);
            break;
        case TIMConvEvent_Deleted:
            slotDeleteConv(conv.conv_id);
            break;
        case TIMConvEvent_Updated: {
            // Asked before updateConv changes the model. Details are requested only for a
            // conversation not yet listed, not for every new message.
            if (!m_model->contains(conv.conv_id))
                collectId(conv, users, groups);
            // Only a conversation at least as new as the top one moves up.
            const bool older = ImServerDefine::lastMessageTime(conv) <
                               ImServerDefine::lastMessageTime(m_model->convInfoAt(0));
            // With the top row at time 100, an update at 90 is older and passes false, while one
            // at 100 or 120 passes true.
            m_model->updateConv(conv, !older, 0);
            if (ConvListModel::isGroupEndReport(conv))
                m_imObject->deleteConv(ConvListModel::endedGroupOf(conv), 2);
            break;
        }
        default:
            break;
        }
    }
    if (!groups.isEmpty())
        m_imObject->getGroupInfoList(groups);
    if (!users.isEmpty())
        m_imObject->getUserProfileList(users);
    emitUnreadTotal();
    applyChatAreaRule();
}

// The common way to open a conversation, used for clicks, for the first row after loading and by
// sendMsg. A row outside the model is ignored.
void WigMsgTaskMessage::slotItemClicked(int row)
{
    qCDebug(lcIm) << "currentrow-->" << row;
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->setCurrentRow(row);
    // Kept as a conversation and not as a row number, because rows move when messages arrive.
    // slotChatWidgetInfo reads it later.
    m_currentConv = m_model->convInfoAt(row);
    m_chat->setConvInfo(m_currentConv);
    m_chat->setConvName(m_model->nameAt(row));
    // The library is told only when something was unread. The count is set to 0 here at once,
    // without waiting for an answer, and only this row is repainted.
    if (m_model->unreadAt(row) > 0) {
        m_imObject->msgReportReaded(m_currentConv.conv_id, m_currentConv.conv_type);
        m_model->setUnread(row, 0);
        ui->ChatConvListView->update(m_model->index(row));
        emitUnreadTotal();
    }
    applyChatAreaRule();
}

// An empty id does nothing. Kind 1 leads to a profile request and kind 2 to a group request; other
// kinds request nothing.
void WigMsgTaskMessage::sendMsg(QString userId, QString name, int convType)
{
    if (userId.isEmpty())
        return;
    // A listed conversation moves to the top and opens through the model's signal.
    if (m_model->raiseExisting(userId)) {
        ImServerDefine::ConvInfo conv;
        conv.conv_id = userId;
        conv.conv_name = name;
        conv.conv_type = uint32_t(convType);
        if (convType == 1)
            m_imObject->getUserProfileList({userId});
        else if (convType == 2)
            m_imObject->getGroupInfoList({userId});
        // The entry holds only the id, the name and the kind so far. It is put in row 0, which is
        // the row opened next.
        m_model->prependConv(conv);
        slotItemClicked(0);
    }
    ui->ChatConvListView->scrollToTop();
}

// The id and the flag are set before the request, because slotGetConvList needs both to recognise
// the answer. The whole list is fetched even though only one conversation is looked at.
void WigMsgTaskMessage::slotUpdateOnlyOneConv(QString conv_id)
{
    m_refreshOneConv = true;
    m_refreshConvId = conv_id;
    m_imObject->getConvList();
}

void WigMsgTaskMessage::slotItemDelete(int row)
{
    // Copied before the box opens: its event loop lets updates in, which can move the rows, so the
    // row number may no longer fit afterwards.
    const ImServerDefine::ConvInfo conv = m_model->convInfoAt(row);
    if (conv.conv_id.isEmpty())
        return;
    MessageBox box(this);
    box.setText(QStringLiteral("确定要删除该会话吗?"), QStringLiteral("删除"));
    // This only asks the library; the row is removed in slotDeleteConv.
    if (box.exec() == 1)
        m_imObject->deleteConv(conv.conv_id, conv.conv_type);
}

void WigMsgTaskMessage::slotDeleteConv(QString convId)
{
    m_model->removeConv(convId);
    applyChatAreaRule();
    // Has to come after applyChatAreaRule, which could show the area again if another row is
    // current. The pane still holds the deleted conversation, so it stays hidden until one is
    // opened.
    if (convId == m_chat->convInfo().conv_id)
        ui->frame_chatMsgWindow->hide();
    emitUnreadTotal();
}

// Passes the details on to the rest of the program, updates the rows, then asks for the team
// details of each remaining group. Those replies bring the message flag to slotGetTeamDetailReply.
void WigMsgTaskMessage::slotGetGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groups)
{
    emit msgTaskGlobal::instance()->sigUpdateGroupInfoList(groups);
    m_model->updateGroupInfos(groups);
    const QString allUserId = Global::instance()->userInfo().allUserId;
    for (const ImServerDefine::GroupsInfoResult &group : qAsConst(groups)) {
        if (group.get_groups_info_result_code != kGroupGone)
            m_friendOption->getTeamDetail(allUserId, group.group_detial_info_group_id);
    }
    applyChatAreaRule();
}

void WigMsgTaskMessage::slotGetTeamDetailReply(FriendNet::GroupDetailInfo info)
{
    m_model->setMsgFlag(info.teamInfo.groupId, info.msgFlag);
}

void WigMsgTaskMessage::slotGetUserProfileList(QVector<ImServerDefine::MsgUserProfile> profiles)
{
    m_model->applyUserProfiles(profiles);
    // The profile may arrive after the conversation was opened, so the title is read again from
    // the model. If the pane's conversation is not listed, the title stays as it is.
    const QString shown = m_chat->convInfo().conv_id;
    if (m_model->contains(shown))
        m_chat->setConvName(m_model->nameOfConv(shown));
}

// One tip can carry several changes. The new face is the value of the change, while the group id
// comes from the tip itself.
void WigMsgTaskMessage::slotUpdateGroupTips(ImServerDefine::GroupTipsElemInfo info)
{
    if (info.group_tips_elem_tip_type != kTipGroupInfoChanged)
        return;
    for (const ImServerDefine::GroupTipsChangeInfo &change :
         qAsConst(info.group_tips_elem_group_change_info_array)) {
        if (change.group_tips_group_change_info_flag == kChangeFace)
            m_model->updateGroupFace(change.group_tips_group_change_info_value,
                                     info.group_tips_elem_group_id);
    }
}

// The model takes the name first and the id second, the reverse of this method. Both are strings,
// so a swap would still compile.
void WigMsgTaskMessage::renameGroup(const QString &groupId, const QString &name)
{
    m_model->renameConv(name, groupId);
    if (m_chat->convInfo().conv_id == groupId)
        m_chat->setConvName(name);
}

// The signal also reaches slotUpdateGroupName of this object, which sets the same name once more.
// That slot must not emit it again, or the two would call each other without end.
void WigMsgTaskMessage::slotRenameGroup(QString groupId, QString name)
{
    renameGroup(groupId, name);
    emit msgTaskGlobal::instance()->sigUpdateGroupName(name, groupId);
}

void WigMsgTaskMessage::slotUpdateGroupName(QString name, QString groupId)
{
    renameGroup(groupId, name);
}

// Takes a flag changed on the friends page, while slotGetTeamDetailReply takes the one that comes
// with the team details. Both end in the same model call.
void WigMsgTaskMessage::slotUpdateMsgFlag(QString groupId, QString flag)
{
    qCDebug(lcIm) << "group flag = " << flag;
    m_model->setMsgFlag(groupId, flag);
}

// The kind of the open conversation picks the signal, and WigMsgTaskManager connects both to the
// friends page. Other kinds emit nothing.
void WigMsgTaskMessage::slotChatWidgetInfo()
{
    qCDebug(lcIm) << "WigMsgTaskMessage::slotChatWidgetInfo";
    if (m_currentConv.conv_type == 1)
        emit signalPersonDetail(m_currentConv.conv_id);
    else if (m_currentConv.conv_type == 2)
        emit signalGroupDetail(m_currentConv.conv_id);
}
