#include "marketplace/WigSelvard.h"

#include "common/CommonEnums.h"
#include "common/Global.h"
#include "common/SlidePanel.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/SelvardOrderLook.h"
#include "marketplace/WigContractAdvisBench.h"
#include "marketplace/WigOrderDetails.h"
#include "marketplace/WigOrderflow.h"
#include "marketplace/WigPersonalHomePageSet.h"
#include "marketplace/WigSelvardBench.h"
#include "marketplace/WigSelvardSquare.h"
#include "marketplace/net/SelvardOption.h"
#include "ui_WigSelvard.h"

#include <QEvent>

namespace {
constexpr int kShellSlideMs = 500;
}

WigSelvard::WigSelvard(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigSelvard), m_option(new SelvardOption(this))
{
    ui->setupUi(this);
    connect(m_option, &SelvardOption::signalOrderInfo, this, &WigSelvard::slotOrderInfo);
    connect(m_option, &SelvardOption::signalAdviserPackageOrderIndex, this,
            &WigSelvard::slotAdviserPackageOrderIndex);
    connect(m_option, &SelvardOption::signalUnReadNum, this, &WigSelvard::slotUnReadNum);
    connect(SelvardGlobal::instance(), &SelvardGlobal::signalShowSquareInfo, this,
            &WigSelvard::slotShowSquareInfo);
    connect(SelvardGlobal::instance(), &SelvardGlobal::signalShowAdvisBench, this,
            &WigSelvard::slotShowAdvisBench);
    connect(Global::instance(), &Global::signalUpdateUnReadOrder, this, &WigSelvard::slotUpdateOrderUnRead);
    m_workbench = new WigSelvardBench(this);
    ui->stackedWidget->addWidget(m_workbench);
    ui->stackedWidget->setCurrentWidget(m_workbench);
    connect(m_workbench, &WigSelvardBench::signalShowPersonalHomePage, this,
            &WigSelvard::slotShowPersonalHomePage);
    for (QLabel *count : {ui->label_msgallCount, ui->label_msgallCount_gzt}) {
        count->hide();
        count->installEventFilter(this);
    }
}

WigSelvard::~WigSelvard()
{
    delete ui;
}

void WigSelvard::gotoPage(const QString &serviceId, int page)
{
    switch (page) {
    case Common::SelvardPageWorkBench:
        m_workbench->slotContractBenchInfo(1);
        break;
    case Common::SelvardPageOrder:
    case Common::SelvardPageOrderMessage:
        m_option->orderInfo(serviceId);
        break;
    case Common::SelvardPagePackageOrder:
        m_packageOrderId = serviceId;
        m_option->adviserPackageOrderIndex(serviceId);
        break;
    default:
        break; // the entry is the work area's own; anything else is no page
    }
}

QList<QWidget *> WigSelvard::panels() const
{
    QList<QWidget *> list;
    for (QWidget *panel :
         std::initializer_list<QWidget *>{m_orderDetails, m_advisBench, m_orderFlow, m_homePageSet}) {
        if (panel)
            list << panel;
    }
    return list;
}

void WigSelvard::showWorkbench()
{
    ui->stackedWidget->setCurrentWidget(m_workbench);
    ui->toolButton_wdgzt->setChecked(true);
    for (QWidget *panel : panels())
        panel->hide();
}

void WigSelvard::setLawyerGrade(int grade)
{
    m_workbench->setLawyerGrade(grade);
}

void WigSelvard::slideIn(QWidget *panel)
{
    // Where the one shared slide is busy with another page, the panel just
    // appears: it must then already cover the shell.
    panel->setGeometry(rect());
    SlidePanel::slideIn(panel, this, kShellSlideMs);
}

void WigSelvard::slotFanhui()
{
    auto *panel = qobject_cast<QWidget *>(sender());
    if (panel)
        SlidePanel::slideOut(panel, this, kShellSlideMs);
}

template <class Panel> Panel *WigSelvard::ensurePanel(Panel *&panel)
{
    if (!panel) {
        panel = new Panel(this);
        panel->hide();
    }
    return panel;
}

