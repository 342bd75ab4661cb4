#include "case/WigStageLinkInfo.h"

#include <QLabel>
#include <QVBoxLayout>

WigStageLinkInfo::WigStageLinkInfo(QWidget *parent) : QWidget(parent), m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("WigStageLinkInfo"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addStretch(1);
}

void WigStageLinkInfo::setLinkDetail(const LawCaseNet::CaseStageLinkDetail &detail)
{
    m_detail = detail;
    m_name->setText(detail.stageLinkBean.name);
}

void WigStageLinkInfo::setCaseMembers(const LawCaseNet::Members &members)
{
    m_members = members;
}
