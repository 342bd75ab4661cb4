#include "marketplace/WigSelvardBench.h"

#include "common/Global.h"
#include "marketplace/SelvardStubPage.h"
#include "marketplace/WigSelvardSquare.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kBenchSlideMs = 500;
}

WigSelvardBench::WigSelvardBench(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigSelvardBench"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("我的工作台"));
    m_detail = stub.detail;
    // The bench is a tab of the shell; its return button opens the order list instead.
    stub.back->setText(QStringLiteral("我的订单"));
    stub.back->setObjectName(QStringLiteral("pushButton_benchOrders"));
    connect(stub.back, &QPushButton::clicked, this, &WigSelvardBench::showOrderList);
    auto *homePage = new QPushButton(QStringLiteral("个人主页设置"), this);
    homePage->setObjectName(QStringLiteral("pushButton_benchHomePage"));
    homePage->setCursor(Qt::PointingHandCursor);
    connect(homePage, &QPushButton::clicked, this, &WigSelvardBench::signalShowPersonalHomePage);
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, homePage, 0, Qt::AlignLeft);
}

void WigSelvardBench::setLawyerGrade(int grade)
{
    m_grade = grade;
    m_detail->setText(grade == 1 ? QStringLiteral("认证律师") : QString());
}

void WigSelvardBench::slotContractBenchInfo(int panel)
{
    m_contractPanel = panel;
    if (panel == 1)
        m_detail->setText(QStringLiteral("合同范本"));
}

WigSelvardSquare *WigSelvardBench::ensureOrderList()
{
    if (!m_orderList) {
        m_orderList = new WigSelvardSquare(this, false);
        m_orderList->setAttribute(Qt::WA_StyledBackground, true);
        m_orderList->hide();
        connect(m_orderList, &WigSelvardSquare::signalFanhui, this, [this] {
            Global::instance()->animateGeometry(m_orderList, rect(), outsideRect(), kBenchSlideMs);
        });
    }
    return m_orderList;
}

void WigSelvardBench::OrderMsgReaded(const QString &id)
{
    if (m_orderList)
        m_orderList->markOrderRead(id);
}

void WigSelvardBench::showOrderList()
{
    ensureOrderList()->setGeometry(rect());
    Global::instance()->animateGeometry(ensureOrderList(), outsideRect(), rect(), kBenchSlideMs);
}

QRect WigSelvardBench::outsideRect() const
{
    return QRect(2 * width(), 0, width(), height());
}

void WigSelvardBench::resizeEvent(QResizeEvent *event)
{
    if (m_orderList)
        m_orderList->setGeometry(m_orderList->isVisible() ? rect() : outsideRect());
    QWidget::resizeEvent(event);
}
