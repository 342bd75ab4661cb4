#include "schedule/WigScheduleList.h"

#include "common/Global.h"
#include "common/MessageBox.h"
#include "schedule/StyleProperty.h"
#include "schedule/WidScheduleListShow.h"
#include "schedule/WigSchedule.h"
#include "schedule/net/ScheduleOption.h"
#include "ui_WigScheduleList.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QMap>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int CheckListPageSize = 15;
const QString CheckListStatus = QStringLiteral("4");

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString me()
{
    return Global::instance()->userInfo().allUserId;
}

} // namespace

WigScheduleList::WigScheduleList(QWidget *parent, bool caseMode)
    : QWidget(parent), ui(new Ui::WigScheduleList), m_option(new ScheduleOption(this)), m_caseMode(caseMode)
{
    ui->setupUi(this);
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
    ui->verticalLayout_widget->addStretch();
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
    if (!isVisible())
        return;
    watchScroll(false);
    m_date = date;
    requestDay();
}

void WigScheduleList::requestDay()
{
    m_option->getEveryDayShedule(me(), m_date, QString(), m_type, m_keyword, m_generation.next());
}

void WigScheduleList::resetPaging()
{
    m_pageNum = 1;
    m_totalPage = 0;
    m_morePageNum = 0;
    m_moreTotalPage = 0;
    m_firstPage = true;
    ui->toolButton_scheduleList->setChecked(true);
    ui->label_schedule_more->setVisible(!m_caseMode);
}

void WigScheduleList::searchAgendas(const QString &searchType, const QString &lawCaseId,
                                    const QString &keyword, const QString &founder)
{
    m_type = searchType;
    m_lawCaseId = lawCaseId;
    m_keyword = keyword;
    m_founder = founder;
    const QString status = ui->toolButton_scheduleCheckList->isChecked() ? CheckListStatus : QString();
    m_option->getAllAgendaList(me(), QString(), lawCaseId, keyword, 0, 0, QString(), QString(), status,
                               searchType, founder, m_generation.next());
}

QVector<WigSchedule *> WigScheduleList::groups() const
{
    QVector<WigSchedule *> found;
    for (int i = 0; i < ui->verticalLayout_widget->count(); ++i) {
        if (auto *group = qobject_cast<WigSchedule *>(ui->verticalLayout_widget->itemAt(i)->widget()))
            found.append(group);
    }
    return found;
}

void WigScheduleList::slotAllAgendaList(ScheduleNet::UserAgendaRemindReply reply)
{
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    if (m_firstPage)
        clearGroups();
    if (!reply.list.isEmpty()) {
        m_pageNum = reply.pageNum;
        m_totalPage = reply.totalPage;
        addDateGroups(reply.list);
    }
    updateEmpty();
    if (m_watchingScroll)
        QTimer::singleShot(0, this, &WigScheduleList::fillView);
}

void WigScheduleList::slotGetEveryDayShedule(bool more, QVector<ScheduleNet::EverySchedule> days)
{
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    clearGroups();
    m_hasMore = more;
    ui->label_schedule_more->setVisible(more && !m_caseMode);
    for (const ScheduleNet::EverySchedule &day : days)
        insertGroup(groups().size(), makeDayGroup(day.date, day.agendaList));
    updateEmpty();
}

void WigScheduleList::slotGetMoreSchedulePaging(ScheduleNet::MoreEverySchedule reply)
{
    if (!m_generation.isCurrent(m_option->replyUserData()))
        return;
    m_morePageNum = reply.pageNum;
    m_moreTotalPage = reply.totalPage;
    m_hasMore = reply.pageNum < reply.totalPage;
    ui->label_schedule_more->setVisible(m_hasMore && !m_caseMode);
    int index = 0;
    for (const ScheduleNet::EverySchedule &day : reply.list)
        insertGroup(index++, makeDayGroup(day.date, day.agendaList));
    updateEmpty();
}

void WigScheduleList::slotTableWidgetBottom(int value)
{
    if (value == 0 || value != ui->scrollArea->verticalScrollBar()->maximum())
        return;
    if (m_pageNum < m_totalPage) {
        m_firstPage = false;
        m_pageNum += 1;
        loadCheckListPage(m_date, m_lawCaseId);
    }
}

void WigScheduleList::fillView()
{
    if (!m_watchingScroll || m_pageNum >= m_totalPage)
        return;
    // The scroll bar follows the layout only later; the sizes tell now.
    ui->widgetCommonEmpty->layout()->activate();
    if (ui->widgetCommonEmpty->sizeHint().height() > ui->scrollArea->viewport()->height())
        return;
    m_firstPage = false;
    m_pageNum += 1;
    loadCheckListPage(m_date, m_lawCaseId);
}

void WigScheduleList::slotDeleteSchedule(QString id)
{
    MessageBox::confirmDelete(this, QStringLiteral("日程"), [this, id] { m_option->delAgenda(me(), id); });
}

void WigScheduleList::slotFinishedSchedule(QString id, bool finished)
{
    m_option->updateAgendaFinish(me(), id, finished ? 1 : 0);
}

