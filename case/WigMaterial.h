#pragma once

#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

class LawCaseOption;
class WigDocumentInfo;

// The reference materials of a case: fetches the case's material tree when
// the page is shown after a case was handed over, and hands it to its
// document browser.
class WigMaterial final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMaterial)

public:
    explicit WigMaterial(QWidget *parent);

    void setLawCaseId(const QString &lawCaseId);
    // The case's name names the folder of the materials' working copies, so
    // two cases' documents of the same name never share one copy.
    void setCaseName(const QString &caseName);

    QString lawCaseId() const { return m_lawCaseId; }
    WigDocumentInfo *browser() const { return m_browser; }

public slots:
    void slotGetAlllawCaseMaterialDocList(const QVector<Network::CaseFile> &caseFiles);
    void slotUpdateTreeView();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestTree();

    QString m_lawCaseId;
    bool m_keepFolder = false;
    bool m_needsReload = true;
    LawCaseOption *m_caseOption;
    WigDocumentInfo *m_browser;
};
