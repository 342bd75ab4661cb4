#include "case/DlgTemplateLibrary.h"

DlgTemplateLibrary::DlgTemplateLibrary(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgTemplateLibrary"));
    setWindowTitle(QStringLiteral("模板库"));
}

void DlgTemplateLibrary::showForCase(const QString &lawCaseId, const QVector<LawCaseNet::Stage> &stageList)
{
    m_lawCaseId = lawCaseId;
    m_stageList = stageList;
    ++m_openCount;
}
