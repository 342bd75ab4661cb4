#include "marketplace/WigOrderDetails.h"

#include "marketplace/SelvardStubPage.h"

#include <QLabel>
#include <QPushButton>

WigOrderDetails::WigOrderDetails(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigOrderDetails"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("订单详情"));
    m_detail = stub.detail;
    connect(stub.back, &QPushButton::clicked, this, &WigOrderDetails::signalReturn);
}

void WigOrderDetails::setOrderInfo(const SelvardNet::orderInfo &info)
{
    m_info = info;
    m_detail->setText(QStringLiteral("订单编号：%1  %2")
                          .arg(info.serviceInfoBean.orderNum, info.serviceInfoBean.serviceTypeStr));
}