WigSelvardSquare *WigSelvard::ensureSquare()
{
    if (!m_square) {
        m_square = new WigSelvardSquare(this, true);
        ui->stackedWidget->addWidget(m_square);
    }
    return m_square;
}

void WigSelvard::on_toolButton_qdgc_clicked()
{
    WigSelvardSquare *square = ensureSquare();
    ui->toolButton_qdgc->setChecked(true);
    if (ui->stackedWidget->currentWidget() == square)
        square->refresh();
    ui->stackedWidget->setCurrentWidget(square);
}

void WigSelvard::on_toolButton_wdgzt_clicked()
{
    ui->toolButton_wdgzt->setChecked(true);
    ui->stackedWidget->setCurrentWidget(m_workbench);
}

void WigSelvard::slotShowSquareInfo(QString orderId, bool bOrderMsg)
{
    m_bOrderMsg = bOrderMsg;
    m_option->orderInfo(orderId);
}

void WigSelvard::slotOrderInfo(bool result, const SelvardNet::orderInfo &info)
{
    const bool detailForced = m_bOrderMsg;
    m_bOrderMsg = false;
    if (!result)
        return;
    const SelvardNet::ServiceDetail &order = info.serviceInfoBean;
    m_option->unReadNum();
    ensureSquare()->markOrderRead(order.id);
    m_workbench->OrderMsgReaded(order.id);
    const bool flowOrder = SelvardOrderLook::isOwnOrder(order.allUserId) &&
                           (order.serviceType == 3 || order.serviceType == 6) && !order.lawCaseId.isEmpty();
    if (flowOrder && !detailForced) {
        if (!m_orderFlow) {
            ensurePanel(m_orderFlow);
            connect(m_orderFlow, &WigOrderflow::signalReturn, this, &WigSelvard::slotFanhui);
        }
        m_orderFlow->setOrderInfo(info);
        slideIn(m_orderFlow);
    } else {
        if (!m_orderDetails) {
            ensurePanel(m_orderDetails);
            connect(m_orderDetails, &WigOrderDetails::signalReturn, this, &WigSelvard::slotFanhui);
        }
        m_orderDetails->setOrderInfo(info);
        slideIn(m_orderDetails);
    }
}

void WigSelvard::slotShowAdvisBench(QString advisId, QString packageOrderId)
{
    if (!m_advisBench) {
        ensurePanel(m_advisBench);
        connect(m_advisBench, &WigContractAdvisBench::signalFanhui, this, &WigSelvard::slotFanhui);
    }
    m_advisBench->setAdvisoryPackage(advisId, packageOrderId);
    slideIn(m_advisBench);
}

void WigSelvard::slotAdviserPackageOrderIndex(bool result, const SelvardNet::AdvisoryUnitInfo &info)
{
    if (result)
        slotShowAdvisBench(info.advisoryUnitId, m_packageOrderId);
}

void WigSelvard::slotUnReadNum(bool, const SelvardNet::unReadNumInfo &info)
{
    const auto show = [](QLabel *label, int count) {
        label->setText(count > 0 ? QString::number(count) : QString());
        label->setVisible(count > 0);
    };
    show(ui->label_msgallCount, info.unReadNum1);
    show(ui->label_msgallCount_gzt, info.unReadNum2);
}

void WigSelvard::slotUpdateOrderUnRead()
{
    m_option->unReadNum();
}

void WigSelvard::slotShowPersonalHomePage()
{
    if (!m_homePageSet) {
        ensurePanel(m_homePageSet);
        connect(m_homePageSet, &WigPersonalHomePageSet::signalFanhui, this, &WigSelvard::slotFanhui);
    }
    slideIn(m_homePageSet);
}

void WigSelvard::slotUploadContract()
{
    m_workbench->slotContractBenchInfo(1);
}

bool WigSelvard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_msgallCount)
            on_toolButton_qdgc_clicked();
        else if (watched == ui->label_msgallCount_gzt)
            on_toolButton_wdgzt_clicked();
    }
    return QWidget::eventFilter(watched, event);
}

void WigSelvard::resizeEvent(QResizeEvent *event)
{
    for (QWidget *panel : panels())
        panel->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void WigSelvard::showEvent(QShowEvent *event)
{
    m_option->unReadNum();
    QWidget::showEvent(event);
}
