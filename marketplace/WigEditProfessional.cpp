#include "marketplace/WigEditProfessional.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigEditProfessional::WigEditProfessional(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WigEditProfessional"));
    setWindowTitle(QStringLiteral("专业服务"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("专业服务"), this));
}

void WigEditProfessional::showSubject(const QString &id)
{
    m_id = id;
}
