#include "marketplace/WigOrderflow.h"

#include "marketplace/WigOrderResultArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WigOrderflow::WigOrderflow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigOrderflow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("pushButton_fanhui"));
    back->setCursor(Qt::PointingHandCursor);
    bar->addWidget(back);
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("label_orderflowDetail"));
    bar->addWidget(m_detail, 1);
    layout->addLayout(bar);
    m_resultArea = new WigOrderResultArea(this);
    layout->addWidget(m_resultArea, 1);
    // Pages slide over their host: they paint their own background.
    setAttribute(Qt::WA_StyledBackground, true);
    connect(back, &QPushButton::clicked, this, &WigOrderflow::signalReturn);
}

void WigOrderflow::setOrderInfo(const SelvardNet::orderInfo &info)
{
    m_info = info;
    m_detail->setText(QStringLiteral("订单编号：%1  %2")
                          .arg(info.serviceInfoBean.orderNum, info.serviceInfoBean.serviceTypeStr));
    m_resultArea->setLawCaseId(info.serviceInfoBean.lawCaseId);
}
