#pragma once

#include "common/RequestGeneration.h"
#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class ConvListDelegate;
class ConvListModel;
class DlgAddEditTask;
class FriendOption;
class IMServerObject;
class QListView;
class WigChatWidget;
class WigGroupChatDetail;

namespace Ui {
class WigTaskAssignManager;
}

// The task-assignment tab of the messages page: the user's task groups (the
// IM group of each team task) as conversation rows, newest conversation
// first, beside the chat of the open one. From the chat the task opens in the
// task dialog and the group in its detail panel.
class WigTaskAssignManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTaskAssignManager)

public:
    explicit WigTaskAssignManager(QWidget *parent = nullptr);
    ~WigTaskAssignManager() override;

    // The group of this task opens once the next list is in order (or at
    // once when the tab is showing it already).
    void selectTaskGroup(const QString &taskId);

    QListView *listView() const;
    ConvListModel *model() const { return m_model; }
    WigChatWidget *chatWidget() const { return m_chat; }
    DlgAddEditTask *taskDialog() const { return m_taskDialog; }
    WigGroupChatDetail *groupDetail() const { return m_groupDetail; }

signals:
    void signalAddClicked();

public slots:
    void slotAddTask();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_lineEdit_sarch_textChanged(QString text);
    void slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list);
    void slotGetTeamDetailReply(FriendNet::GroupDetailInfo info);
    void slotGetConvList(QVector<ImServerDefine::ConvInfo> list);
    void slotGetGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groups);
    void slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs);
    void slotItemClicked(int row);
    void slotTaskInfo();
    void slotEditTask(QString id);
    void slotUpdateTaskList();
    void slotUpdateMsgFlag(QString groupId, QString falg);
    void slotRenameGroup(QString groupId, QString name);
    void slotUpdateGroupName(QString name, QString groupId);

private:
    void requestGroups(const QString &keyword);
    void applyChatAreaRule();
    bool isTaskGroup(const QString &groupId) const;
    int rowOfTask(const QString &taskId) const;
    void renameGroup(const QString &groupId, const QString &name);

    std::unique_ptr<Ui::WigTaskAssignManager> ui;
    FriendOption *m_friendOption;
    IMServerObject *m_imObject;
    WigChatWidget *m_chat;
    DlgAddEditTask *m_taskDialog;
    WigGroupChatDetail *m_groupDetail;
    ConvListModel *m_model;
    ConvListDelegate *m_delegate;
    QVector<FriendNet::FriendGroup> m_taskGroups;
    RequestGeneration m_generation;
    QString m_pendingTaskId;
};
