#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QDialog>

// The flow-template library of a case. This build only records for which
// case it was opened; choosing and applying templates is still being written.
class DlgTemplateLibrary final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgTemplateLibrary)

public:
    explicit DlgTemplateLibrary(QWidget *parent);

    void showForCase(const QString &lawCaseId, const QVector<LawCaseNet::Stage> &stageList);
    QString lawCaseId() const { return m_lawCaseId; }
    QVector<LawCaseNet::Stage> stageList() const { return m_stageList; }
    int openCount() const { return m_openCount; }

signals:
    void signalAplyTemplateSucceed(bool bSucceed);

private:
    QString m_lawCaseId;
    QVector<LawCaseNet::Stage> m_stageList;
    int m_openCount = 0;
};
