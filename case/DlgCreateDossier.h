#pragma once

#include "common/CommonDialog.h"

// "生成卷宗": builds the server-made dossier of a case. This build keeps the case and
// folder it is handed and shows the dialog's title; the builder itself is
// still being written.
class DlgCreateDossier final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgCreateDossier)

public:
    explicit DlgCreateDossier(QWidget *parent);

    void setCaseInfo(const QString &caseName, const QString &lawCaseId);
    void setLawCaseId(const QString &lawCaseId);
    void setDossierFolder(const QString &lawCaseId, const QString &parentNodeId);

    QString caseName() const { return m_caseName; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString parentNodeId() const { return m_parentNodeId; }

private:
    QString m_caseName;
    QString m_lawCaseId;
    QString m_parentNodeId;
};
