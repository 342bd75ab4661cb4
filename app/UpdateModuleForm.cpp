#include "app/UpdateModuleForm.h"
#include "ui_UpdateModuleForm.h"

UpdateModuleForm::UpdateModuleForm(QWidget *parent)
    : CommonDialog(QString(), parent), ui(new Ui::UpdateModuleForm)
{
    auto *content = new QWidget(this);
    ui->setupUi(content);
    setContentWidget(content);
    hideTitleBar();
    ui->progressBar_update->setTextVisible(false);
    connect(ui->pushButton_later, &QPushButton::clicked, this, &UpdateModuleForm::close);
}

UpdateModuleForm::~UpdateModuleForm()
{
    delete ui;
}
