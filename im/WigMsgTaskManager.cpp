#include "im/WigMsgTaskManager.h"

#include "common/UiUtils.h"
#include "im/ConvListDelegate.h"
#include "im/ConvListModel.h"
#include "im/IMServerObject.h"
#include "im/ImServer.h"
#include "im/WigChatWidget.h"
#include "im/msgTaskGlobal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListView>

namespace {

QListView *newListView(const QString &name, QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setObjectName(name);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setMouseTracking(true);
    return view;
}

} // namespace

WigMsgTaskManager::WigMsgTaskManager(QWidget *parent)
    : QWidget(parent), m_convView(newListView(QStringLiteral("ChatConvListView"), this)),
      m_convModel(new ConvListModel(m_convView)), m_convDelegate(new ConvListDelegate(m_convView)),
      m_chat(new WigChatWidget(this)), m_convQuery(new IMServerObject(this))
{
    setObjectName(QStringLiteral("WigMsgTaskManager"));
    m_convView->setModel(m_convModel);
    m_convView->setItemDelegate(m_convDelegate);
    m_convView->setFixedWidth(scaleByDpi(260));
    m_convView->viewport()->installEventFilter(this);
    m_convDelegate->disableDeleteMenu();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_convView);
    layout->addWidget(m_chat, 1);

    connect(m_convDelegate, &ConvListDelegate::SigItemClicked, this, &WigMsgTaskManager::slotOpenConv);
    connect(m_convModel, &ConvListModel::SigItemClicked, this, &WigMsgTaskManager::slotOpenConv);

    // Answers and pushes come from IM library threads; the automatic
    // connections queue them onto this thread.
    connect(m_convQuery, &IMServerObject::signalGetConvList, this, &WigMsgTaskManager::slotGetConvList);
    connect(m_convQuery, &IMServerObject::signalGetGroupInfoList, this,
            [this](QVector<ImServerDefine::GroupsInfoResult> groups) {
                m_convModel->updateGroupInfos(groups);
                emit msgTaskGlobal::instance()->sigUpdateGroupInfoList(groups);
            });
    connect(m_convQuery, &IMServerObject::signalGetUserProfileList, m_convModel,
            &ConvListModel::updateUserProfiles);
    ImServer *server = ImServer::instance();
    connect(server, &ImServer::signalConvUpdate, this, &WigMsgTaskManager::slotConvUpdate);
    connect(msgTaskGlobal::instance(), &msgTaskGlobal::sigUpdateGroupName, m_convModel,
            &ConvListModel::renameConv);
    connect(msgTaskGlobal::instance(), &msgTaskGlobal::sigDeleteGroup, m_convModel,
            &ConvListModel::removeConv);
    m_convQuery->getConvList();
}

void WigMsgTaskManager::showPage(const QString &id, Common::ShowTaskMsgPage page, int friendPage)
{
    m_shownPage = page;
    if (page == Common::TaskMsgPageFriends)
        m_shownFriendPage = friendPage;
    if (page == Common::TaskMsgPageTask && !id.isEmpty())
        m_selectedTaskId = id;
}

void WigMsgTaskManager::openCustomerService()
{
    ++m_customerServiceRequests;
    m_shownPage = Common::TaskMsgPageMessages;
}

bool WigMsgTaskManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_convView->viewport() && event->type() == QEvent::Leave) {
        m_convDelegate->setHoverRow(-1);
        m_convView->viewport()->update();
    }
    return QWidget::eventFilter(watched, event);
}

void WigMsgTaskManager::slotGetConvList(QVector<ImServerDefine::ConvInfo> convs)
{
    // Newest first, whatever order the library keeps.
    std::stable_sort(convs.begin(), convs.end(),
                     [](const ImServerDefine::ConvInfo &a, const ImServerDefine::ConvInfo &b) {
                         return a.conv_active_time > b.conv_active_time;
                     });
    const QString open = m_openConv.conv_id;
    m_convModel->clear();
    m_convModel->setConvList(convs);
    if (!open.isEmpty())
        m_convModel->setCurrentConv(open);
    askForNames(convs);
}

void WigMsgTaskManager::slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs)
{
    for (const ImServerDefine::ConvInfo &conv : qAsConst(convs)) {
        if (event == TIMConvEvent_Deleted) {
            m_convModel->removeConv(conv.conv_id);
            continue;
        }
        const bool known = m_convModel->contains(conv.conv_id);
        // The list stays newest first: only a conversation not older than the top moves.
        const bool newest =
            m_convModel->rowCount() == 0 || conv.conv_last_msg.message_client_time >=
                                                m_convModel->convInfoAt(0).conv_last_msg.message_client_time;
        m_convModel->updateConv(conv, newest, 0);
        if (!known)
            askForNames({conv});
    }
}

void WigMsgTaskManager::askForNames(const QVector<ImServerDefine::ConvInfo> &convs)
{
    QStringList groups;
    QStringList users;
    for (const ImServerDefine::ConvInfo &conv : convs) {
        if (conv.conv_type == 2)
            groups << conv.conv_id;
        else if (conv.conv_type == 1)
            users << conv.conv_id;
    }
    if (!groups.isEmpty())
        m_convQuery->getGroupInfoList(groups);
    if (!users.isEmpty())
        m_convQuery->getUserProfileList(users);
}

void WigMsgTaskManager::slotOpenConv(int row)
{
    const ImServerDefine::ConvInfo conv = m_convModel->convInfoAt(row);
    if (conv.conv_id.isEmpty())
        return;
    m_convModel->setCurrentRow(row);
    m_openConv = conv;
    m_chat->setConvInfo(conv);
    m_chat->setConvName(m_convModel->nameAt(row));
}
