/*
 * Builds one form that serves to publish a task, to modify one's own and to look at somebody
 * else's, and sends the result through TeamOption. setPublishMode comes first and empties the
 * form; then either setTaskContext prepares a new task or loadTask asks for an existing one, whose
 * reply ends in showTask. The pickers answer by signal, and their slots keep the chosen records
 * beside the text shown. OK sends ids taken from those records, and the reply slots report the
 * outcome and tell listeners to update their lists.
 */
#include "team/DlgAddEditTask.h"

#include "common/Constants.h"
#include "common/DateTimeCalendar.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "contacts/DlgAddPerson.h"
#include "network/net/UserNet.h"
#include "pickers/DlgAdvisoryUnitMember.h"
#include "pickers/DlgCaseList.h"
#include "team/net/TeamOption.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

QString taskFolder()
{
    return userDataDir(Global::instance()->userInfo().realname, DIR_TASK);
}

// For display only: two persons named A and B give "A,B". An empty list gives an empty string,
// which on_pushButton_ok_clicked takes as no collaborator chosen. Requests carry the ids from the
// lists, not this text.
QString joinedNames(const QVector<Network::LawyerInfo> &persons)
{
    QStringList names;
    for (const Network::LawyerInfo &person : persons)
        names << person.realname;
    return names.join(QLatin1Char(','));
}

QString joinedNames(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members)
{
    QStringList names;
    for (const AdvisoryUnitNet::AdvisoryUnitMember &member : members)
        names << member.name;
    return names.join(QLatin1Char(','));
}

} // namespace

DlgAddEditTask::DlgAddEditTask(bool unitContext, QWidget *parent)
    : CommonDialog(QStringLiteral("发布任务"), parent), m_teamOption(new TeamOption(this)),
      m_personPicker(new DlgAddPerson(this)), m_casePicker(new DlgCaseList(this)),
      m_calendar(new DateTimeCalendar(this, true)), m_memberDialog(new DlgAdvisoryUnitMember(this))
{
    setObjectName(QStringLiteral("DlgAddEditTask"));
    buildForm(unitContext);

    // Adding and updating answer with different reply types; the fields are copied across so that
    // slotAddTeamWork can take the update type.
    connect(m_teamOption, &TeamOption::signalAddTeamWork, this, [this](TeamNet::AddTeamTaskReply reply) {
        TeamNet::UpdateTeamTaskReply same;
        same.result = reply.result;
        same.bean = reply.bean;
        slotAddTeamWork(same);
    });
    connect(m_teamOption, &TeamOption::signalUpdateTeamCaseTask, this,
            &DlgAddEditTask::slotUpdateTeamCaseTask);
    connect(m_teamOption, &TeamOption::signalGetTeamCaseTask, this, &DlgAddEditTask::slotGetTeamCaseTask);
    connect(m_teamOption, &TeamOption::signalDeleteTask, this, &DlgAddEditTask::slotDeleteTask);
    connect(m_teamOption, &TeamOption::signalEndTask, this, &DlgAddEditTask::slotEndTask);
    connect(m_teamOption, &TeamOption::signalRefuesTask, this, &DlgAddEditTask::slotRefuesTask);
    // A publish or modification that never got its answer may be sent again.
    connect(m_teamOption, &NetworkOption::signalTransferFinished, this,
            [this](const QString &, bool succeeded) {
                if (!succeeded)
                    setWaiting(false);
            });
    // The pickers are shown without waiting for a result: the choice arrives later through these
    // signals, and a picker that sends none leaves the form as it was.
    connect(m_personPicker, &DlgAddPerson::signalChossePerson, this, &DlgAddEditTask::slotChossePerson);
    connect(m_casePicker, &DlgCaseList::signalCaseInfo, this, &DlgAddEditTask::slotCaseInfo);
    connect(m_calendar, &DateTimeCalendar::signalDateTime, this, &DlgAddEditTask::slotDateTime);
    connect(m_memberDialog, &DlgAdvisoryUnitMember::signalCheckedMembers, this,
            &DlgAddEditTask::slotCheckedMembers);
    m_calendar->hide();
}

