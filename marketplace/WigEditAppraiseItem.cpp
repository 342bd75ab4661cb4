#include "marketplace/WigEditAppraiseItem.h"

#include "common/WigUnderConstruction.h"

#include <QLabel>
#include <QVBoxLayout>

WigEditAppraiseItem::WigEditAppraiseItem(QWidget *parent) : CommonDialog(QStringLiteral("评价详情"), parent)
{
    setObjectName(QStringLiteral("WigEditAppraiseItem"));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("评价详情"), content));
    m_detail = new QLabel(content);
    m_detail->setObjectName(QStringLiteral("label_appraiseOrder"));
    m_detail->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_detail);
    resize(480, 360);
    setContentWidget(content);
}

void WigEditAppraiseItem::loadAppraise(const QString &serviceId, const QString &appraiseId)
{
    m_serviceId = serviceId;
    m_appraiseId = appraiseId;
    m_detail->setText(QStringLiteral("订单：%1").arg(serviceId));
}
