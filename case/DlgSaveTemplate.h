#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QDialog>

// Saves a case's flow as a template. This build keeps the stages it is
// handed; the form is still being written.
class DlgSaveTemplate final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgSaveTemplate)

public:
    explicit DlgSaveTemplate(QWidget *parent);

    void setStageList(const QString &lawCaseId,
                      const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stageList);
    QString lawCaseId() const { return m_lawCaseId; }
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> stageList() const { return m_stageList; }

private:
    QString m_lawCaseId;
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> m_stageList;
};
