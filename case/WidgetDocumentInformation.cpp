#include "case/WidgetDocumentInformation.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WidgetDocumentInformation::WidgetDocumentInformation(const QString &fileModule, QWidget *parent)
    : QWidget(parent), m_fileModule(fileModule)
{
    setObjectName(QStringLiteral("WidgetDocumentInformation"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("文书信息"), this));
}

void WidgetDocumentInformation::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
    ++m_loads;
}

void WidgetDocumentInformation::setCaseInfo(const QString &caseName, const QString &lawCaseId,
                                            bool advisoryCase)
{
    m_caseName = caseName;
    m_caseInfoId = lawCaseId;
    m_advisoryCase = advisoryCase;
}
