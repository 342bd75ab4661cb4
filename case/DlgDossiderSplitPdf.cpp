#include "case/DlgDossiderSplitPdf.h"

#include "common/WigUnderConstruction.h"

#include <QCloseEvent>

DlgDossiderSplitPdf::DlgDossiderSplitPdf(QWidget *parent) : CommonDialog(tr("拆分文件"), parent)
{
    setContentWidget(new WigUnderConstruction(tr("拆分文件"), this));
}

void DlgDossiderSplitPdf::setDossierInfo(const QString &lawCaseId, const QString &caseName,
                                         const QString &parentNodeId, const QString &pdfPath)
{
    m_lawCaseId = lawCaseId;
    m_caseName = caseName;
    m_parentNodeId = parentNodeId;
    m_pdfPath = pdfPath;
}

void DlgDossiderSplitPdf::closeEvent(QCloseEvent *event)
{
    emit sigUpdateDossierDlg();
    CommonDialog::closeEvent(event);
}
