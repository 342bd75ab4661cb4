#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigEditTemplateStageList;
}

// The stage rows of a template being written, read back in row order when
// the template is saved; there is no model behind the rows.
class WigEditTemplateStageList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditTemplateStageList)

public:
    explicit WigEditTemplateStageList(QWidget *parent);
    ~WigEditTemplateStageList() override;

    void clear();
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> stageList() const;

signals:
    void signalModifyStage(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink);

public slots:
    void slotEditStageLinkFinish(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink);
    void slotDeleteStage();
    void slotModifyStage(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink);
    void on_pushButton_addTemplateStage_clicked();

private:
    std::unique_ptr<Ui::WigEditTemplateStageList> ui;
    int m_stageIndex = 0;
};
