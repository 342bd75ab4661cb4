/*
 * Holds a case's stages as a two-level tree model and reads them back from it. setStageList makes
 * a top item for each stage and a child for each link, with the whole link record stored beside
 * the visible name; stageList walks the same tree to rebuild the stages. An edited link is written
 * to the tree's current item, so the clicked link must still be current when it comes back.
 */
#include "case/WigSaveStageLinkList.h"
#include "ui_WigSaveStageLinkList.h"

#include <QIcon>
#include <QStandardItemModel>

WigSaveStageLinkList::WigSaveStageLinkList(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigSaveStageLinkList>())
{
    ui->setupUi(this);
    m_model = new QStandardItemModel(ui->treeView);
    ui->treeView->setModel(m_model);
    ui->treeView->setEditTriggers(QAbstractItemView::DoubleClicked);
    ui->treeView->setHeaderHidden(true);
    ui->treeView->setFocusPolicy(Qt::NoFocus);
}

WigSaveStageLinkList::~WigSaveStageLinkList() = default;

void WigSaveStageLinkList::setStageList(const QVector<LawCaseNet::LawCaseFlowTempletStageBean> &stages)
{
    m_model->clear();
    const QIcon stageIcon(QStringLiteral(":/images/cases/recordS.png"));
    for (const LawCaseNet::LawCaseFlowTempletStageBean &stage : stages) {
        auto *stageItem = new QStandardItem(stageIcon, stage.name);
        for (const LawCaseNet::LawCaseFlowTempletStageLinkBean &link : stage.stageLinkList) {
            auto *linkItem = new QStandardItem(link.name);
            // Editing in place changes only the item's text, so the record under this role
            // survives a double click.
            linkItem->setData(QVariant::fromValue(link), Qt::WhatsThisRole);
            stageItem->appendRow(linkItem);
        }
        m_model->appendRow(stageItem);
    }
}

QVector<LawCaseNet::LawCaseFlowTempletStageBean> WigSaveStageLinkList::stageList() const
{
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> stages;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *stageItem = m_model->item(row);
        LawCaseNet::LawCaseFlowTempletStageBean stage;
        // A rename by double click lands in the item's text, so the name is taken from there.
        stage.name = stageItem->text();
        // A link's name changes on the link page only; its text in the tree is not read.
        for (int child = 0; child < stageItem->rowCount(); ++child)
            stage.stageLinkList.append(stageItem->child(child)
                                           ->data(Qt::WhatsThisRole)
                                           .value<LawCaseNet::LawCaseFlowTempletStageLinkBean>());
        stages.append(stage);
    }
    return stages;
}

void WigSaveStageLinkList::on_treeView_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // An item without a parent is a stage and carries no link record, so a click only opens it.
    if (!index.parent().isValid()) {
        ui->treeView->expand(index);
        return;
    }
    emit signalEditTamplateLink(
        index.data(Qt::WhatsThisRole).value<LawCaseNet::LawCaseFlowTempletStageLinkBean>());
}

void WigSaveStageLinkList::slotEditStageLinkFinish(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink)
{
    // With no current index the lookup gives null, and the edited link is dropped.
    QStandardItem *item = m_model->itemFromIndex(ui->treeView->currentIndex());
    // Only a link item takes a link back.
    if (!item || !item->parent())
        return;
    item->setText(stageLink.name);
    item->setData(QVariant::fromValue(stageLink), Qt::WhatsThisRole);
}