DlgAddEditTask::~DlgAddEditTask() = default;

// Adds a label in column 0 and, in column 1, a frame with a read-only line edit and a button.
// m_editable must already have its grid layout, as the static_cast does not check. Only the edit
// is returned; buildForm finds the button again by its object name.
QLineEdit *DlgAddEditTask::addPickerRow(int row, const char *labelName, const QString &label,
                                        const char *frameName, const char *editName,
                                        const QString &placeholder, const char *buttonName)
{
    auto *grid = static_cast<QGridLayout *>(m_editable->layout());
    auto *text = new QLabel(label, m_editable);
    text->setObjectName(QLatin1String(labelName));
    auto *frame = new QFrame(m_editable);
    frame->setObjectName(QLatin1String(frameName));
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 6, 0);
    auto *edit = new QLineEdit(frame);
    edit->setObjectName(QLatin1String(editName));
    edit->setPlaceholderText(placeholder);
    // The text may only come from a picker: typing could change a name without changing the record
    // behind it. The event filter turns a click on the field into a press of the button.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->installEventFilter(this);
    auto *button = new QPushButton(frame);
    button->setObjectName(QLatin1String(buttonName));
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    grid->addWidget(text, row, 0);
    grid->addWidget(frame, row, 1);
    return edit;
}

