#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigEditTemplateStage;
}

// One stage row of a template being written: the stage name and its link
// rows. "新增" adds a link row; a row's "编辑" is passed up with the row's link
// and the finished link comes back through setStageLink.
class WigEditTemplateStage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditTemplateStage)

public:
    explicit WigEditTemplateStage(QWidget *parent);
    ~WigEditTemplateStage() override;

    LawCaseNet::LawCaseFlowTempletStageBean templetStage() const;
    // Writes the link into the row that last asked for an edit.
    void setStageLink(const LawCaseNet::LawCaseFlowTempletStageLinkBean &link);

signals:
    void signalDeleteStage();
    void signalModifyStage(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink);

public slots:
    void slotDeleteStageLink();
    void slotModifyStageLink();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addStageLinkRow();

    std::unique_ptr<Ui::WigEditTemplateStage> ui;
    int m_linkIndex = -1;
};
