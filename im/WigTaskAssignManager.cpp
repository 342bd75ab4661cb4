/*
 * Shows the chats of the user's task groups beside the one that is open. Each time the page is
 * shown, and at each change of the search text, it asks the service for the groups, builds a row
 * for each, and then asks the IM library for the conversations, which order the rows and decide
 * which one opens. After that, conversation events keep the rows current. The group list in
 * m_taskGroups ties tasks, groups and rows together: it filters the events and leads from a task
 * to its row and back.
 */
#include "im/WigTaskAssignManager.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/WigChatWidget.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "im/net/msgTaskGlobal.h"
#include "team/DlgAddEditTask.h"
#include "team/WigGroupChatDetail.h"
#include "team/net/FriendOption.h"
#include "ui_WigTaskAssignManager.h"

#include <QEvent>
#include <QStringList>

#include <algorithm>

namespace {

const QString kTaskTeamType = QStringLiteral("task");

// Both the sort of a full list and the placing of a single update go by this time, so the two
// agree on what is newest.
uint64_t lastTime(const ImServerDefine::ConvInfo &conv)
{
    return conv.conv_last_msg.message_client_time;
}

} // namespace

WigTaskAssignManager::WigTaskAssignManager(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigTaskAssignManager), m_friendOption(new FriendOption(this)),
      m_imObject(new IMServerObject(this))
{
    ui->setupUi(this);
    ui->frame_background->setFixedWidth(scaleByDpi(220));
    m_chat = new WigChatWidget(this, true);
    ui->verticalLayout_chat->addWidget(m_chat, 1);
    m_taskDialog = new DlgAddEditTask(false, this);
    m_groupDetail = new WigGroupChatDetail(this);

    QListView *view = ui->ChatConvListView;
    m_model = new ConvListModel(view);
    m_delegate = new ConvListDelegate(view);
    m_delegate->disableDeleteMenu();
    view->setModel(m_model);
    view->setItemDelegate(m_delegate);
    // Rows are all alike in height: a moved or new row does not re-measure the others.
    view->setUniformItemSizes(true);
    // The open row is kept in the model by setCurrentRow, not as a selection of the view.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, moves are reported only while a button is held, and the hover row could
    // not follow the mouse.
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    // The page watches itself to learn when it is shown, which is what loads the list.
    installEventFilter(this);

    // A reply to an older keyword or load is dropped, so typing and clearing
    // quickly never lists a group twice.
    connect(m_friendOption, &FriendOption::signalGetTeamGroupListReply, this,
            [this](QVector<FriendNet::FriendGroup> list) {
                if (m_generation.isCurrent(m_friendOption->replyUserData()))
                    slotGetTeamGroupListReply(list);
            });
    connect(m_friendOption, &FriendOption::signalGetTeamDetailReply, this,
            &WigTaskAssignManager::slotGetTeamDetailReply);
    connect(m_imObject, &IMServerObject::signalGetConvList, this, &WigTaskAssignManager::slotGetConvList);
    connect(m_imObject, &IMServerObject::signalGetGroupInfoList, this,
            &WigTaskAssignManager::slotGetGroupInfoList);
    connect(ImServer::instance(), &ImServer::signalConvUpdate, this, &WigTaskAssignManager::slotConvUpdate);
    connect(m_chat, &WigChatWidget::signalChatWidgetInfo, this, &WigTaskAssignManager::slotTaskInfo);
    connect(m_chat, &WigChatWidget::signalEditInfo, this, &WigTaskAssignManager::slotEditTask);
    connect(m_taskDialog, &DlgAddEditTask::signalUpdateTaskList, this,
            &WigTaskAssignManager::slotUpdateTaskList);
    connect(m_groupDetail, &WigGroupChatDetail::signalUpdateMsgFlag, this,
            &WigTaskAssignManager::slotUpdateMsgFlag);
    connect(m_groupDetail, &WigGroupChatDetail::signalRenameGroup, this,
            &WigTaskAssignManager::slotRenameGroup);
    connect(m_delegate, &ConvListDelegate::SigItemClicked, this, &WigTaskAssignManager::slotItemClicked);
    connect(m_model, &ConvListModel::SigItemClicked, this, &WigTaskAssignManager::slotItemClicked);
    connect(msgTaskGlobal::instance(), &msgTaskGlobal::sigUpdateGroupName, this,
            &WigTaskAssignManager::slotUpdateGroupName);
    connect(ui->pushButton_addTaskGroup, &QPushButton::clicked, this,
            &WigTaskAssignManager::signalAddClicked);

    applyChatAreaRule();
}

