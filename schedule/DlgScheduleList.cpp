/*
 * Shows either one day's schedules or the checklist in a single shared list, with an editor as
 * another page of the same stack. Requests go out through m_option and the answers come back as
 * signals. Because both listings fill the same rows, each has its own guard against late answers:
 * m_generation for the day list and m_checkPager for the checklist. Switching to one listing
 * invalidates the other's outstanding requests, and both switches must keep doing so.
 */
#include "schedule/DlgScheduleList.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "schedule/StyleProperty.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigSchedule.h"
#include "schedule/net/ScheduleOption.h"
#include "ui_DlgScheduleList.h"

DlgScheduleList::DlgScheduleList(QWidget *parent)
    : CommonDialog(QString(), parent), ui(new Ui::DlgScheduleList), m_group(nullptr), m_editor(nullptr),
      m_option(new ScheduleOption(this)), m_checkPager(new ListPager(this))
{
    setupForm(*ui);
    setTitle(QString());
    setStyleProperty(ui->toolButton_scheduleList, "underLine", true);
    setStyleProperty(ui->toolButton_scheduleCheckList, "underLine", true);
    connect(m_option, &ScheduleOption::signalListByAppointDate, this,
            &DlgScheduleList::slotListByAppointDate);
    connect(m_option, &ScheduleOption::signalDeleteAgendaReply, this,
            &DlgScheduleList::slotDeleteAgendaReply);
    connect(m_option, &ScheduleOption::signalAllAgendaList, this, &DlgScheduleList::slotAllAgendaList);
    connect(m_option, &ScheduleOption::signalUpdateAgendaFinish, this,
            &DlgScheduleList::slotUpdateAgendaFinish);
    m_group = new WigSchedule(ui->widgetCommonEmpty, false);
    connect(m_group, &WigSchedule::signalEditSchedule, this, &DlgScheduleList::slotEditSchedule);
    connect(m_group, &WigSchedule::signalDeleteSchedule, this, &DlgScheduleList::slotDeleteSchedule);
    connect(m_group, &WigSchedule::signalFinishedSchedule, this, &DlgScheduleList::slotFinishedSchedule);
    ui->verticalLayout_widget->addWidget(m_group);
    m_editor = new WigAddModifySchedule(ui->stackedWidget);
    connect(m_editor, &WigAddModifySchedule::signalUpdateSchelue, this, &DlgScheduleList::slotUpdateSchelue);
    connect(m_editor, &WigAddModifySchedule::signalReturn, this, &DlgScheduleList::slotReturn);
    ui->stackedWidget->addWidget(m_editor);
    // The pager decides when a page is needed and calls back into loadCheckListPage; it follows
    // the list's view, which must therefore exist first.
    m_checkPager->setRequest(m_option,
                             [this](int page, const QString &token) { loadCheckListPage(page, token); });
    m_checkPager->follow(m_group->view());
}

DlgScheduleList::~DlgScheduleList()
{
    // The form object is not a QObject and has no parent to free it, unlike the widgets and
    // helpers created above.
    delete ui;
}

// Only stores the values; they take effect with the next showDate. The checklist request uses
// neither of them.
void DlgScheduleList::setFilter(const QString &keyword, const QString &type)
{
    m_keyword = keyword;
    m_type = type;
}

void DlgScheduleList::showDate(const QString &date)
{
    // A dialog left on "清单" opens on "日程": the date list never asks for
    // the checklist's status.
    m_checkPager->stop();
    ui->toolButton_scheduleList->setChecked(true);
    m_group->clear();
    setTitle(date);
    ui->stackedWidget->setCurrentIndex(0);
    // The token from next() marks this request as the current one. The type is kept as text, and
    // an empty or non-numeric one is sent as 0.
    m_option->getAgendaListByAppointData(Global::currentUserId(), m_keyword, date, m_type.toInt(), QString(),
                                         m_generation.next());
    // Kept for later reloads: after an edit, on a click on either button and for each checklist
    // page.
    m_date = date;
}

