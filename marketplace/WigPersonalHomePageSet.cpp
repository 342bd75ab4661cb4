#include "marketplace/WigPersonalHomePageSet.h"

#include "marketplace/SelvardStubPage.h"

#include <QPushButton>

WigPersonalHomePageSet::WigPersonalHomePageSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigPersonalHomePageSet"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("个人主页设置"));
    connect(stub.back, &QPushButton::clicked, this, &WigPersonalHomePageSet::signalFanhui);
}
