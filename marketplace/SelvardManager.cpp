#include "marketplace/SelvardManager.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

SelvardManager::SelvardManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SelvardManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("Selvard 服务市场"), this));
}

void SelvardManager::gotoPage(const QString &serviceId, Common::ShowSelvardPage page)
{
    m_requestedServiceId = serviceId;
    m_requestedPage = page;
}

void SelvardManager::slotGotoStep()
{
    ++m_entryRequests;
    emit signalEnterSelvard(true);
}
