#pragma once

#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

class DlgCreateDossier;
class DlgCreateEleDossier;
class LawCaseOption;
class WigDocumentInfo;

// The documents of a case for one file module ("lawCaseDoc" the case's own,
// "shareCaseDoc" shared with the client company, "receiveCaseDoc" received
// from it): fetches the case's whole folder tree and hands it to its
// document browser, and opens the dossier builders when the browser asks.
class WidgetDocumentInformation final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidgetDocumentInformation)

public:
    WidgetDocumentInformation(const QString &fileModule, QWidget *parent);

    void setLawCaseId(const QString &lawCaseId);
    void setCaseInfo(const QString &caseName, const QString &lawCaseId, bool advisoryUnitCase);

    QString fileModule() const { return m_fileModule; }
    int kind() const { return m_kind; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString caseName() const { return m_caseName; }
    WigDocumentInfo *browser() const { return m_browser; }
    DlgCreateDossier *dossierDialog() const { return m_dossier; }
    DlgCreateEleDossier *eleDossierDialog() const { return m_eleDossier; }

public slots:
    void slotGetAllLawCaseDocList(const QVector<Network::CaseFile> &caseFiles);
    void slotCreateDossier();
    void slotCreateEleDossier(const QString &parentNodeId);
    void slotUpdateTreeView();

private:
    void requestTree();

    const QString m_fileModule;
    const int m_kind;
    QString m_lawCaseId;
    QString m_caseName;
    bool m_keepFolder = false;
    LawCaseOption *m_caseOption;
    WigDocumentInfo *m_browser;
    DlgCreateDossier *m_dossier;
    DlgCreateEleDossier *m_eleDossier;
};
