#include "marketplace/WigLawyerAppraise.h"

#include "marketplace/SelvardStubPage.h"

#include <QPushButton>

WigLawyerAppraise::WigLawyerAppraise(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigLawyerAppraise"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("我的评价"));
    connect(stub.back, &QPushButton::clicked, this, &WigLawyerAppraise::signalFanhui);
}