// Deleting the object also takes it off this page's list of children, so the base class does not
// delete it a second time.
WigTaskAssignManager::~WigTaskAssignManager()
{
    // Answers still queued for the IM object must not reach a half-gone page.
    delete m_imObject;
}

QListView *WigTaskAssignManager::listView() const
{
    return ui->ChatConvListView;
}

bool WigTaskAssignManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        requestGroups(QString());
    } else if (watched == ui->ChatConvListView->viewport() && event->type() == QEvent::Leave) {
        // No more moves arrive once the mouse has left, so the last hovered row would stay marked.
        m_delegate->setHoverRow(-1);
        ui->ChatConvListView->viewport()->update();
    }
    return QWidget::eventFilter(watched, event);
}

// Empties the rows at once, which also hides the chat, and takes a new generation so that answers
// still under way are dropped. m_taskGroups keeps the former groups until the reply; during that
// time rowOfTask finds no row for them.
void WigTaskAssignManager::requestGroups(const QString &keyword)
{
    m_model->clear();
    applyChatAreaRule();
    m_friendOption->getTeamGroupList(Global::instance()->userInfo().allUserId, kTaskTeamType, keyword,
                                     QString(), m_generation.next());
}

// Connected by its name: setupUi joins slots of the form on_object_signal to the widget so named,
// so renaming either one silently breaks the search.
void WigTaskAssignManager::on_lineEdit_sarch_textChanged(QString text)
{
    requestGroups(text);
}

void WigTaskAssignManager::slotUpdateTaskList()
{
    // Until the new list arrives no group counts as a task group, so conversation events in
    // between are ignored.
    m_taskGroups.clear();
    requestGroups(QString());
}

void WigTaskAssignManager::slotAddTask()
{
    // The dialog is shared with slotTaskInfo, which turns this mode off, so it has to be set at
    // each opening.
    m_taskDialog->setPublishMode(true);
    m_taskDialog->show();
}

// Opens the group of a task, now or later. While the page is hidden the id waits for the load that
// its showing starts; a visible page opens the row directly, and if the task has no row yet the id
// waits for the next conversation list.
void WigTaskAssignManager::selectTaskGroup(const QString &taskId)
{
    m_pendingTaskId = taskId;
    // Shown already, the tab reloads nothing: the row opens now.
    if (isVisible()) {
        const int row = rowOfTask(taskId);
        if (row >= 0) {
            m_pendingTaskId.clear();
            slotItemClicked(row);
        }
    }
}

// Goes from the task to its group by fromModuleId and from the group to its row by id. The result
// is -1 for an empty id, which could otherwise match groups that belong to no task, and for a
// group that is known but not listed.
int WigTaskAssignManager::rowOfTask(const QString &taskId) const
{
    if (taskId.isEmpty())
        return -1;
    for (const FriendNet::FriendGroup &group : m_taskGroups) {
        if (group.fromModuleId != taskId)
            continue;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_model->itemAt(row).convId == group.groupId)
                return row;
        }
    }
    return -1;
}

bool WigTaskAssignManager::isTaskGroup(const QString &groupId) const
{
    return std::any_of(m_taskGroups.cbegin(), m_taskGroups.cend(),
                       [&groupId](const FriendNet::FriendGroup &group) { return group.groupId == groupId; });
}

