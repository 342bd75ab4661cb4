#include "case/DlgSaveTemplate.h"

DlgSaveTemplate::DlgSaveTemplate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSaveTemplate"));
    setWindowTitle(QStringLiteral("保存模板"));
}

void DlgSaveTemplate::setStageList(const QString &lawCaseId,
                                   const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stageList)
{
    m_lawCaseId = lawCaseId;
    m_stageList = stageList;
}
