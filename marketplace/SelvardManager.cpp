#include "marketplace/SelvardManager.h"

#include <QLabel>
#include <QVBoxLayout>

SelvardManager::SelvardManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SelvardManager"));
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("Selvard 服务市场"), this);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), this);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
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
