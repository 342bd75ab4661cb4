#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"
#include "team/net/TeamNet.h"

#include <QVector>

class DateTimeCalendar;
class DlgAddPerson;
class DlgAdvisoryUnitMember;
class DlgCaseList;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class TeamOption;
class WidAddFile;

// The team-task form: publishes a task, modifies one of the user's own, or
// shows one that someone else assigned to the user (who may refuse it).
// Owners keep one dialog and start every opening with setPublishMode.
// Publishing and modifying wait for the service's answer: a refused task
// keeps the whole form for another try.
class DlgAddEditTask final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddEditTask)

public:
    // unitContext shows the company-member row and hides the case row; the
    // case is still sent, as setTaskContext gave it.
    DlgAddEditTask(bool unitContext, QWidget *parent);
    ~DlgAddEditTask() override;

    void setPublishMode(bool publish);
    // Call after setPublishMode, whose form reset empties the case.
    void setTaskContext(int taskType, const QString &lawCaseId, const QString &advisoryUnitId);
    void loadTask(const QString &taskId);
    void showTask(const TeamNet::TeamCaseTaskBean &task);

    DlgAddPerson *personPicker() const { return m_personPicker; }
    DlgAdvisoryUnitMember *memberDialog() const { return m_memberDialog; }
    DlgCaseList *casePicker() const { return m_casePicker; }
    DateTimeCalendar *calendar() const { return m_calendar; }
    WidAddFile *fileList() const { return m_files; }

signals:
    void signalUpdateTaskList();
    void signalDeleteTask(QString taskId);

public slots:
    void on_pushButton_addTogether_clicked();
    void on_pushButton_addunitMember_clicked();
    void on_pushButton_relevanceCase_clicked();
    void on_dateTimeButton_clicked();
    void on_pushButton_addFile_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_deleteTeamTask_clicked();
    void on_pushButton_endTeamTask_clicked();
    void slotChossePerson(QVector<Network::LawyerInfo> persons);
    void slotCheckedMembers(QVector<AdvisoryUnitNet::AdvisoryUnitMember> memberds);
    void slotCaseInfo(QString caseId, QString caseName);
    void slotDateTime(QString dateTime);
    void slotGetTeamCaseTask(TeamNet::TeamCaseTaskBean reply);
    void slotAddTeamWork(TeamNet::UpdateTeamTaskReply reply);
    void slotUpdateTeamCaseTask(TeamNet::UpdateTeamTaskReply reply);
    void slotDeleteTask(bool reply);
    void slotEndTask(bool reply);
    void slotRefuesTask(bool reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm(bool unitContext);
    QLineEdit *addPickerRow(int row, const char *labelName, const QString &label, const char *frameName,
                            const char *editName, const QString &placeholder, const char *buttonName);
    void clearForm();
    // Publish or modify sent: OK waits for the answer.
    void setWaiting(bool waiting);
    void finishSave(bool ok, const QString &success, const QString &failure);

    TeamOption *m_teamOption = nullptr;
    DlgAddPerson *m_personPicker = nullptr;
    DlgCaseList *m_casePicker = nullptr;
    WidAddFile *m_files = nullptr;
    DateTimeCalendar *m_calendar = nullptr;
    DlgAdvisoryUnitMember *m_memberDialog = nullptr;

    QFrame *m_editable = nullptr;
    QLineEdit *m_collaborator = nullptr;
    QLineEdit *m_unitMember = nullptr;
    QLineEdit *m_title = nullptr;
    QTextEdit *m_content = nullptr;
    QLineEdit *m_dueDate = nullptr;
    QLineEdit *m_case = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_end = nullptr;
    QPushButton *m_ok = nullptr;

    bool m_publish = true;
    bool m_waiting = false;
    TeamNet::TeamCaseTaskBean m_task;
    QVector<Network::LawyerInfo> m_collaborators;
    QVector<AdvisoryUnitNet::AdvisoryUnitMember> m_members;
    QString m_advisoryUnitId;
    int m_taskType = 0;
};
