#include "usercenter/WigIntegral.h"

#include "common/WigUnderConstruction.h"

#include <QFrame>
#include <QVBoxLayout>

WigIntegral::WigIntegral(QWidget *parent) : CommonDialog2(parent)
{
    setObjectName(QStringLiteral("WigIntegral"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(440, 552);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("积分"), frame));
    setContentWidget(frame);
}
