/*
 * Shows the log-out form and passes its button's click on as signalExit.
 */
#include "usercenter/WigExit.h"
#include "ui_WigExit.h"

WigExit::WigExit(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigExit>())
{
    ui->setupUi(this);
}

WigExit::~WigExit() = default;

void WigExit::on_pushButton_exit_clicked()
{
    emit signalExit();
}
