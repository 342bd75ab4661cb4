#include "case/DlgCreateEleDossier.h"

#include "common/WigUnderConstruction.h"

DlgCreateEleDossier::DlgCreateEleDossier(QWidget *parent) : CommonDialog(tr("电子卷宗"), parent)
{
    setContentWidget(new WigUnderConstruction(tr("电子卷宗"), this));
}

void DlgCreateEleDossier::setCaseInfo(const QString &caseName, const QString &lawCaseId)
{
    m_caseName = caseName;
    m_lawCaseId = lawCaseId;
}

void DlgCreateEleDossier::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

void DlgCreateEleDossier::setDossierFolder(const QString &lawCaseId, const QString &parentNodeId)
{
    m_lawCaseId = lawCaseId;
    m_parentNodeId = parentNodeId;
}
