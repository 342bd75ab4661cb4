/*
 * Feeds one WigSchedule from several requests that share a single ScheduleOption. The day list and
 * the case search carry tokens of m_generation, the checklist and the earlier days those of their
 * own pagers, and each listing reply is matched by its token before it may touch the rows. That is
 * why switching lists means stopping the pagers or advancing the generation first. Deleting waits
 * for the service's answer before the row goes, whereas a finished mark shows at once and is
 * turned back if the service refuses.
 */
#include "schedule/WigScheduleList.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "schedule/StyleProperty.h"
#include "schedule/WigSchedule.h"
#include "schedule/net/ScheduleOption.h"
#include "ui_WigScheduleList.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QMap>

namespace {

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

WigScheduleList::WigScheduleList(QWidget *parent, bool caseMode)
    : QWidget(parent), ui(new Ui::WigScheduleList), m_rows(nullptr), m_option(new ScheduleOption(this)),
      m_checkPager(new ListPager(this)), m_morePager(new ListPager(this)), m_caseMode(caseMode)
{
    ui->setupUi(this);
    // Created only after setupUi, because its parent is a widget of the form.
    m_rows = new WigSchedule(ui->widgetCommonEmpty, true);
    ui->verticalLayout_widget->addWidget(m_rows);
    connect(m_rows, &WigSchedule::signalEditSchedule, this, &WigScheduleList::signalEditSchedule);
    connect(m_rows, &WigSchedule::signalDeleteSchedule, this, &WigScheduleList::slotDeleteSchedule);
    connect(m_rows, &WigSchedule::signalFinishedSchedule, this, &WigScheduleList::slotFinishedSchedule);
    m_checkPager->setRequest(m_option,
                             [this](int page, const QString &token) { loadCheckListPage(page, token); });
    // Only the checklist pager follows the view's scrolling; m_morePager is moved on by clicks on
    // the label.
    m_checkPager->follow(m_rows->view());
    m_morePager->setRequest(m_option, [this](int page, const QString &token) {
        m_option->getMoreSchedulePaging(Global::currentUserId(), m_date, QString(), QString(), page, token);
    });
    setStyleProperty(ui->toolButton_scheduleList, "underLine", true);
    setStyleProperty(ui->toolButton_scheduleCheckList, "underLine", true);
    connect(m_option, &ScheduleOption::signalAllAgendaList, this, &WigScheduleList::slotAllAgendaList);
    connect(m_option, &ScheduleOption::signalDeleteAgendaReply, this,
            &WigScheduleList::slotDeleteAgendaReply);
    connect(m_option, &ScheduleOption::signalGetEveryDayShedule, this,
            &WigScheduleList::slotGetEveryDayShedule);
    connect(m_option, &ScheduleOption::signalGetMoreSchedulePaging, this,
            &WigScheduleList::slotGetMoreSchedulePaging);
    connect(m_option, &ScheduleOption::signalUpdateAgendaFinish, this,
            &WigScheduleList::slotUpdateAgendaFinish);
    ui->label_schedule_more->installEventFilter(this);
    ui->label_schedule_more->setVisible(!caseMode);
    updateEmpty();
}

WigScheduleList::~WigScheduleList()
{
    delete ui;
}

void WigScheduleList::setDay(const QString &date, const QString &keyword, const QString &type)
{
    m_keyword = keyword;
    m_type = type;
    // The filters are kept even while the list is hidden, but the date is not, so the host has to
    // call again once the list is visible.
    if (!isVisible())
        return;
    // The checklist fills the same rows, so its paging ends before the day is asked for.
    m_checkPager->stop();
    m_date = date;
    requestDay();
}

void WigScheduleList::loadCheckListPage(int pageNum, const QString &token)
{
    // The status is read from the tab button for each page, so the button must be in its new state
    // before the pager asks.
    const QString status =
        ui->toolButton_scheduleCheckList->isChecked() ? ScheduleOption::checkListStatus() : QString();
    // m_lawCaseId stays empty until searchAgendas sets it; from then on the checklist is limited
    // to that case.
    m_option->getAllAgendaList(Global::currentUserId(), QString(), m_lawCaseId, QString(), pageNum,
                               ScheduleOption::CheckListPageSize, m_date, QStringLiteral("0"), status,
                               QString(), QString(), token);
}

void WigScheduleList::requestDay()
{
    // The earlier days page back from this day on.
    m_morePager->reset();
    // Taking a new token makes replies to earlier day requests stale, so quick changes of day end
    // with the last one asked for.
    m_option->getEveryDayShedule(Global::currentUserId(), m_date, QString(), m_type, m_keyword,
                                 m_generation.next());
}

void WigScheduleList::resetPaging()
{
    m_checkPager->stop();
    m_morePager->stop();
    // setChecked does not emit clicked, so selecting the tab here sends no request; the setDay
    // that follows does.
    ui->toolButton_scheduleList->setChecked(true);
    ui->label_schedule_more->setVisible(!m_caseMode);
}

void WigScheduleList::searchAgendas(const QString &searchType, const QString &lawCaseId,
                                    const QString &keyword, const QString &founder)
{
    // The four filters are kept so that a click on the day tab can repeat the search in case mode.
    m_type = searchType;
    m_lawCaseId = lawCaseId;
    m_keyword = keyword;
    m_founder = founder;
    m_checkPager->stop();
    const QString status =
        ui->toolButton_scheduleCheckList->isChecked() ? ScheduleOption::checkListStatus() : QString();
    m_option->getAllAgendaList(Global::currentUserId(), QString(), lawCaseId, keyword, 0, 0, QString(),
                               QString(), status, searchType, founder, m_generation.next());
}

void WigScheduleList::slotAllAgendaList(ScheduleNet::UserAgendaRemindReply reply)
{
    // A checklist page, or the case's entries in one reply.
    const QString token = m_option->replyUserData();
    // The same signal answers two requests, and the token tells them apart. Only the first page of
    // a checklist clears the rows and later pages are appended, while a case reply replaces
    // everything. A token that fits neither is stale and changes nothing.
    if (m_checkPager->accept(token)) {
        if (m_checkPager->firstOfListing())
            m_rows->clear();
        m_checkPager->received(reply.pageNum, reply.totalPage);
    } else if (m_generation.isCurrent(token)) {
        m_rows->clear();
    } else {
        return;
    }
    // An empty reply has already cleared the rows where that was due, so updateEmpty can show the
    // empty state.
    if (!reply.list.isEmpty())
        addDateGroups(reply.list);
    updateEmpty();
}

void WigScheduleList::slotGetEveryDayShedule(bool more, QVector<ScheduleNet::EverySchedule> days)
{
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    m_rows->clear();
    m_hasMore = more;
    ui->label_schedule_more->setVisible(more && !m_caseMode);
    m_rows->appendDays(days);
    updateEmpty();
}

void WigScheduleList::slotGetMoreSchedulePaging(ScheduleNet::MoreEverySchedule reply)
{
    if (!m_morePager->accept(m_option->replyUserData()))
        return;
    m_morePager->received(reply.pageNum, reply.totalPage);
    // Page 2 of 3 keeps the label visible; page 3 of 3 hides it.
    m_hasMore = reply.pageNum < reply.totalPage;
    ui->label_schedule_more->setVisible(m_hasMore && !m_caseMode);
    // Earlier days belong above those shown, in the order the reply gives them.
    m_rows->prependDays(reply.list);
    updateEmpty();
}

void WigScheduleList::slotDeleteSchedule(QString id)
{
    // Nothing is removed here; the row goes in slotDeleteAgendaReply once the service has
    // confirmed. The id is captured by value so that it is still there when the callback runs.
    MessageBox::confirmDelete(this, QStringLiteral("日程"),
                              [this, id] { m_option->delAgenda(Global::currentUserId(), id); });
}

void WigScheduleList::slotFinishedSchedule(QString id, bool finished)
{
    m_option->updateAgendaFinish(Global::currentUserId(), id, finished ? 1 : 0);
}

void WigScheduleList::slotUpdateAgendaFinish(bool result)
{
    if (result)
        return;
    // The service kept the old state: show it again.
    m_rows->undoFinish(m_option->replyUserData());
    Global::showErrorTip(QStringLiteral("更新日程失败"));
}

void WigScheduleList::slotDeleteAgendaReply(bool reply, QString deleteId)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("删除日程失败"));
        return;
    }
    // The signal goes out before the row is removed. If the host reloads the list in response, the
    // id may be gone already, and removeSchedule then does nothing.
    emit signalUpdateSchelue();
    Global::showInfoTip(QStringLiteral("删除日程成功"));
    m_rows->removeSchedule(deleteId);
    updateEmpty();
}