void WigScheduleList::slotUpdateAgendaFinish(bool result)
{
    if (result)
        return;
    // The service kept the old state: show it again.
    const QString id = m_option->replyUserData();
    for (WigSchedule *group : groups()) {
        if (WidScheduleListShow *row = group->row(id)) {
            row->setFinished(row->schedule().finish != 1);
            break;
        }
    }
    Global::showErrorTip(QStringLiteral("更新日程失败"));
}

void WigScheduleList::slotDeleteAgendaReply(bool reply, QString deleteId)
{
    if (!reply) {
        Global::showErrorTip(QStringLiteral("删除日程失败"));
        return;
    }
    emit signalUpdateSchelue();
    Global::showInfoTip(QStringLiteral("删除日程成功"));
    for (WigSchedule *group : groups()) {
        if (!group->containsSchedule(deleteId))
            continue;
        group->removeSchedule(deleteId);
        if (group->rowCount() == 0) {
            ui->verticalLayout_widget->removeWidget(group);
            group->setParent(nullptr);
            group->deleteLater();
        }
        break;
    }
    updateEmpty();
}

void WigScheduleList::on_toolButton_scheduleList_clicked()
{
    m_pageNum = 1;
    m_totalPage = 0;
    m_morePageNum = 0;
    m_moreTotalPage = 0;
    m_firstPage = true;
    clearGroups();
    m_date = today();
    if (m_caseMode) {
        searchAgendas(m_type, m_lawCaseId, m_keyword, m_founder);
        return;
    }
    setDay(today(), QString(), QString());
}

void WigScheduleList::on_toolButton_scheduleCheckList_clicked()
{
    m_pageNum = 1;
    m_totalPage = 0;
    m_morePageNum = 0;
    m_moreTotalPage = 0;
    m_firstPage = true;
    clearGroups();
    ui->label_schedule_more->hide();
    m_date = today();
    m_generation.next();
    loadCheckListPage(m_date, m_lawCaseId);
}

bool WigScheduleList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_schedule_more && event->type() == QEvent::MouseButtonRelease) {
        m_morePageNum += 1;
        m_option->getMoreSchedulePaging(me(), m_date, QString(), QString(), m_morePageNum,
                                        m_generation.current());
    }
    return QWidget::eventFilter(watched, event);
}

void WigScheduleList::loadCheckListPage(const QString &date, const QString &lawCaseId)
{
    watchScroll(true);
    m_date = date;
    const QString status = ui->toolButton_scheduleCheckList->isChecked() ? CheckListStatus : QString();
    // Later pages belong to the request that asked the first one.
    m_option->getAllAgendaList(me(), QString(), lawCaseId, QString(), m_pageNum, CheckListPageSize, date,
                               QStringLiteral("0"), status, QString(), QString(), m_generation.current());
}

void WigScheduleList::watchScroll(bool watch)
{
    QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    if (watch)
        connect(bar, &QScrollBar::valueChanged, this, &WigScheduleList::slotTableWidgetBottom,
                Qt::UniqueConnection);
    else
        disconnect(bar, &QScrollBar::valueChanged, this, &WigScheduleList::slotTableWidgetBottom);
    m_watchingScroll = watch;
}

WigSchedule *WigScheduleList::makeDayGroup(const QString &date, const QVector<ScheduleNet::AgendaItem> &items)
{
    auto *group = new WigSchedule(ui->widgetCommonEmpty, true);
    group->setDate(date);
    group->setSchedules(items);
    connect(group, &WigSchedule::signalEditSchedule, this, &WigScheduleList::signalEditSchedule);
    connect(group, &WigSchedule::signalDeleteSchedule, this, &WigScheduleList::slotDeleteSchedule);
    connect(group, &WigSchedule::signalFinishedSchedule, this, &WigScheduleList::slotFinishedSchedule);
    return group;
}

void WigScheduleList::addDateGroups(const QVector<ScheduleNet::AgendaItem> &items)
{
    // Records whose start does not parse share the empty key.
    QMap<QString, QVector<ScheduleNet::AgendaItem>> byDate;
    for (const ScheduleNet::AgendaItem &item : items) {
        const QDateTime start = QDateTime::fromString(item.startdate, QStringLiteral("yyyy-MM-dd HH:mm"));
        byDate[start.isValid() ? start.toString(QStringLiteral("yyyy-MM-dd")) : QString()].append(item);
    }
    for (auto it = byDate.cbegin(); it != byDate.cend(); ++it)
        insertGroup(groups().size(), makeDayGroup(it.key(), it.value()));
}

void WigScheduleList::insertGroup(int index, WigSchedule *group)
{
    // Groups keep the top; the one stretch stays last.
    ui->verticalLayout_widget->insertWidget(index, group);
}

void WigScheduleList::clearGroups()
{
    for (WigSchedule *group : groups()) {
        ui->verticalLayout_widget->removeWidget(group);
        group->setParent(nullptr);
        group->deleteLater();
    }
}

void WigScheduleList::updateEmpty()
{
    setStyleProperty(ui->widgetCommonEmpty, "empty", groups().isEmpty());
}
