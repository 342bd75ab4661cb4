#include "marketplace/WigContractPutAway.h"

#include "marketplace/SelvardStubPage.h"

#include <QLabel>
#include <QPushButton>

WigContractPutAway::WigContractPutAway(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigContractPutAway"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("合同上架"));
    m_detail = stub.detail;
    connect(stub.back, &QPushButton::clicked, this, &WigContractPutAway::signalFanhui);
}

void WigContractPutAway::loadContract(const QString &hetongInfoId)
{
    m_contractId = hetongInfoId;
    m_detail->setText(QStringLiteral("合同：%1").arg(hetongInfoId));
}