// Has to be called after each change that can set or drop the current row; nothing else ties the
// chat area to the model.
void WigTaskAssignManager::applyChatAreaRule()
{
    ui->frame_chatMsgWindow->setVisible(m_model->hasCurrent());
}

void WigTaskAssignManager::slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list)
{
    m_taskGroups = list;
    // The rows are built anew: a reply is the whole list.
    m_model->clear();
    // Rows come from the service's groups, so a group without a conversation is listed too. The
    // conversations asked for afterwards only refine them.
    for (const FriendNet::FriendGroup &group : qAsConst(m_taskGroups)) {
        ConvModelInfo row;
        row.convId = group.groupId;
        row.name = group.name;
        row.faceUrl = group.headUrl;
        row.convType = 2;
        m_model->appendRow(row);
    }
    m_imObject->getConvList();
    applyChatAreaRule();
}

// Keeps only group conversations that belong to a task group, puts them in order and opens one.
// The others in the user's list are passed over.
void WigTaskAssignManager::slotGetConvList(QVector<ImServerDefine::ConvInfo> list)
{
    QVector<ImServerDefine::ConvInfo> working;
    for (const FriendNet::FriendGroup &group : qAsConst(m_taskGroups)) {
        const auto found =
            std::find_if(list.cbegin(), list.cend(), [&group](const ImServerDefine::ConvInfo &conv) {
                return conv.conv_id == group.groupId && conv.conv_type == 2;
            });
        if (found != list.cend())
            working << *found;
    }
    // Newest first; equal times keep the order of the task groups.
    std::stable_sort(working.begin(), working.end(),
                     [](const ImServerDefine::ConvInfo &a, const ImServerDefine::ConvInfo &b) {
                         return lastTime(a) > lastTime(b);
                     });
    const QString allUserId = Global::instance()->userInfo().allUserId;
    // Walked from the oldest to the newest: with times 30, 20 and 10 the order is 10, 20, 30, so
    // the newest is placed last and ends in row 0, the one opened below.
    for (auto it = working.crbegin(); it != working.crend(); ++it) {
        m_model->updateConv(*it, true, 0);
        // The message flag is not taken from the conversation; it comes with the group's details.
        m_friendOption->getTeamDetail(allUserId, it->conv_id);
    }
    ui->ChatConvListView->reset();
    if (m_model->rowCount() > 0) {
        // A navigation to a task opens that task's group, else the newest.
        const int wanted = rowOfTask(m_pendingTaskId);
        // The wish counts once, found or not; otherwise a later load would jump back to the same
        // task.
        m_pendingTaskId.clear();
        slotItemClicked(wanted >= 0 ? wanted : 0);
    }
    applyChatAreaRule();
}

// Applies deletions and updates to the rows of task groups; other events and other conversations
// are ignored. Groups that have no row yet are gathered during the loop, each id once, and their
// infos are asked for together at the end.
void WigTaskAssignManager::slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs)
{
    if (event != TIMConvEvent_Deleted && event != TIMConvEvent_Updated)
        return;
    QStringList users;
    QStringList groups;
    for (const ImServerDefine::ConvInfo &conv : qAsConst(convs)) {
        if (!isTaskGroup(conv.conv_id))
            continue;
        if (event == TIMConvEvent_Deleted) {
            m_model->removeConv(conv.conv_id);
            applyChatAreaRule();
            // Comes after applyChatAreaRule, which would leave the area visible if the model still
            // had a current row, although the chat on show has just been deleted.
            if (conv.conv_id == m_chat->convInfo().conv_id)
                ui->frame_chatMsgWindow->hide();
            if (m_model->rowCount() == 0)
                ui->ChatConvListView->viewport()->update();
            continue;
        }
        if (!m_model->contains(conv.conv_id)) {
            if (conv.conv_type == 2 && !groups.contains(conv.conv_id))
                groups << conv.conv_id;
            else if (conv.conv_type == 1 && !users.contains(conv.conv_id))
                users << conv.conv_id;
        }
        // With row 0 at time 500, an update at 400 is older and must not go to the top, while one
        // at 500 or 600 may. Without the test, a change to an old conversation would lift it above
        // newer ones.
        const bool older = lastTime(conv) < lastTime(m_model->convInfoAt(0));
        m_model->updateConv(conv, !older, 0);
    }
    if (!groups.isEmpty())
        m_imObject->getGroupInfoList(groups);
    if (!users.isEmpty())
        m_imObject->getUserProfileList(users);
}

