#include "marketplace/WigOrderflow.h"

#include "marketplace/SelvardStubPage.h"

#include <QLabel>
#include <QPushButton>

WigOrderflow::WigOrderflow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigOrderflow"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("订单流程"));
    m_detail = stub.detail;
    connect(stub.back, &QPushButton::clicked, this, &WigOrderflow::signalReturn);
}

void WigOrderflow::setOrderInfo(const SelvardNet::orderInfo &info)
{
    m_info = info;
    m_detail->setText(QStringLiteral("订单编号：%1  %2")
                          .arg(info.serviceInfoBean.orderNum, info.serviceInfoBean.serviceTypeStr));
}
