#include "case/WigTemplateInfo.h"
#include "ui_WigTemplateInfo.h"

#include "common/ElidedText.h"

WigTemplateInfo::WigTemplateInfo(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigTemplateInfo>())
{
    ui->setupUi(this);
    // The names a user gave take the width the panel has beside the stage
    // tree; they never widen the panel and squeeze the tree.
    for (QLabel *label : {ui->label_name, ui->label_type, ui->label_authors})
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
}

WigTemplateInfo::~WigTemplateInfo() = default;

void WigTemplateInfo::setTemplet(const LawCaseNet::TempletInfoDetail &templet)
{
    m_templet = templet;
    showNames();
    ui->label_date->setText(templet.created);
    ui->textEdit_details->setPlainText(templet.describe);
}

void WigTemplateInfo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showNames();
}

void WigTemplateInfo::showNames()
{
    elideToOwnWidths({{ui->label_name, m_templet.name},
                      {ui->label_type, m_templet.templetType},
                      {ui->label_authors, m_templet.publisher}});
}
