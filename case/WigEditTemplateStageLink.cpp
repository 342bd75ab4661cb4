/*
 * Keeps one link record in step with its name field, so that stageLink can return it without
 * reading a widget, and turns clicks on its labels into signals for the stage row.
 */
#include "case/WigEditTemplateStageLink.h"
#include "ui_WigEditTemplateStageLink.h"

#include <QEvent>

WigEditTemplateStageLink::WigEditTemplateStageLink(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigEditTemplateStageLink>())
{
    ui->setupUi(this);
    ui->label_modifyStageLink->installEventFilter(this);
    ui->label_deleteStageLink->installEventFilter(this);
}

WigEditTemplateStageLink::~WigEditTemplateStageLink() = default;

void WigEditTemplateStageLink::setStageLink(const LawCaseNet::LawCaseFlowTempletStageLinkBean &link)
{
    m_link = link;
    // This fires textChanged when the text differs, and the slot then writes the field's text into
    // the record, which already holds the rest of the link.
    ui->lineEdit_linkName->setText(link.name);
}

void WigEditTemplateStageLink::on_lineEdit_linkName_textChanged(const QString &text)
{
    m_link.name = text;
}

bool WigEditTemplateStageLink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_modifyStageLink)
            emit signalModifyStagLink();
        else if (watched == ui->label_deleteStageLink)
            emit signalDeleteStageLink();
    }
    return QWidget::eventFilter(watched, event);
}
