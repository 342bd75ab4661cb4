/*
 * Builds a task's detail form in code and fills it from the service's record. loadTask only sends
 * the request; slotGetTeamCaseTask stores the answer in m_task and showTaskInfo spreads it over
 * the labels, the attachment chips and the end button. That button sends the id kept in m_task,
 * and slotEndTask switches the form to its ended state and tells the owner to reload its list.
 * Since one dialog serves many tasks, filling must also undo what the task before left behind.
 */
#include "team/WigReplyTask.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "common/WigFile.h"
#include "network/net/UserNet.h"
#include "team/net/TeamOption.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

QLabel *keyLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Pass wrap for texts of unknown length, so that they grow downwards instead of widening the form.
// The text can be selected with the mouse, since copying is all a reader can do with it.
QLabel *valueLabel(const char *name, QWidget *parent, bool wrap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

WigReplyTask::WigReplyTask(QWidget *parent)
    : CommonDialog(QStringLiteral("任务详情"), parent), m_teamOption(new TeamOption(this))
{
    setObjectName(QStringLiteral("WigReplyTask"));
    // Must come before the lines below: m_head is null until buildForm has made it.
    buildForm();
    connect(m_teamOption, &TeamOption::signalGetTeamCaseTask, this, &WigReplyTask::slotGetTeamCaseTask);
    connect(m_teamOption, &TeamOption::signalEndTask, this, &WigReplyTask::slotEndTask);
    // setHeadPixmap scales the picture to the label's size, so the size is fixed before any
    // picture is loaded.
    m_head->setFixedSize(scaledAvatarSize40());
}

WigReplyTask::~WigReplyTask() = default;

void WigReplyTask::buildForm()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(frame);
    area->setObjectName(QStringLiteral("scrollArea"));
    // The contents follow the width of the area, which lets the wrapping labels break their lines
    // rather than run out of view sideways.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Made without a parent; area->setWidget below takes ownership of it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *column = new QVBoxLayout(contents);
    column->setSpacing(15);

    auto *detail = new QFrame(contents);
    detail->setObjectName(QStringLiteral("frame_task_detail"));
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setSpacing(15);
    auto *who = new QHBoxLayout;
    m_head = new QLabel(detail);
    m_head->setObjectName(QStringLiteral("label_headIcon"));
    m_name = valueLabel("label_name", detail, false);
    who->addWidget(m_head);
    who->addWidget(m_name);
    who->addStretch(1);
    detailLayout->addLayout(who);
    m_title = valueLabel("label_title", detail, true);
    m_content = valueLabel("label_teamInfoContent", detail, true);
    detailLayout->addWidget(m_title);
    detailLayout->addWidget(m_content);
    column->addWidget(detail);

    auto *grid = new QGridLayout;
    grid->setSpacing(15);
    grid->setContentsMargins(9, 0, 9, 0);
    grid->addWidget(keyLabel(QStringLiteral("创建时间："), "label_teamTaskcjsj", contents), 0, 0);
    m_created = valueLabel("label_dateTastReply", contents, false);
    grid->addWidget(m_created, 0, 1);
    grid->addWidget(keyLabel(QStringLiteral("到期时间："), "label_teamTaskdqsj", contents), 1, 0);
    m_due = valueLabel("label_dueTime", contents, false);
    grid->addWidget(m_due, 1, 1);
    grid->addWidget(keyLabel(QStringLiteral("协作人："), "label_teamTaskxzr", contents), 2, 0);
    m_collaborators = valueLabel("label_xzr", contents, true);
    grid->addWidget(m_collaborators, 2, 1);
    // The case and attachment keys are kept as members, unlike the keys above, because
    // showTaskInfo hides them for tasks that lack these parts.
    m_caseKey = keyLabel(QStringLiteral("关联案件："), "label_teamTaskglaj", contents);
    grid->addWidget(m_caseKey, 3, 0);
    m_caseName = valueLabel("label_caseName", contents, true);
    grid->addWidget(m_caseName, 3, 1);
    m_filesKey = keyLabel(QStringLiteral("附件："), "label_teamTaskbtfj", contents);
    grid->addWidget(m_filesKey, 4, 0);
    // The value column takes all spare width, so the keys stay as narrow as their text.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    // Stays empty here; showTaskInfo puts one chip per attachment into it.
    m_fileLayout = new QVBoxLayout;
    m_fileLayout->setObjectName(QStringLiteral("verticalLayout_file"));
    m_fileLayout->setContentsMargins(52, 0, 0, 0);
    column->addLayout(m_fileLayout);
    // Pushes the end note and the button to the bottom when the task's text is short.
    column->addStretch(1);
    m_endStatus = new QLabel(QStringLiteral("任务已经结束"), contents);
    m_endStatus->setObjectName(QStringLiteral("label_task_end_status"));
    m_endStatus->setAlignment(Qt::AlignCenter);
    // Shown once a task with status 1 arrives or the service confirms the ending.
    m_endStatus->hide();
    column->addWidget(m_endStatus);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    m_end = new QPushButton(QStringLiteral("结束任务"), contents);
    m_end->setObjectName(QStringLiteral("pushButton"));
    m_end->setCursor(Qt::PointingHandCursor);
    buttonRow->addWidget(m_end);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    // Done after the column is filled: a scroll area wants the layout of its widget in place
    // before it is given the widget.
    area->setWidget(contents);
    outer->addWidget(area);
    // The frame fixes the dialog at its present size when it takes the content.
    resize(443, 435);
    setContentWidget(frame);
    // Connected by hand because no setupUi runs here to connect slots by name. Object name and
    // slot name match that pattern, so adding connectSlotsByName would make one click end the task
    // twice.
    connect(m_end, &QPushButton::clicked, this, &WigReplyTask::on_pushButton_clicked);
}

