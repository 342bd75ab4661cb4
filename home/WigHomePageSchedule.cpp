#include "home/WigHomePageSchedule.h"
#include "ui_WigHomePageSchedule.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "home/WigHomePageScheduleItem.h"
#include "home/net/MessageOption.h"

#include <QEvent>

WigHomePageSchedule::WigHomePageSchedule(int status, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigHomePageSchedule>()), m_status(status),
      m_option(new MessageOption(this))
{
    ui->setupUi(this);
    connect(m_option, &MessageOption::signalGetAgendaIndex, this, &WigHomePageSchedule::slotGetAgendaIndex);
    connect(m_option, &MessageOption::signalUpdateAgendaFinish, this,
            &WigHomePageSchedule::slotUpdateAgendaFinish);
    installEventFilter(this);
}

WigHomePageSchedule::~WigHomePageSchedule() = default;

bool WigHomePageSchedule::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        requestList();
    return QWidget::eventFilter(watched, event);
}

void WigHomePageSchedule::requestList()
{
    m_option->getAgendaIndex(Global::instance()->userInfo().allUserId, m_status);
}

void WigHomePageSchedule::slotGetAgendaIndex(QVector<MessageNet::HomePageScheduleList> days)
{
    clearLayout(ui->verticalLayout_widget);
    for (const MessageNet::HomePageScheduleList &day : qAsConst(days)) {
        auto *item = new WigHomePageScheduleItem(this);
        connect(item, &WigHomePageScheduleItem::signalUpdateAgendaFinishStatus, this,
                &WigHomePageSchedule::slotUpdateAgendaFinishStatus);
        item->setScheduleList(day);
        ui->verticalLayout_widget->addWidget(item, 0, Qt::AlignTop);
    }
    ui->widgetCommonEmpty->setProperty("empty", ui->verticalLayout_widget->count() == 0);
    repolishWidget(ui->widgetCommonEmpty);
    ui->verticalLayout_widget->addStretch(0);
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
