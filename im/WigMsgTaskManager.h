#pragma once

#include "common/CommonEnums.h"

#include <QString>
#include <QWidget>

class WigMsgTaskMessage;

// The messages page with its tabs messages, friends and task assignment.
// Until the other tabs are written it shows the conversation page.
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

private:
    Common::ShowTaskMsgPage m_shownPage = Common::TaskMsgPageMessages;
    int m_shownFriendPage = 0;
    QString m_selectedTaskId;
    int m_customerServiceRequests = 0;

    WigMsgTaskMessage *m_messagePage;
};
