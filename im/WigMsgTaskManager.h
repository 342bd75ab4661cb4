#pragma once

#include "common/CommonEnums.h"

#include <QString>
#include <QWidget>

class DlgPrivacySetting;
class QButtonGroup;
class QStackedWidget;
class WigGroupList;
class WigMsgFriendManager;
class WigMsgTaskMessage;

// The messages page with its tabs messages, friends and task assignment.
// Until the task tab is written it shows the conversation page and the
// friends page; chat requests of the friends page open the conversation, and
// the conversation page's member and person buttons open the group detail
// and the friend card of the friends page.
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

    WigMsgFriendManager *friendPage() const { return m_friendPage; }
    WigGroupList *groupList() const;

public slots:
    // Opens the conversation on the messages tab.
    void slotSendMsg(QString id, QString name, int convType);

private slots:
    void slotButtonClicked(int index);
    void on_pushButton_privacySet_clicked();

private:
    enum Tab
    {
        MessagesTab = 0,
        FriendsTab = 1
    };
    void showTab(int tab);

    Common::ShowTaskMsgPage m_shownPage = Common::TaskMsgPageMessages;
    int m_shownFriendPage = 0;
    QString m_selectedTaskId;
    int m_customerServiceRequests = 0;

    QButtonGroup *m_tabs;
    QStackedWidget *m_stack;
    WigMsgTaskMessage *m_messagePage;
    WigMsgFriendManager *m_friendPage;
    DlgPrivacySetting *m_privacy;
};
