#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

class LawCaseOption;
namespace Ui {
class WigPhases;
}

// The chip of one stage link on the progress board: its name, whether it is
// finished and whether it is shared; in an advisory unit's case a share
// button shows while the pointer is over it.
class WigPhases final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPhases)

public:
    WigPhases(bool isAdvisoryUnitCase, QWidget *parent);
    ~WigPhases() override;

    void setStageLink(const LawCaseNet::StageLink &link);
    LawCaseNet::StageLink stageLink() const { return m_link; }
    void setChecked(bool checked);
    void repolishLabels();
    void updateShareButton();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void on_pushButton_shareStageLink_clicked();
    void slotUpdateShareLawCaseFlowStageLink(bool result, QString msg);

private:
    Ui::WigPhases *ui;
    LawCaseNet::StageLink m_link;
    bool m_isAdvisoryUnitCase;
    LawCaseOption *m_option;
    int m_shareBeforeClick = 0;
};
