#pragma once

#include "team/net/TeamNet.h"

#include <QWidget>

class QFrame;
class QLabel;

// One row of the task list: the task's title over its collaborators, with
// modify and delete buttons. A click elsewhere on the row opens the task.
class WidTeamListItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidTeamListItem)

public:
    explicit WidTeamListItem(QWidget *parent);
    ~WidTeamListItem() override;

    void setTaskInfo(const TeamNet::TeamCaseTaskBean &task);
    TeamNet::TeamCaseTaskBean taskInfo() const { return m_task; }

signals:
    void signalClickedTeamItem(QString id);
    void signalModifyTeamItem(QString id);
    void signalDeleteTeamItem(QString id);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The name is elided again to the room the row's new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();
    void setEntered(bool entered);

    QFrame *m_frame = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_creater = nullptr;
    TeamNet::TeamCaseTaskBean m_task;
};