void WigReplyTask::loadTask(const QString &id)
{
    m_teamOption->getTeamCaseTask(Global::instance()->userInfo().allUserId, id);
}

void WigReplyTask::slotGetTeamCaseTask(TeamNet::TeamCaseTaskBean reply)
{
    // Kept beyond the display, because the end button takes the task's id from it.
    m_task = reply;
    showTaskInfo(m_task);
}

void WigReplyTask::showTaskInfo(const TeamNet::TeamCaseTaskBean &task)
{
    // The picture comes separately from the texts: setHeadPixmap is handed over to receive its
    // path.
    PersonAvatar::load(task.allUserId, task.headUrl, this, &WigReplyTask::setHeadPixmap);
    m_name->setText(task.srcUserName);
    m_title->setText(task.name);
    m_created->setText(task.created);
    m_content->setText(task.description);
    m_due->setText(task.completedate);
    m_collaborators->setText(task.cooperator);
    m_caseName->setText(task.caseName);
    m_filesKey->setVisible(!task.fileList.isEmpty());
    // Removes the chips of the task shown before; without this a reused dialog would list the
    // files of both.
    clearLayout(m_fileLayout);
    for (const Network::AllFileModel &file : task.fileList) {
        auto *chip = new WigFile(this, false);
        chip->hideCloseButton();
        chip->setDownloadFolder(userDataDir(Global::instance()->userInfo().realname, DIR_TASK));
        m_fileLayout->addWidget(chip);
        // The task's files are the service's, however a record marks itself.
        Network::AllFileModel served = file;
        // Changed on a copy, as the loop's record is const, and before setFileInfo, so that the
        // chip is given the corrected mark.
        served.isLocal = false;
        chip->setFileInfo(served);
    }
    // Status 0 is a running task and 1 an ended one; in either case just one of button and note is
    // left visible.
    if (task.status == 0) {
        m_end->show();
        m_endStatus->hide();
    } else if (task.status == 1) {
        m_end->hide();
        m_endStatus->show();
    }
    // Type 1 tasks have no case row, any other type does: taskType 1 gives false and hides both
    // key and value. Setting both each time brings the row back when a task with a case follows.
    const bool withCase = task.taskType != 1;
    m_caseKey->setVisible(withCase);
    m_caseName->setVisible(withCase);
}

void WigReplyTask::setHeadPixmap(QString path)
{
    m_head->setPixmap(loadAvatarPixmap(path, m_head->size(), 8));
}

void WigReplyTask::on_pushButton_clicked()
{
    m_teamOption->endTask(Global::instance()->userInfo().allUserId, m_task.id);
}

void WigReplyTask::slotEndTask(bool reply)
{
    if (!reply) {
        // The service refused (not the creator, or already ended): say so.
        Global::showErrorTip(QStringLiteral("结束任务失败"));
        return;
    }
    // The form turns to its ended state without loading the task again, so m_task still holds the
    // status it arrived with. The signal makes the task manager reload its list.
    m_end->hide();
    m_endStatus->show();
    emit signalUpdateTaskList();
}
