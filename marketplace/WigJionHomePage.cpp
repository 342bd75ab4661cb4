#include "marketplace/WigJionHomePage.h"

#include "marketplace/SelvardStubPage.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString selvardJoinStatusText(int status)
{
    switch (status) {
    case 2:
        return QStringLiteral("入驻申请审核中");
    case 3:
        return QStringLiteral("入驻申请未通过");
    case 4:
        return QStringLiteral("入驻申请已撤回");
    default:
        return QStringLiteral("尚未申请入驻");
    }
}

} // namespace

WigJionHomePage::WigJionHomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigJionHomePage"));
    const SelvardStub stub = buildSelvardStub(this, QStringLiteral("入驻Selvard"));
    m_detail = stub.detail;
    // The wizard is a page of the root, not a panel: there is nowhere to return to.
    stub.back->hide();
}

void WigJionHomePage::setLawyerStatus(int status, const QString &option)
{
    m_status = status;
    m_option = option;
    QString text = selvardJoinStatusText(status);
    if (!option.isEmpty())
        text += QStringLiteral("\n审核意见：") + option;
    m_detail->setText(text);
}
