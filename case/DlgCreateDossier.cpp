#include "case/DlgCreateDossier.h"

#include "common/WigUnderConstruction.h"

DlgCreateDossier::DlgCreateDossier(QWidget *parent) : CommonDialog(tr("生成卷宗"), parent)
{
    setContentWidget(new WigUnderConstruction(tr("生成卷宗"), this));
}

void DlgCreateDossier::setCaseInfo(const QString &caseName, const QString &lawCaseId)
{
    m_caseName = caseName;
    m_lawCaseId = lawCaseId;
}

void DlgCreateDossier::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

void DlgCreateDossier::setDossierFolder(const QString &lawCaseId, const QString &parentNodeId)
{
    m_lawCaseId = lawCaseId;
    m_parentNodeId = parentNodeId;
}
