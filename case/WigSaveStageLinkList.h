#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QStandardItemModel;
namespace Ui {
class WigSaveStageLinkList;
}

// A case's flow about to become a template: stages may be renamed in place
// by double click; a clicked link is handed out for editing and comes back
// through slotEditStageLinkFinish.
class WigSaveStageLinkList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSaveStageLinkList)

public:
    explicit WigSaveStageLinkList(QWidget *parent);
    ~WigSaveStageLinkList() override;

    void setStageList(const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stages);
    // The stages as the tree holds them now.
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> stageList() const;
    QStandardItemModel *model() const { return m_model; }

signals:
    void signalEditTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean link);

public slots:
    void slotEditStageLinkFinish(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink);
    void on_treeView_clicked(const QModelIndex &index);

private:
    std::unique_ptr<Ui::WigSaveStageLinkList> ui;
    QStandardItemModel *m_model;
};
