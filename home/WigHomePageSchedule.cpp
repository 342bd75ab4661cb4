/*
 * Loads the schedule days of one status and shows them as rows of a RowWidgetView. Becoming
 * visible triggers requestList, and the reply in slotGetAgendaIndex replaces all the records. A
 * status change made in a day item travels through slotUpdateAgendaFinishStatus to the service,
 * and a successful reply loads the list again, so the rows follow the service's state rather than
 * a local edit.
 */
#include "home/WigHomePageSchedule.h"
#include "ui_WigHomePageSchedule.h"

#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "common/UiUtils.h"
#include "home/WigHomePageScheduleItem.h"
#include "home/net/MessageOption.h"

#include <QEvent>

WigHomePageSchedule::WigHomePageSchedule(int status, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigHomePageSchedule>()), m_status(status),
      m_option(new MessageOption(this)), m_days(nullptr)
{
    ui->setupUi(this);
    // The days grow inside the scroll area, one row each as tall as its entries.
    m_days = new RowWidgetView(ui->widgetCommonEmpty);
    m_days->setObjectName(QStringLiteral("listView_scheduleDays"));
    m_days->setFrameShape(QFrame::NoFrame);
    // The height comes from the record alone, since most days have no live item to measure. It has
    // to agree with the height a filled WigHomePageScheduleItem really takes.
    m_days->setRowHeights([](const QVariant &day) {
        return WigHomePageScheduleItem::heightFor(day.value<MessageNet::HomePageScheduleList>());
    });
    m_days->setFitsRows(true);
    m_days->setRowWidgets(
        [this](QWidget *parent) -> QWidget * {
            // The view calls this whenever it needs a live item, so the connection is made here
            // for each new one; days are filled in separately by the function below.
            auto *item = new WigHomePageScheduleItem(parent);
            connect(item, &WigHomePageScheduleItem::signalUpdateAgendaFinishStatus, this,
                    &WigHomePageSchedule::slotUpdateAgendaFinishStatus);
            return item;
        },
        [](QWidget *item, const QVariant &day) {
            static_cast<WigHomePageScheduleItem *>(item)->setScheduleList(
                day.value<MessageNet::HomePageScheduleList>());
        });
    ui->verticalLayout_widget->addWidget(m_days);
    ui->verticalLayout_widget->addStretch(0);
    connect(m_option, &MessageOption::signalGetAgendaIndex, this, &WigHomePageSchedule::slotGetAgendaIndex);
    connect(m_option, &MessageOption::signalUpdateAgendaFinish, this,
            &WigHomePageSchedule::slotUpdateAgendaFinish);
    installEventFilter(this);
}

WigHomePageSchedule::~WigHomePageSchedule() = default;

bool WigHomePageSchedule::eventFilter(QObject *watched, QEvent *event)
{
    // Show also arrives when a minimised window is restored, so the list is refreshed then as
    // well.
    if (watched == this && event->type() == QEvent::Show)
        requestList();
    return QWidget::eventFilter(watched, event);
}

void WigHomePageSchedule::requestList()
{
    // The user id is read at each request and not kept, so a later request uses the id current at
    // that time.
    m_option->getAgendaIndex(Global::instance()->userInfo().allUserId, m_status);
}

void WigHomePageSchedule::slotGetAgendaIndex(QVector<MessageNet::HomePageScheduleList> days)
{
    QVector<QVariant> records;
    records.reserve(days.size());
    for (const MessageNet::HomePageScheduleList &day : qAsConst(days))
        records.append(QVariant::fromValue(day));
    // The day items the user worked in go with their rows (deleted later).
    m_days->clearRecords();
    m_days->appendRecords(records);
    // The property lets the style tell an empty list from a filled one; it is set on both outcomes
    // so that the look also changes back.
    ui->widgetCommonEmpty->setProperty("empty", days.isEmpty());
    repolishWidget(ui->widgetCommonEmpty);
}

void WigHomePageSchedule::slotUpdateAgendaFinishStatus(QString id, int finished)
{
    m_option->updateAgendaFinish(Global::instance()->userInfo().allUserId, id, finished);
}

void WigHomePageSchedule::slotUpdateAgendaFinish(bool reply)
{
    if (reply) {
        requestList();
        Global::showInfoTip(QStringLiteral("修改日程状态成功"));
    } else {
        Global::showErrorTip(QStringLiteral("修改日程状态失败"));
    }
}