void DlgAddEditTask::buildForm(bool unitContext)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Holds the fields that showTask disables for somebody else's task. The button bar is a
    // sibling, so that refusing and closing still work then.
    m_editable = new QFrame(frame);
    m_editable->setObjectName(QStringLiteral("frame_centerWidget"));
    auto *grid = new QGridLayout(m_editable);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(scaleByDpi(20), scaleByDpi(9), scaleByDpi(20), scaleByDpi(9));
    grid->setSpacing(scaleByDpi(9));

    // Rows 0, 1, 4 and 5 are picker rows; title, content, files and status take 2, 3, 6 and 7. Row
    // 3 has the only row stretch, so extra height goes to the content box.
    m_collaborator =
        addPickerRow(0, "label_3", QStringLiteral("协 作 人"), "frame_taskTitle", "lineEdit_collaborator",
                     QStringLiteral("请添加协作人"), "pushButton_addTogether");
    m_unitMember =
        addPickerRow(1, "label_6", QStringLiteral("企业成员"), "frame_UnitMember", "lineEdit_unitMember",
                     QStringLiteral("请添企业成员"), "pushButton_addunitMember");
    auto *titleLabel = new QLabel(QStringLiteral("标    题"), m_editable);
    titleLabel->setObjectName(QStringLiteral("label_4"));
    m_title = new QLineEdit(m_editable);
    m_title->setObjectName(QStringLiteral("lineEdit_title"));
    m_title->setPlaceholderText(QStringLiteral("请输入协作标题"));
    grid->addWidget(titleLabel, 2, 0);
    grid->addWidget(m_title, 2, 1);
    auto *contentLabel = new QLabel(QStringLiteral("内    容"), m_editable);
    contentLabel->setObjectName(QStringLiteral("label_5"));
    contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_content = new QTextEdit(m_editable);
    m_content->setObjectName(QStringLiteral("textEdit_TaskContent"));
    m_content->setPlaceholderText(QStringLiteral("请输入内容"));
    m_content->setAcceptRichText(false);
    grid->addWidget(contentLabel, 3, 0);
    grid->addWidget(m_content, 3, 1);
    m_dueDate = addPickerRow(4, "label", QStringLiteral("到期时间"), "frame_taskDueDateTime",
                             "lineEdit_dueDate", QStringLiteral("请选择时间"), "dateTimeButton");
    m_case = addPickerRow(5, "label_2", QStringLiteral("关联到案件"), "frame_taskCase", "lineEdit_taskCase",
                          QStringLiteral("请选择关联案件"), "pushButton_relevanceCase");
    auto *fileLayout = new QVBoxLayout;
    fileLayout->setObjectName(QStringLiteral("verticalLayout_file"));
    fileLayout->setContentsMargins(6, 0, 6, 0);
    m_files = new WidAddFile(taskFolder(), m_editable, true);
    fileLayout->addWidget(m_files);
    grid->addLayout(fileLayout, 6, 0, 1, 2);
    m_status = new QLabel(QStringLiteral("任务已经结束"), m_editable);
    m_status->setObjectName(QStringLiteral("label_task_edit_status"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->hide();
    grid->addWidget(m_status, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    outer->addWidget(m_editable, 1);

    // The rows this context does not use.
    // Each list lives as long as the loop: a conditional between two braced
    // lists would leave the loop walking arrays that are already gone.
    static const char *const unitRows[] = {"label_2", "frame_taskCase"};
    // With unitContext true the case row (5) is hidden and the unit-member row (1) stays; with
    // false it is the other way round. Hiding a frame hides its edit and button as well. The names
    // have to match those given to addPickerRow, or findChild returns null.
    static const char *const caseRows[] = {"label_6", "frame_UnitMember"};
    for (const char *name : unitContext ? unitRows : caseRows)
        m_editable->findChild<QWidget *>(QLatin1String(name))->hide();

    auto *bar = new QFrame(frame);
    bar->setObjectName(QStringLiteral("frame_dlgOkCancle"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(scaleByDpi(20), 6, scaleByDpi(20), 6);
    auto *addFile = new QPushButton(bar);
    addFile->setObjectName(QStringLiteral("pushButton_addFile"));
    addFile->setCursor(Qt::PointingHandCursor);
    barLayout->addWidget(addFile);
    barLayout->addStretch(1);
    m_delete = new QPushButton(QStringLiteral("删除"), bar);
    m_delete->setObjectName(QStringLiteral("pushButton_deleteTeamTask"));
    m_end = new QPushButton(QStringLiteral("结束"), bar);
    m_end->setObjectName(QStringLiteral("pushButton_endTeamTask"));
    m_ok = new QPushButton(QStringLiteral("确定"), bar);
    m_ok->setObjectName(QStringLiteral("pushButton_ok"));
    for (QPushButton *button : {m_delete, m_end, m_ok})
        barLayout->addWidget(button);
    outer->addWidget(bar);
    // The frame fixes the dialog at its present size when it takes the content.
    resize(531, 459);
    setContentWidget(frame);

    connect(frame->findChild<QPushButton *>(QStringLiteral("pushButton_addTogether")), &QPushButton::clicked,
            this, &DlgAddEditTask::on_pushButton_addTogether_clicked);
    connect(frame->findChild<QPushButton *>(QStringLiteral("pushButton_addunitMember")),
            &QPushButton::clicked, this, &DlgAddEditTask::on_pushButton_addunitMember_clicked);
    connect(frame->findChild<QPushButton *>(QStringLiteral("pushButton_relevanceCase")),
            &QPushButton::clicked, this, &DlgAddEditTask::on_pushButton_relevanceCase_clicked);
    connect(frame->findChild<QPushButton *>(QStringLiteral("dateTimeButton")), &QPushButton::clicked, this,
            &DlgAddEditTask::on_dateTimeButton_clicked);
    connect(addFile, &QPushButton::clicked, this, &DlgAddEditTask::on_pushButton_addFile_clicked);
    connect(m_ok, &QPushButton::clicked, this, &DlgAddEditTask::on_pushButton_ok_clicked);
    connect(m_delete, &QPushButton::clicked, this, &DlgAddEditTask::on_pushButton_deleteTeamTask_clicked);
    connect(m_end, &QPushButton::clicked, this, &DlgAddEditTask::on_pushButton_endTeamTask_clicked);
}

// Resets the dialog for a new use. It must run before setTaskContext, because it clears the unit
// id, the task type and, through clearForm, the case id. With publish false only the title is set
// here; button texts and the status label wait for showTask, which knows whose task it is.
void DlgAddEditTask::setPublishMode(bool publish)
{
    m_publish = publish;
    if (publish) {
        setTitle(QStringLiteral("发布任务"));
        m_end->hide();
        // While publishing there is nothing to delete, so the button serves as cancel; its click
        // handler checks m_publish and then just closes.
        m_delete->setText(QStringLiteral("取消"));
        m_delete->show();
        m_status->hide();
        m_ok->setText(QStringLiteral("确定"));
    } else {
        setTitle(QStringLiteral("修改任务"));
    }
    // showTask may have disabled the fields for the last task shown.
    m_editable->setEnabled(true);
    // A publish that is given no context sends none, whatever was shown before.
    m_advisoryUnitId.clear();
    m_taskType = 0;
    clearForm();
}

void DlgAddEditTask::setTaskContext(int taskType, const QString &lawCaseId, const QString &advisoryUnitId)
{
    // The case id is kept in the what's-this text of the case field, apart from the name on show;
    // on_pushButton_ok_clicked reads it from there.
    m_case->setWhatsThis(lawCaseId);
    m_advisoryUnitId = advisoryUnitId;
    m_taskType = taskType;
}

// Empties the widgets, the records behind them and the selections inside the pickers; a list left
// over would be sent with the next task although its field looks empty. The case id needs its own
// line, since clear() only removes the text.
void DlgAddEditTask::clearForm()
{
    m_collaborator->clear();
    m_title->clear();
    m_content->clear();
    m_dueDate->clear();
    m_case->clear();
    m_case->setWhatsThis(QString());
    m_unitMember->clear();
    m_files->clear(true);
    m_task = TeamNet::TeamCaseTaskBean();
    m_collaborators.clear();
    m_members.clear();
    m_personPicker->clearSelection();
    m_memberDialog->setCheckedMembers({});
    setWaiting(false);
}

void DlgAddEditTask::loadTask(const QString &taskId)
{
    m_teamOption->getTeamCaseTask(Global::currentUserId(), taskId);
}

// Fills the form and, outside publish mode, sets the buttons by two facts: whether the task is the
// user's own and whether its status is 1. An own open task offers delete, 结束任务 and 修改. With status
// 1 the end button gives way to the status label. Somebody else's task has no delete button, and
// its end button reads 拒绝任务.
void DlgAddEditTask::showTask(const TeamNet::TeamCaseTaskBean &task)
{
    m_advisoryUnitId = task.advisoryUnitId;
    m_collaborator->setText(task.cooperator);
    m_title->setText(task.name);
    m_content->setPlainText(task.description);
    m_dueDate->setText(task.completedate);
    m_case->setText(task.caseName);
    m_case->setWhatsThis(task.lawCaseId);
    m_unitMember->setText(joinedNames(task.members));
    m_files->setFileList(task.fileList, true, false);
    // The whole bean is kept, because its id, type, status and owner flag decide later what the
    // buttons send.
    m_task = task;
    m_collaborators = task.cooperatorList;
    m_members = task.members;
    setTitle(task.isSelf ? QStringLiteral("修改任务") : QStringLiteral("查看任务"));
    m_delete->hide();
    m_end->hide();
    m_status->hide();
    if (!m_publish) {
        m_delete->setText(QStringLiteral("删除"));
        m_end->show();
        if (task.isSelf) {
            m_delete->show();
            m_end->setText(QStringLiteral("结束任务"));
            m_ok->setText(QStringLiteral("修改"));
        } else {
            m_end->setText(QStringLiteral("拒绝任务"));
            m_ok->setText(QStringLiteral("确定"));
        }
        if (task.status == 1) {
            m_end->hide();
            m_status->show();
        }
    }
    // Disabling the frame disables the fields inside it, which eventFilter relies on when it asks
    // isEnabled.
    m_editable->setEnabled(task.isSelf);
}

// Makes a click on a read-only field act like the button beside it. A disabled widget ignores
// mouse events, but an event filter sees them first, so the enabled state has to be asked for
// here. The event then goes on to the base class, whether or not a picker was opened.
bool DlgAddEditTask::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_collaborator && m_collaborator->isEnabled())
            on_pushButton_addTogether_clicked();
        else if (watched == m_unitMember && m_unitMember->isEnabled())
            on_pushButton_addunitMember_clicked();
        else if (watched == m_case)
            on_pushButton_relevanceCase_clicked();
        else if (watched == m_dueDate && m_editable->isEnabled())
            on_dateTimeButton_clicked();
    }
    return CommonDialog::eventFilter(watched, event);
}

void DlgAddEditTask::on_pushButton_addTogether_clicked()
{
    // The picker starts from the current choice, so its answer can replace m_collaborators as a
    // whole instead of being merged in.
    m_personPicker->setSelectedPersons(m_collaborators, QString());
    m_personPicker->show();
}

void DlgAddEditTask::on_pushButton_addunitMember_clicked()
{
    m_memberDialog->setAdvisoryUnitId(m_advisoryUnitId);
    m_memberDialog->show();
    m_memberDialog->setCheckedMembers(m_members);
}

void DlgAddEditTask::on_pushButton_relevanceCase_clicked()
{
    m_casePicker->showWithSelectedCase(m_task.lawCaseId);
}

void DlgAddEditTask::on_dateTimeButton_clicked()
{
    m_calendar->setDateTime(m_dueDate->text());
    m_calendar->show();
}

void DlgAddEditTask::on_pushButton_addFile_clicked()
{
    // A cancelled file dialog returns an empty list, which names no file to add.
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("附件"), QString(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
    m_files->addLocalFiles(paths);
}

// Replaces list and text together: the text shows the names while the list holds the ids that are
// sent, so neither may change alone.
void DlgAddEditTask::slotChossePerson(QVector<Network::LawyerInfo> persons)
{
    m_collaborators = persons;
    m_collaborator->setText(joinedNames(persons));
}

void DlgAddEditTask::slotCheckedMembers(QVector<AdvisoryUnitNet::AdvisoryUnitMember> memberds)
{
    m_members = memberds;
    m_unitMember->setText(joinedNames(memberds));
}

void DlgAddEditTask::slotCaseInfo(QString caseId, QString caseName)
{
    m_case->setText(caseName);
    m_case->setWhatsThis(caseId);
}

void DlgAddEditTask::slotDateTime(QString dateTime)
{
    m_dueDate->setText(dateTime);
}

// Checks the form, collects the ids and sends a publish request, an update or, for somebody else's
// task, nothing. The checks come before setWaiting, so a form that is turned down leaves the
// button usable.
void DlgAddEditTask::on_pushButton_ok_clicked()
{
    // A second request while the first is under way could save the task twice.
    if (m_waiting)
        return;
    if (m_collaborator->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("协作人不能为空"));
        return;
    }
    if (m_title->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("标题不能为空"));
        return;
    }
    QVector<QString> collaboratorIds;
    for (const Network::LawyerInfo &person : qAsConst(m_collaborators))
        collaboratorIds << person.allUserId;
    QVector<QString> memberIds;
    for (const AdvisoryUnitNet::AdvisoryUnitMember &member : qAsConst(m_members))
        memberIds << member.memberId;
    const QString caseId = m_case->whatsThis();
    const QVector<QString> added = m_files->addedFilePaths().toVector();
    if (m_publish) {
        setWaiting(true);
        m_teamOption->addTeamWork(Global::currentUserId(), m_taskType, m_title->text(),
                                  m_content->toPlainText(), collaboratorIds, memberIds, caseId, added,
                                  m_advisoryUnitId, m_dueDate->text());
    } else if (m_task.isSelf) {
        setWaiting(true);
        // The task type comes from the loaded bean, not from m_taskType, which setPublishMode
        // resets to 0. Attachments go as changes: if one stored file was removed and one local
        // file added, the request carries one id and one path.
        m_teamOption->updateTeamCaseTask(Global::currentUserId(), m_task.id, caseId, m_advisoryUnitId,
                                         m_task.taskType, m_dueDate->text(), m_title->text(),
                                         m_content->toPlainText(), collaboratorIds,
                                         m_files->deletedFileIds().toVector(), added, memberIds);
    } else {
        close();
    }
}

