#pragma once

#include "common/CommonEnums.h"
#include "im/net/ImServerDefine.h"

#include <QWidget>

class ConvListDelegate;
class ConvListModel;
class IMServerObject;
class QListView;
class WigChatWidget;

// The messages page with its tabs messages, friends and task assignment.
// Until the tabs are written it shows the conversations, newest first, and
// the chat of the one clicked.
class WigMsgTaskManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMsgTaskManager)

public:
    explicit WigMsgTaskManager(QWidget *parent = nullptr);

    void showPage(const QString &id, Common::ShowTaskMsgPage page, int friendPage);
    void openCustomerService();

    // What was asked for last; the task id is kept only for the task tab.
    Common::ShowTaskMsgPage shownPage() const { return m_shownPage; }
    int shownFriendPage() const { return m_shownFriendPage; }
    QString selectedTaskId() const { return m_selectedTaskId; }
    int customerServiceRequests() const { return m_customerServiceRequests; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void slotGetConvList(QVector<ImServerDefine::ConvInfo> convs);
    void slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs);
    void slotOpenConv(int row);
    // Asks for the names and pictures of the listed conversations.
    void askForNames(const QVector<ImServerDefine::ConvInfo> &convs);

    Common::ShowTaskMsgPage m_shownPage = Common::TaskMsgPageMessages;
    int m_shownFriendPage = 0;
    QString m_selectedTaskId;
    int m_customerServiceRequests = 0;

    QListView *m_convView;
    ConvListModel *m_convModel;
    ConvListDelegate *m_convDelegate;
    WigChatWidget *m_chat;
    IMServerObject *m_convQuery;
    ImServerDefine::ConvInfo m_openConv;
};
