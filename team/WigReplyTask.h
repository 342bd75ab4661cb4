#pragma once

#include "common/CommonDialog.h"
#include "team/net/TeamNet.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class TeamOption;

// "任务详情": the read-only detail of one team task (creator, title,
// content, times, collaborators, case and attachments) with its end button.
// The task list keeps one and reuses it: loadTask, then show; the fields
// fill when the task arrives.
class WigReplyTask final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigReplyTask)

public:
    explicit WigReplyTask(QWidget *parent);
    ~WigReplyTask() override;

    void loadTask(const QString &id);
    TeamNet::TeamCaseTaskBean task() const { return m_task; }

signals:
    void signalUpdateTaskList();

public slots:
    void setHeadPixmap(QString path);
    void slotGetTeamCaseTask(TeamNet::TeamCaseTaskBean reply);
    void on_pushButton_clicked();
    void slotEndTask(bool reply);

private:
    void buildForm();
    void showTaskInfo(const TeamNet::TeamCaseTaskBean &task);

    TeamOption *m_teamOption = nullptr;
    TeamNet::TeamCaseTaskBean m_task;
    QLabel *m_head = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_content = nullptr;
    QLabel *m_created = nullptr;
    QLabel *m_due = nullptr;
    QLabel *m_collaborators = nullptr;
    QLabel *m_caseKey = nullptr;
    QLabel *m_caseName = nullptr;
    QLabel *m_filesKey = nullptr;
    QVBoxLayout *m_fileLayout = nullptr;
    QLabel *m_endStatus = nullptr;
    QPushButton *m_end = nullptr;
};
