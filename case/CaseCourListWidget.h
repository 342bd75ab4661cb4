#pragma once

#include "case/CaseDragList.h"
#include "case/net/LawCaseFlowNet.h"

class WigPhases;

// The drag-sortable list of the stage links of one stage, one WigPhases chip
// per row. A chip dropped here from another stage's list moves its link to
// this stage. The list never scrolls: its height is the sum of its chips'.
class CaseCourListWidget final : public CaseDragList
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseCourListWidget)

public:
    CaseCourListWidget(bool isAdvisoryUnitCase, QWidget *parent = nullptr);

    // Whether the stage belongs to an advisory unit's case; the link chips need it.
    bool isAdvisoryUnitCase() const { return m_isAdvisoryUnitCase; }
    QString stageId() const { return m_stageId; }
    // A rename keeps the name that links moved here take.
    void setStageName(const QString &name) { m_stageName = name; }

    void setStage(const LawCaseNet::Stage &stage);
    int addStageLinkChip(const LawCaseNet::StageLink &link);
    void appendStageLink(const LawCaseNet::StageLink &link);
    int indexOfStageLink(const QString &stageLinkId) const;
    void removeStageLink(const QString &stageLinkId);
    bool selectStageLink(const QString &stageLinkId);
    void updateStageLink(const LawCaseNet::StageLink &link);
    QStringList stageLinkIds() const;
    WigPhases *chipAt(int row) const;

    static QByteArray linkPayload(const LawCaseNet::StageLink &link);

    void applyDrop(const QByteArray &payload, CaseDragList *source, int dropRow) override;

signals:
    void signalUpdateStageLinkSort(QString stageId, QString stageLinkId);
    void signalDeleteStageLink(LawCaseNet::StageLink link);

protected:
    QByteArray payloadOf(QListWidgetItem *item, QString *name) const override;
    bool acceptsSource(const QObject *source) const override;

private:
    int insertChip(int row, const LawCaseNet::StageLink &link);
    // Makes the list exactly as tall as its chips and its frame.
    void fitToChips();

    QString m_stageId;
    QString m_stageName;
    bool m_isAdvisoryUnitCase;
};
