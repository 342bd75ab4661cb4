#include "contacts/WigAskFriend.h"

#include "common/UiUtils.h"
#include "common/WigUnderConstruction.h"

#include <QFrame>
#include <QVBoxLayout>

WigAskFriend::WigAskFriend(QWidget *parent) : CommonDialog(QStringLiteral("邀请同事"), parent)
{
    auto *content = new QFrame(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("邀请同事"), content));
    setContentWidget(content);
    setFixedSize(scaleByDpi(420), scaleByDpi(320));
}