void DlgAddEditTask::setWaiting(bool waiting)
{
    m_waiting = waiting;
    m_ok->setEnabled(!waiting);
}

// Common end of publishing and modifying. Waiting ends first, whatever the outcome: after a
// failure the dialog stays open with its contents, and OK can be pressed again.
void DlgAddEditTask::finishSave(bool ok, const QString &success, const QString &failure)
{
    setWaiting(false);
    if (!ok) {
        Global::showErrorTip(failure);
        return;
    }
    emit signalUpdateTaskList();
    Global::showInfoTip(success);
    close();
}

// Closes on every path: as cancel while publishing, after a declined question and after sending
// the deletion. The request's reply is not waited for; slotDeleteTask handles it later, so m_task
// has to stay intact until then.
void DlgAddEditTask::on_pushButton_deleteTeamTask_clicked()
{
    if (!m_publish && m_task.isSelf) {
        MessageBox box(this);
        box.askToDelete(QStringLiteral("任务"));
        if (box.exec() == 1)
            m_teamOption->deleteTask(Global::currentUserId(), m_task.id);
    }
    close();
}

void DlgAddEditTask::on_pushButton_endTeamTask_clicked()
{
    // Status 1 is the state showTask marks with the label; neither ending nor refusing is sent for
    // it.
    if (m_task.status == 1)
        return;
    if (m_task.isSelf)
        m_teamOption->endTask(Global::currentUserId(), m_task.id);
    else
        m_teamOption->refuesTask(Global::currentUserId(), m_task.id);
}

