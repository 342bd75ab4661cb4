#include "case/WigCaseExportRecord.h"

WigCaseExportRecord::WigCaseExportRecord(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WigCaseExportRecord"));
    setWindowTitle(QStringLiteral("导出记录"));
}

void WigCaseExportRecord::setCaseInfo(const QString &lawCaseId, const QString &caseName)
{
    m_lawCaseId = lawCaseId;
    m_caseName = caseName;
}