// Sets only the button state and requests no data itself; the rows come from showDate.
void DlgScheduleList::showEvent(QShowEvent *event)
{
    ui->toolButton_scheduleList->setChecked(true);
    CommonDialog::showEvent(event);
}

void DlgScheduleList::slotListByAppointDate(ScheduleNet::CalendarScheduleReply reply)
{
    // If a second date is opened before the first has answered, the first reply carries an
    // outdated token and is dropped instead of replacing the newer rows.
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    m_group->setSchedules(reply.agendaList);
    updateEmpty(reply.agendaList.isEmpty());
}

void DlgScheduleList::slotEditSchedule(QString schedleId)
{
    m_editor->setModify(true);
    m_editor->loadSchedule(schedleId);
    ui->stackedWidget->setCurrentWidget(m_editor);
}

void DlgScheduleList::slotReturn()
{
    ui->stackedWidget->setCurrentIndex(0);
}

// Leaves the editor through showDate, which also returns to the list page, so the day list is
// shown even if the edit began from the checklist.
void DlgScheduleList::slotUpdateSchelue()
{
    showDate(m_date);
    emit signalUpdateSchelue();
}

void DlgScheduleList::slotDeleteSchedule(QString id)
{
    // The id is captured by value because the confirmation may run after this slot has returned.
    // The row stays until slotDeleteAgendaReply reports success.
    MessageBox::confirmDelete(this, QStringLiteral("日程"),
                              [this, id] { m_option->delAgenda(Global::currentUserId(), id); });
}

void DlgScheduleList::slotFinishedSchedule(QString id, bool finish)
{
    m_option->updateAgendaFinish(Global::currentUserId(), id, finish ? 1 : 0);
}

void DlgScheduleList::slotUpdateAgendaFinish(bool result)
{
    if (result)
        return;
    // The service kept the old state: show it again.
    m_group->undoFinish(m_option->replyUserData());
    Global::showErrorTip(QStringLiteral("更新日程失败"));
}

void DlgScheduleList::slotDeleteAgendaReply(bool reply, QString deleteId)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("删除日程失败"));
        return;
    }
    emit signalUpdateSchelue();
    Global::showInfoTip(QStringLiteral("删除日程成功"));
    m_group->removeSchedule(deleteId);
}

void DlgScheduleList::slotAllAgendaList(ScheduleNet::UserAgendaRemindReply reply)
{
    // Drops pages that belong to an earlier listing, such as those still on their way when
    // showDate stopped the pager.
    if (!m_checkPager->accept(m_option->replyUserData()))
        return;
    // Later pages join the rows already shown.
    if (m_checkPager->firstOfListing())
        m_group->setSchedules(reply.list);
    else
        m_group->appendSchedules(reply.list);
    m_checkPager->received(reply.pageNum, reply.totalPage);
    // Tests the rows shown, not this reply: an empty second page after a filled first one must not
    // bring up the empty state.
    updateEmpty(m_group->rowCount() == 0);
}

void DlgScheduleList::on_toolButton_scheduleList_clicked()
{
    ui->toolButton_scheduleList->setChecked(true);
    showDate(m_date);
}

void DlgScheduleList::on_toolButton_scheduleCheckList_clicked()
{
    m_group->clear();
    setTitle(m_date);
    ui->stackedWidget->setCurrentIndex(0);
    ui->toolButton_scheduleCheckList->setChecked(true);
    // A day list still on its way is not shown over the checklist.
    m_generation.next();
    m_checkPager->restart();
}

// Called by the pager for each page. The token has to travel with the request, since
// slotAllAgendaList uses it to accept or drop the reply.
void DlgScheduleList::loadCheckListPage(int pageNum, const QString &token)
{
    m_option->getAllAgendaList(Global::currentUserId(), QString(), QString(), QString(), pageNum,
                               ScheduleOption::CheckListPageSize, m_date, QStringLiteral("0"),
                               ScheduleOption::checkListStatus(), QString(), QString(), token);
}

void DlgScheduleList::updateEmpty(bool empty)
{
    setStyleProperty(ui->widgetCommonEmpty, "empty", empty);
}