void WigScheduleList::on_toolButton_scheduleList_clicked()
{
    m_checkPager->stop();
    m_morePager->stop();
    m_rows->clear();
    m_date = today();
    // In case mode the tab repeats the stored search with its filters; otherwise it starts again
    // at today with keyword and type emptied.
    if (m_caseMode) {
        searchAgendas(m_type, m_lawCaseId, m_keyword, m_founder);
        return;
    }
    setDay(today(), QString(), QString());
}

void WigScheduleList::on_toolButton_scheduleCheckList_clicked()
{
    m_morePager->stop();
    m_rows->clear();
    ui->label_schedule_more->hide();
    // Set before the restart, because loadCheckListPage sends m_date with each page.
    m_date = today();
    // A day list still on its way is not shown over the checklist.
    m_generation.next();
    m_checkPager->restart();
}

bool WigScheduleList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_schedule_more && event->type() == QEvent::MouseButtonRelease)
        m_morePager->askNext();
    return QWidget::eventFilter(watched, event);
}

void WigScheduleList::addDateGroups(const QVector<ScheduleNet::AgendaItem> &items)
{
    // Records whose start does not parse share the empty key.
    QMap<QString, QVector<ScheduleNet::AgendaItem>> byDate;
    for (const ScheduleNet::AgendaItem &item : items) {
        // The whole text must match the pattern: a start with seconds added does not parse and
        // goes to the empty key.
        const QDateTime start = QDateTime::fromString(item.startdate, QStringLiteral("yyyy-MM-dd HH:mm"));
        byDate[start.isValid() ? start.toString(QStringLiteral("yyyy-MM-dd")) : QString()].append(item);
    }
    QVector<ScheduleNet::EverySchedule> days;
    days.reserve(byDate.size());
    // QMap walks its keys in ascending order, and for yyyy-MM-dd text that is date order. The
    // empty key sorts before all dates, so entries without a readable start come first. Within a
    // day the entries keep the order of the reply.
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it) {
        ScheduleNet::EverySchedule day;
        day.date = it.key();
        day.agendaList = it.value();
        days.append(day);
    }
    m_rows->appendDays(days);
}

void WigScheduleList::updateEmpty()
{
    setStyleProperty(ui->widgetCommonEmpty, "empty", m_rows->isEmpty());
}
