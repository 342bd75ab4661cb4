#include "marketplace/WigJionUploadContract.h"

#include "marketplace/SelvardStubPage.h"

#include <QLabel>
#include <QPushButton>

WigJionUploadContract::WigJionUploadContract(QWidget *parent, bool bench) : QWidget(parent), m_bench(bench)
{
    setObjectName(QStringLiteral("WigJionUploadContract"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("合同范本"));
    m_detail = stub.detail;
    stub.back->setVisible(bench);
    connect(stub.back, &QPushButton::clicked, this, &WigJionUploadContract::signalFanhui);
}

void WigJionUploadContract::updatContractList()
{
    m_detail->setText(QStringLiteral("合同范本已更新"));
}
