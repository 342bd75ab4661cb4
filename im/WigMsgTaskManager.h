#pragma once

#include "common/CommonEnums.h"

#include <QString>
#include <QWidget>

#include <memory>

class DlgPrivacySetting;
class QButtonGroup;
class QMenu;
class WigMsgFriendManager;
class WigMsgTaskMessage;
class WigSarchChat;
class WigTaskAssignManager;

namespace Ui {
class WigMsgTaskManager;
}

// The messages module: tab buttons over the conversations, the friends side
// and the task assignment. It owns the add menu the three tabs share, the
// friend-add privacy dialog and the chat search pop-up, and is where other
// modules open a tab, a task group or the customer-service chat.
class WigMsgTaskManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMsgTaskManager)

public:
    explicit WigMsgTaskManager(QWidget *parent = nullptr);
    ~WigMsgTaskManager() override;

    // friendPage: the friends tab's category (0 friends, 1 requests, 2 chat
    // groups, 3 teams); id: the task whose group the task tab opens.
    void showPage(const QString &id, Common::ShowTaskMsgPage page, int friendPage);
    void openCustomerService();

    WigMsgTaskMessage *messagePage() const { return m_messagePage; }
    WigMsgFriendManager *friendPage() const { return m_friendPage; }
    WigTaskAssignManager *taskPage() const { return m_taskPage; }
    QMenu *addMenu() const { return m_addMenu; }
    DlgPrivacySetting *privacyDialog() const { return m_privacy; }
    WigSarchChat *searchPopup() const { return m_search; }

public slots:
    void slotButtonClicked(int index);
    void slotSendMsg(QString id, QString name, int convType);
    void slotAddClicked();
    void on_pushButton_privacySet_clicked();
    void slotSarchChatkeyword(QString keyword);

private:
    std::unique_ptr<Ui::WigMsgTaskManager> ui;
    QButtonGroup *m_tabs;
    WigMsgTaskMessage *m_messagePage;
    WigMsgFriendManager *m_friendPage;
    WigTaskAssignManager *m_taskPage;
    QMenu *m_addMenu;
    DlgPrivacySetting *m_privacy;
    WigSarchChat *m_search;
};
