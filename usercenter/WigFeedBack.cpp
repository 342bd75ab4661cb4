#include "usercenter/WigFeedBack.h"

#include "common/UiUtils.h"
#include "common/WigUnderConstruction.h"

#include <QFrame>
#include <QVBoxLayout>

WigFeedBack::WigFeedBack(QWidget *parent) : CommonDialog(QStringLiteral("意见反馈"), parent)
{
    auto *content = new QFrame(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("意见反馈"), content));
    setContentWidget(content);
    setFixedSize(scaleByDpi(420), scaleByDpi(320));
}
