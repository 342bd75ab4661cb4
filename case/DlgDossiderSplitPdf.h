#pragma once

#include "common/CommonDialog.h"

// Splits a local PDF into page ranges filed under dossier types. This build
// keeps the case, the folder and the chosen PDF it is handed and shows the
// dialog's frame; the splitting itself is still being written.
class DlgDossiderSplitPdf final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgDossiderSplitPdf)

public:
    explicit DlgDossiderSplitPdf(QWidget *parent);

    void setDossierInfo(const QString &lawCaseId, const QString &caseName, const QString &parentNodeId,
                        const QString &pdfPath);

    QString lawCaseId() const { return m_lawCaseId; }
    QString caseName() const { return m_caseName; }
    QString parentNodeId() const { return m_parentNodeId; }
    QString pdfPath() const { return m_pdfPath; }

signals:
    // The dialog closed: the dossier dialog reloads its list.
    void sigUpdateDossierDlg();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_lawCaseId;
    QString m_caseName;
    QString m_parentNodeId;
    QString m_pdfPath;
};
