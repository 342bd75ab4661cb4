#include "case/WigTemplateInfo.h"
#include "ui_WigTemplateInfo.h"

WigTemplateInfo::WigTemplateInfo(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigTemplateInfo>())
{
    ui->setupUi(this);
}

WigTemplateInfo::~WigTemplateInfo() = default;

void WigTemplateInfo::setTemplet(const LawCaseNet::TempletInfoDetail &templet)
{
    ui->label_name->setText(templet.name);
    ui->label_type->setText(templet.templetType);
    ui->label_authors->setText(templet.publisher);
    ui->label_date->setText(templet.created);
    ui->textEdit_details->setPlainText(templet.describe);
}
