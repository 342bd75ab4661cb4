#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QStandardItemModel;
namespace Ui {
class WigShowList;
}

// Read-only tree of a template's stages with their links; each item keeps
// its whole record under Qt::WhatsThisRole, and a click on a link reports it.
class WigShowList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigShowList)

public:
    explicit WigShowList(QWidget *parent);
    ~WigShowList() override;

    void setStageList(const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stages);
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> stageList() const { return m_stages; }
    QStandardItemModel *model() const { return m_model; }

signals:
    void signalPreviewTamplateLink(LawCaseNet::LawCaseFlowTempletStageLinkBean link);

public slots:
    void on_treeView_clicked(const QModelIndex &index);

private:
    std::unique_ptr<Ui::WigShowList> ui;
    QStandardItemModel *m_model;
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> m_stages;
};
