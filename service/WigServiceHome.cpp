#include "service/WigServiceHome.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigServiceHome::WigServiceHome(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigServiceHome"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("服务"), this));
}

void WigServiceHome::requestAdvisoryDetail(const QString &id)
{
    m_requestedAdvisoryId = id;
}

void WigServiceHome::showConsultingLibrary()
{
    ++m_consultingLibraryRequests;
}
