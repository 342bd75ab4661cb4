#pragma once

#include <QDialog>

// Exports a case's work records. This build keeps the case it is handed; the
// export is still being written.
class WigCaseExportRecord final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseExportRecord)

public:
    explicit WigCaseExportRecord(QWidget *parent);

    void setCaseInfo(const QString &lawCaseId, const QString &caseName);
    QString lawCaseId() const { return m_lawCaseId; }
    QString caseName() const { return m_caseName; }

private:
    QString m_lawCaseId;
    QString m_caseName;
};
