#include "case/WigMaterial.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigMaterial::WigMaterial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigMaterial"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("参考资料"), this));
}

void WigMaterial::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
    ++m_handOvers;
}
