/*
 * Adds, removes and reads back stage rows and passes link edits through to the row they came from.
 * A request climbs from link row to stage row to this list, which notes the stage's position and
 * signals on; the finished link takes the same way down through slotEditStageLinkFinish. After the
 * first addition the layout holds the rows plus one closing stretch, which code that walks or
 * extends it has to allow for.
 */
#include "case/WigEditTemplateStageList.h"
#include "ui_WigEditTemplateStageList.h"

#include "case/WigEditTemplateStage.h"
#include "common/UiUtils.h"

WigEditTemplateStageList::WigEditTemplateStageList(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigEditTemplateStageList>())
{
    ui->setupUi(this);
}

WigEditTemplateStageList::~WigEditTemplateStageList() = default;

void WigEditTemplateStageList::on_pushButton_addTemplateStage_clicked()
{
    auto *row = new WigEditTemplateStage(ui->frame_addStage);
    connect(row, &WigEditTemplateStage::signalDeleteStage, this, &WigEditTemplateStageList::slotDeleteStage);
    connect(row, &WigEditTemplateStage::signalModifyStage, this, &WigEditTemplateStageList::slotModifyStage);
    QVBoxLayout *rows = ui->verticalLayout_widget;
    // The stretch counts too: with two rows the count is 3 and a new row goes in at index 2. Once
    // the last row is deleted the stretch remains, the count is 1 and the next row goes in at
    // index 0.
    if (rows->count() == 0) {
        rows->addWidget(row);
        rows->addStretch(1);
    } else {
        // Rows stay above the closing stretch.
        rows->insertWidget(rows->count() - 1, row);
    }
}

void WigEditTemplateStageList::slotDeleteStage()
{
    auto *row = qobject_cast<QWidget *>(sender());
    const int index = ui->verticalLayout_widget->indexOf(row);
    if (index < 0)
        return;
    delete ui->verticalLayout_widget->takeAt(index);
    row->deleteLater();
}

void WigEditTemplateStageList::slotModifyStage(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink)
{
    const int index = ui->verticalLayout_widget->indexOf(qobject_cast<QWidget *>(sender()));
    if (index < 0)
        return;
    m_stageIndex = index;
    emit signalModifyStage(stageLink);
}

void WigEditTemplateStageList::slotEditStageLinkFinish(LawCaseNet::LawCaseFlowTempletStageLinkBean stageLink)
{
    QLayoutItem *item = ui->verticalLayout_widget->itemAt(m_stageIndex);
    if (auto *row = item ? qobject_cast<WigEditTemplateStage *>(item->widget()) : nullptr)
        row->setStageLink(stageLink);
}

void WigEditTemplateStageList::clear()
{
    clearLayout(ui->verticalLayout_widget);
}

QVector<LawCaseNet::LawCaseFlowTempletStageBean> WigEditTemplateStageList::stageList() const
{
    QVector<LawCaseNet::LawCaseFlowTempletStageBean> stages;
    for (int i = 0; i < ui->verticalLayout_widget->count(); ++i) {
        // The stretch has no widget, so the cast gives null and it is left out.
        if (auto *row = qobject_cast<WigEditTemplateStage *>(ui->verticalLayout_widget->itemAt(i)->widget()))
            stages.append(row->templetStage());
    }
    return stages;
}
