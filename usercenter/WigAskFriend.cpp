/*
 * Builds a fixed-size dialog that holds only an icon, a title and a note saying the module is
 * still being built; it takes no input and sends nothing.
 */
#include "usercenter/WigAskFriend.h"

#include "common/UiUtils.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

WigAskFriend::WigAskFriend(QWidget *parent) : CommonDialog(QStringLiteral("邀请同事"), parent)
{
    auto *content = new QFrame(this);
    auto *layout = new QVBoxLayout(content);
    auto *icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("邀请同事"), content);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), content);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    // Spare height is shared 2 to 3 above and below the labels, so the group sits a little above
    // the middle.
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
    setContentWidget(content);
    setFixedSize(scaleByDpi(420), scaleByDpi(320));
}
