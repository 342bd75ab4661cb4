#pragma once

#include "common/CommonEnums.h"

#include <QString>
#include <QWidget>

class DlgAddGroup;
class QButtonGroup;
class QStackedWidget;
class WigGroupList;
class WigMsgTaskMessage;

// The messages page with its tabs messages, friends and task assignment.
// Until the friends and task tabs are written it shows the conversation page
// and, on two interim tabs, the chat groups and the teams; a group chat's
// member button opens the group's detail panel.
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

    WigGroupList *groupList() const { return m_groupList; }
    DlgAddGroup *addGroupDialog() const { return m_addGroup; }

public slots:
    // Opens the conversation on the messages tab.
    void slotSendMsg(QString id, QString name, int convType);

private slots:
    void slotButtonClicked(int index);
    void slotAddFriendGroup(QString type);

private:
    enum Tab
    {
        MessagesTab = 0,
        GroupsTab = 1,
        TeamsTab = 2
    };
    void showTab(int tab);

    Common::ShowTaskMsgPage m_shownPage = Common::TaskMsgPageMessages;
    int m_shownFriendPage = 0;
    QString m_selectedTaskId;
    int m_customerServiceRequests = 0;

    QButtonGroup *m_tabs;
    QStackedWidget *m_stack;
    WigMsgTaskMessage *m_messagePage;
    WigGroupList *m_groupList;
    DlgAddGroup *m_addGroup;
};
