#include "marketplace/WigContractAdvisBench.h"

#include "marketplace/SelvardStubPage.h"

#include <QLabel>
#include <QPushButton>

WigContractAdvisBench::WigContractAdvisBench(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigContractAdvisBench"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("顾问单位工作台"));
    m_detail = stub.detail;
    connect(stub.back, &QPushButton::clicked, this, &WigContractAdvisBench::signalFanhui);
}

void WigContractAdvisBench::setAdvisoryPackage(const QString &advisId, const QString &packageOrderId)
{
    m_advisId = advisId;
    m_packageOrderId = packageOrderId;
    m_detail->setText(QStringLiteral("顾问单位：%1  服务包订单：%2").arg(advisId, packageOrderId));
}