void DlgAddEditTask::slotGetTeamCaseTask(TeamNet::TeamCaseTaskBean reply)
{
    showTask(reply);
}

void DlgAddEditTask::slotAddTeamWork(TeamNet::UpdateTeamTaskReply reply)
{
    finishSave(reply.result, QStringLiteral("新增任务成功"), QStringLiteral("新增任务失败"));
}

void DlgAddEditTask::slotUpdateTeamCaseTask(TeamNet::UpdateTeamTaskReply reply)
{
    finishSave(reply.result, QStringLiteral("修改任务成功"), QStringLiteral("修改任务失败"));
}

// The reply carries only success or failure, so the id for listeners is taken from m_task. The
// dialog was already told to close when the request was sent.
void DlgAddEditTask::slotDeleteTask(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("删除任务失败"));
        return;
    }
    emit signalUpdateTaskList();
    emit signalDeleteTask(m_task.id);
    Global::showInfoTip(QStringLiteral("删除任务成功"));
}

void DlgAddEditTask::slotEndTask(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("结束任务失败"));
        return;
    }
    emit signalUpdateTaskList();
    Global::showInfoTip(QStringLiteral("结束任务成功"));
    // The dialog stays open after ending a task, so button and label are brought to the state
    // showTask gives a task with status 1.
    m_end->hide();
    m_status->show();
}

void DlgAddEditTask::slotRefuesTask(bool reply)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("拒绝任务失败"));
        return;
    }
    emit signalUpdateTaskList();
    Global::showInfoTip(QStringLiteral("拒绝任务成功"));
    close();
}
