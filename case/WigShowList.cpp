/*
 * Shows stages and their links in a tree that cannot be edited. setStageList fills the tree and
 * also keeps its own copy of the stages, and stageList answers from that copy, so changes made
 * through model() do not reach it.
 */
#include "case/WigShowList.h"
#include "ui_WigShowList.h"

#include <QStandardItemModel>

WigShowList::WigShowList(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigShowList>())
{
    ui->setupUi(this);
    m_model = new QStandardItemModel(ui->treeView);
    ui->treeView->setModel(m_model);
    ui->treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->treeView->setHeaderHidden(true);
}

WigShowList::~WigShowList() = default;

void WigShowList::setStageList(const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stages)
{
    m_stages = stages;
    // The old rows go first, so a second call replaces the tree instead of adding to it.
    m_model->clear();
    for (const LawCaseNet::LawCaseFlowTempletStageBean &stage : stages) {
        auto *stageItem = new QStandardItem(stage.name);
        stageItem->setData(QVariant::fromValue(stage), Qt::WhatsThisRole);
        for (const LawCaseNet::LawCaseFlowTempletStageLinkBean &link : stage.stageLinkList) {
            auto *linkItem = new QStandardItem(link.name);
            linkItem->setData(QVariant::fromValue(link), Qt::WhatsThisRole);
            stageItem->appendRow(linkItem);
        }
        m_model->appendRow(stageItem);
    }
}

void WigShowList::on_treeView_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A top item is a stage: a click opens it and never closes it, and no signal goes out.
    if (!index.parent().isValid()) {
        ui->treeView->expand(index);
        return;
    }
    emit signalPreviewTamplateLink(
        index.data(Qt::WhatsThisRole).value<LawCaseNet::LawCaseFlowTempletStageLinkBean>());
}
