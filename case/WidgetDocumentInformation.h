#pragma once

#include <QWidget>

// The documents of a case for one file module ("lawCaseDoc" the case's own,
// "shareCaseDoc" shared with the client company, "receiveCaseDoc" received
// from it). This build keeps what it is handed and shows the page's title;
// the document tree is still being written.
class WidgetDocumentInformation final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WidgetDocumentInformation)

public:
    WidgetDocumentInformation(const QString &fileModule, QWidget *parent);

    void setLawCaseId(const QString &lawCaseId);
    void setCaseInfo(const QString &caseName, const QString &lawCaseId, bool advisoryCase);

    QString fileModule() const { return m_fileModule; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString caseName() const { return m_caseName; }
    QString caseInfoId() const { return m_caseInfoId; }
    bool advisoryCase() const { return m_advisoryCase; }
    // How often the documents were asked for.
    int loads() const { return m_loads; }

private:
    const QString m_fileModule;
    QString m_lawCaseId;
    QString m_caseName;
    QString m_caseInfoId;
    bool m_advisoryCase = false;
    int m_loads = 0;
};
