/*
 * Presents the dashboard: counters, recent dynamics, schedule tabs and shortcuts to other modules.
 * It requests no counters itself; its owner passes each reply to setMessage, which rebuilds the
 * list of dynamics. Most shortcuts leave as signals for the owner or the hub, while web pages open
 * outside the application. The customer service chat is a panel laid over the dashboard, which
 * slides in on request, slides out on its own signal and follows the size of the dashboard.
 */
#include "home/WigHome.h"
#include "ui_WigHome.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/SlidePanel.h"
#include "common/UiUtils.h"
#include "home/WigHomePageDynamic.h"
#include "home/WigHomePageSchedule.h"
#include "im/WigChatWidget.h"
#include "network/net/ServerSetting.h"
#include "usercenter/WigIntegral.h"

#include <QDebug>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace {

struct ScheduleTab
{
    // Not the position of the tab: the second tab asks for 4 and the third for 2.
    int status;
    const char *label;
};

// The tabs in their order, with the status each asks for.
constexpr ScheduleTab ScheduleTabs[] = {{1, "待办日程"}, {4, "日程清单"}, {2, "已过期"}, {3, "已完成"}};

} // namespace

WigHome::WigHome(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigHome>())
{
    ui->setupUi(this);
    ui->verticalLayout_2->setSpacing(scaleByDpi(20));
    ui->horizontalLayout_lower->setSpacing(scaleByDpi(18));
    ui->horizontalLayout_title->setSpacing(scaleByDpi(11));
    const int tabMargin = scaleByDpi(14);
    ui->verticalLayout_schedule->setContentsMargins(tabMargin, tabMargin, tabMargin, tabMargin);
    ui->verticalLayout_syDynamic->setContentsMargins(0, 0, scaleByDpi(7), 0);
    ui->verticalLayout_syDynamic->setSpacing(scaleByDpi(11));

    // These are watched as plain widgets, so eventFilter turns a mouse release on them into a
    // click.
    for (QWidget *watched : {ui->widget_xinshou, ui->widget_zaiban, ui->widget_jiean})
        watched->installEventFilter(this);
    ui->lb_helper->installEventFilter(this);
    // Makes Qt repaint the label when the pointer enters or leaves, as a hover style needs.
    ui->lb_helper->setAttribute(Qt::WA_Hover);

    connect(ui->btn_web, &QPushButton::clicked, this, &WigHome::slotBtToolWeb);
    connect(ui->btn_court, &QPushButton::clicked, this, &WigHome::slotBtCourt);
    connect(ui->btn_contact, &QPushButton::clicked, this, &WigHome::slotBtContact);
    connect(ui->btn_calculator, &QPushButton::clicked, this, &WigHome::slotBtcal);
    connect(this, &WigHome::signalGotoCustomerService, Global::instance(),
            &Global::signalGotoCustomerService);

    for (const ScheduleTab &tab : ScheduleTabs)
        ui->tabWidget->addTab(new WigHomePageSchedule(tab.status, ui->tabWidget),
                              QString::fromUtf8(tab.label));

    // Made once and kept hidden, so that openCustomerService only has to set the conversation and
    // slide the panel in.
    m_chat = new WigChatWidget(this, false);
    m_chat->setFlag(QStringLiteral("singalC2C"));
    connect(m_chat, &WigChatWidget::signalFanhui, this, &WigHome::slotHomePage);
    m_chat->hide();

    ui->btn_integral->hide();
}

WigHome::~WigHome() = default;

void WigHome::setMessage(const MessageNet::CountReply &reply)
{
    ui->lb_newcase->setNum(reply.monthNewCaseCnt);
    ui->lb_incase->setNum(reply.doingCaseCnt);
    ui->lb_endcase->setNum(reply.monthDoneCaseCnt);
    qCDebug(lcApp) << "WigHome::setMessage == " << reply.monthDoneCaseCnt;
    ui->label_DailySoup->setText(reply.language);

    // Each reply brings the whole list, so the old entries go first; otherwise they would pile up
    // with every refresh.
    clearLayout(ui->verticalLayout_syDynamic);
    for (const MessageNet::DynamicInfo &info : reply.dynamicList) {
        auto *entry = new WigHomePageDynamic(this);
        // Passed on signal to signal: the owner asks the service which module the dynamic belongs
        // to and navigates there.
        connect(entry, &WigHomePageDynamic::signalGetDynamicModule, this, &WigHome::signalGetDynamicModule);
        entry->setDynamicInfo(info);
        ui->verticalLayout_syDynamic->addWidget(entry);
    }
    // Added after the last entry, so that spare height collects below the list instead of
    // spreading the entries apart.
    ui->verticalLayout_syDynamic->addStretch();
}

void WigHome::slotBtCourt()
{
    // btn_court leads to the schedule: HomePageManger passes this on as its own
    // signalGoScheduleHome.
    emit signalGoScheduleHome();
}

void WigHome::slotBtContact()
{
    emit signalGoContact();
}

void WigHome::slotBtToolWeb()
{
    QDesktopServices::openUrl(QUrl(ServerSetting::apiBase() + QStringLiteral("/vkq/controller/website")));
}

void WigHome::slotBtcal()
{
    // The 0 reaches WigHomeCal::slotBtnClicked by way of slotGocal and selects the calculator to
    // open.
    emit signalGocal(0);
}

void WigHome::slotHomePage()
{
    // sender() is null when the slot is called directly instead of through a signal; the chat
    // panel is then the one to slide out.
    auto *panel = qobject_cast<QWidget *>(sender());
    if (!panel)
        panel = m_chat;
    SlidePanel::slideOut(panel, this);
}

void WigHome::on_btn_wdtd_clicked()
{
    // Emitted straight on the hub, with an empty id because no particular task is meant.
    emit Global::instance()->signalGotoTeamTask(QString(), Common::TaskMsgPageFriends, 3);
}

void WigHome::on_btn_integral_clicked()
{
    if (!m_integral)
        m_integral = new WigIntegral(this);
    m_integral->show();
}

bool WigHome::eventFilter(QObject *watched, QEvent *event)
{
    // The numbers are the pages slotGoCase expects: 0 new this month, 1 in progress, 2 closed this
    // month. The event is not consumed, so the widget still handles the release itself.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->widget_xinshou)
            emit signalGoCase(0);
        else if (watched == ui->widget_zaiban)
            emit signalGoCase(1);
        else if (watched == ui->widget_jiean)
            emit signalGoCase(2);
        else if (watched == ui->lb_helper)
            openCustomerService();
    }
    return QWidget::eventFilter(watched, event);
}

void WigHome::resizeEvent(QResizeEvent *event)
{
    // No layout manages the chat panel, so it is resized by hand to cover the dashboard. The check
    // allows for a resize before the panel exists.
    if (m_chat)
        m_chat->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void WigHome::openCustomerService()
{
    // The conversation is filled in by hand under a fixed id, with no draft, no last message and
    // nothing unread. It is set before the panel slides in, so that the panel appears with the
    // right conversation.
    ImServerDefine::ConvInfo conv;
    conv.conv_active_time = 0;
    conv.conv_id = QStringLiteral("VKQCustomerService");
    conv.conv_name = QStringLiteral("Pelvano客服");
    conv.conv_is_has_draft = false;
    conv.conv_is_has_lastmsg = false;
    conv.conv_type = 1;
    conv.conv_unread_num = 0;
    m_chat->setConvInfo(conv);
    SlidePanel::slideIn(m_chat, this);
}