// Serves clicks as well as the openings made by code, so opening a row on loading the list also
// marks its messages as read. Rows out of range are ignored.
void WigTaskAssignManager::slotItemClicked(int row)
{
    qCDebug(lcIm) << "currentrow-->" << row;
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->setCurrentRow(row);
    const ConvModelInfo item = m_model->itemAt(row);
    ImServerDefine::ConvInfo conv;
    conv.conv_id = item.convId;
    conv.conv_name = item.name;
    conv.conv_type = uint32_t(item.convType);
    m_chat->setConvInfo(conv);
    m_chat->setConvName(item.name);
    // Only a row with unread messages is reported to the library, and its count is set to zero
    // here without waiting for an event.
    if (item.unReadNum > 0) {
        m_imObject->msgReportReaded(conv.conv_id, conv.conv_type);
        m_model->setUnread(row, 0);
    }
    ui->ChatConvListView->viewport()->update();
    applyChatAreaRule();
}

// Goes from the open row's group back to its task and loads that into the dialog. Without a
// current row, or with a group that is not in m_taskGroups, nothing opens.
void WigTaskAssignManager::slotTaskInfo()
{
    if (!m_model->hasCurrent())
        return;
    const QString groupId = m_model->currentItem().convId;
    for (const FriendNet::FriendGroup &group : qAsConst(m_taskGroups)) {
        if (group.groupId == groupId) {
            m_taskDialog->setPublishMode(false);
            m_taskDialog->loadTask(group.fromModuleId);
            m_taskDialog->show();
            return;
        }
    }
}

// Opens the group's detail window, not the task dialog. Changes made there come back through
// slotUpdateMsgFlag and slotRenameGroup.
void WigTaskAssignManager::slotEditTask(QString id)
{
    m_groupDetail->showGroup(id);
    m_groupDetail->show();
}

void WigTaskAssignManager::slotGetGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groups)
{
    m_model->updateGroupInfos(groups);
    applyChatAreaRule();
}

void WigTaskAssignManager::slotGetTeamDetailReply(FriendNet::GroupDetailInfo info)
{
    // The reply names its own group, so the many requests sent by slotGetConvList may be answered
    // in any order.
    m_model->setMsgFlag(info.teamInfo.groupId, info.msgFlag);
}

void WigTaskAssignManager::slotUpdateMsgFlag(QString groupId, QString falg)
{
    m_model->setMsgFlag(groupId, falg);
}

// Changes the row and, if the pane shows this group, the title of the chat as well; the title does
// not follow the model by itself.
void WigTaskAssignManager::renameGroup(const QString &groupId, const QString &name)
{
    m_model->renameConv(name, groupId);
    if (m_chat->convInfo().conv_id == groupId)
        m_chat->setConvName(name);
}

void WigTaskAssignManager::slotRenameGroup(QString groupId, QString name)
{
    renameGroup(groupId, name);
    // The signal carries the name first and the id second, the reverse of this slot; both are
    // strings, so a swap would compile.
    emit msgTaskGlobal::instance()->sigUpdateGroupName(name, groupId);
}

// Also receives the signal emitted by slotRenameGroup, and then applies the same name again. It
// must not emit the signal itself, or it would call itself without end.
void WigTaskAssignManager::slotUpdateGroupName(QString name, QString groupId)
{
    renameGroup(groupId, name);
}
