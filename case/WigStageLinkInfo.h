#pragma once

#include "case/net/LawCaseFlowNet.h"
#include "case/net/LawCaseNet.h"

#include <QWidget>

class QLabel;

// The detail panel of the selected stage link. This build shows the link's
// name and keeps what the board hands it; the panel's editing is still being
// written.
class WigStageLinkInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigStageLinkInfo)

public:
    explicit WigStageLinkInfo(QWidget *parent);

    void setLinkDetail(const LawCaseNet::CaseStageLinkDetail &detail);
    void setCaseMembers(const LawCaseNet::Members &members);
    LawCaseNet::CaseStageLinkDetail linkDetail() const { return m_detail; }
    LawCaseNet::Members caseMembers() const { return m_members; }

signals:
    // updateSatus: the finished flag changed, so the board refreshes the chip.
    void signalUpDateStageLink(QString stageLinkId, bool updateSatus);
    void signalDeleteStageLink(LawCaseNet::StageLink stageLink);

private:
    QLabel *m_name;
    LawCaseNet::CaseStageLinkDetail m_detail;
    LawCaseNet::Members m_members;
};
