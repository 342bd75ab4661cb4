#include "case/WigCaseProgress.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigCaseProgress::WigCaseProgress(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigCaseProgress"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("案件进程"), this));
}

void WigCaseProgress::setLawCaseId(const QString &lawCaseId, bool openTemplates)
{
    m_lawCaseId = lawCaseId;
    if (openTemplates)
        ++m_templateRequests;
}

void WigCaseProgress::setCaseName(const QString &caseName, bool advisoryCase)
{
    m_caseName = caseName;
    m_advisoryCase = advisoryCase;
}
