/*
 * Shows a stage's link rows and carries edit requests between them and the owner. The layout is
 * the only list of rows: deleting, editing and reading back all work by position there. An edit
 * runs in two halves, slotModifyStageLink noting the position and passing the link up,
 * setStageLink writing the finished link into that position. The add and delete labels act as
 * buttons through the event filter.
 */
#include "case/WigEditTemplateStage.h"
#include "ui_WigEditTemplateStage.h"

#include "case/WigEditTemplateStageLink.h"

#include <QEvent>

WigEditTemplateStage::WigEditTemplateStage(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigEditTemplateStage>())
{
    ui->setupUi(this);
    ui->label_addStage->installEventFilter(this);
    ui->label_deleteStage->installEventFilter(this);
}

WigEditTemplateStage::~WigEditTemplateStage() = default;

void WigEditTemplateStage::addStageLinkRow()
{
    auto *row = new WigEditTemplateStageLink(this);
    connect(row, &WigEditTemplateStageLink::signalDeleteStageLink, this,
            &WigEditTemplateStage::slotDeleteStageLink);
    connect(row, &WigEditTemplateStageLink::signalModifyStagLink, this,
            &WigEditTemplateStage::slotModifyStageLink);
    ui->verticalLayout_widget->addWidget(row);
}

void WigEditTemplateStage::slotDeleteStageLink()
{
    auto *row = qobject_cast<QWidget *>(sender());
    const int index = ui->verticalLayout_widget->indexOf(row);
    if (index < 0)
        return;
    delete ui->verticalLayout_widget->takeAt(index);
    // The row is still inside its own signal here, so it is freed only when control is back in the
    // event loop.
    row->deleteLater();
}

void WigEditTemplateStage::slotModifyStageLink()
{
    auto *row = qobject_cast<WigEditTemplateStageLink *>(sender());
    const int index = ui->verticalLayout_widget->indexOf(row);
    if (index < 0)
        return;
    // Kept before the signal goes out, since setStageLink has nothing but this position to find
    // the row by.
    m_linkIndex = index;
    emit signalModifyStage(row->stageLink());
}

void WigEditTemplateStage::setStageLink(const LawCaseNet::LawCaseFlowTempletStageLinkBean &link)
{
    // The position starts at -1, for which itemAt gives null, so a link that arrives before any
    // edit request is dropped.
    QLayoutItem *item = ui->verticalLayout_widget->itemAt(m_linkIndex);
    if (auto *row = item ? qobject_cast<WigEditTemplateStageLink *>(item->widget()) : nullptr)
        row->setStageLink(link);
}

LawCaseNet::LawCaseFlowTempletStageBean WigEditTemplateStage::templetStage() const
{
    LawCaseNet::LawCaseFlowTempletStageBean stage;
    stage.name = ui->lineEdit_stageName->text();
    for (int i = 0; i < ui->verticalLayout_widget->count(); ++i) {
        if (auto *row =
                qobject_cast<WigEditTemplateStageLink *>(ui->verticalLayout_widget->itemAt(i)->widget()))
            stage.stageLinkList.append(row->stageLink());
    }
    return stage;
}

bool WigEditTemplateStage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_addStage)
            addStageLinkRow();
        else if (watched == ui->label_deleteStage)
            emit signalDeleteStage();
    }
    return QWidget::eventFilter(watched, event);
}
