#include "service/WigServiceHome.h"

#include "common/Global.h"
#include "service/WigConsultingLibrary.h"
#include "service/net/ServiceOption.h"

#include <QVBoxLayout>

WigServiceHome::WigServiceHome(QWidget *parent)
    : QWidget(parent), m_library(new WigConsultingLibrary(this, 0)), m_option(new ServiceOption(this))
{
    setObjectName(QStringLiteral("WigServiceHome"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_library);
    connect(m_option, &ServiceOption::signalAdvisoryInfoDetail, this, &WigServiceHome::OnAdvisoryInfoDetail);
}

void WigServiceHome::requestAdvisoryDetail(const QString &id)
{
    m_option->advisoryInfoDetail(Global::instance()->userInfo().bindAllUserId, id);
}

void WigServiceHome::showConsultingLibrary()
{
    m_library->reload();
}

void WigServiceHome::OnAdvisoryInfoDetail(ServiceDefine::AdvisoryDetails info)
{
    m_library->slotShowServiceDetail(info);
}
