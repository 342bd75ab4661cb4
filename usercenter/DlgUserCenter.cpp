#include "usercenter/DlgUserCenter.h"

#include "common/UiUtils.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DlgUserCenter::DlgUserCenter(QWidget *parent) : CommonDialog(QStringLiteral("个人中心"), parent)
{
    auto *content = new QFrame(this);
    auto *layout = new QVBoxLayout(content);
    auto *icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("个人中心"), content);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), content);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    auto *logout = new QPushButton(QStringLiteral("退出登录"), content);
    logout->setObjectName(QStringLiteral("pushButton_logout"));
    logout->setCursor(Qt::PointingHandCursor);
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addSpacing(scaleByDpi(16));
    layout->addWidget(logout, 0, Qt::AlignHCenter);
    layout->addStretch(3);
    setContentWidget(content);
    setFixedSize(scaleByDpi(420), scaleByDpi(360));

    connect(logout, &QPushButton::clicked, this, [this] {
        close();
        emit signalExit();
    });
}

void DlgUserCenter::showAccountPage()
{
    ++m_accountPageRequests;
}
