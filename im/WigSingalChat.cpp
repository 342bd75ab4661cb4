#include "im/WigSingalChat.h"

#include "common/WigUnderConstruction.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WigSingalChat::WigSingalChat(QWidget *parent) : QWidget(parent), m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("WigSingalChat"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("pushButton_fanhui"));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, &WigSingalChat::signalFanhui);
    m_name->setObjectName(QStringLiteral("label_convName"));
    header->addWidget(back);
    header->addWidget(m_name, 1);
    layout->addLayout(header);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("案件交流"), this), 1);
}

void WigSingalChat::setConvInfo(const ImServerDefine::ConvInfo &conversation)
{
    m_conversation = conversation;
    m_name->setText(conversation.conv_name);
}

void WigSingalChat::setFlag(const QString &mode)
{
    m_flag = mode;
}
