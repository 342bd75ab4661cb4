#pragma once

#include <QWidget>

// The progress tab of a case (stages and stage links). This build keeps what
// the workspace hands it and shows the page's title; the stages are still
// being written.
class WigCaseProgress final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseProgress)

public:
    explicit WigCaseProgress(QWidget *parent);

    // openTemplates: the case was just created; the template library opens.
    void setLawCaseId(const QString &lawCaseId, bool openTemplates);
    void setCaseName(const QString &caseName, bool advisoryCase);

    QString lawCaseId() const { return m_lawCaseId; }
    QString caseName() const { return m_caseName; }
    bool advisoryCase() const { return m_advisoryCase; }
    // How often the template library was asked to open.
    int templateRequests() const { return m_templateRequests; }

signals:
    void signalReturn();

private:
    QString m_lawCaseId;
    QString m_caseName;
    bool m_advisoryCase = false;
    int m_templateRequests = 0;
};
