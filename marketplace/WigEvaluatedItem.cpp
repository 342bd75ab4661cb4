/*
 * Builds the row from its generated form and passes a click on its button on as
 * signalEvaluatedItemClicked.
 */
#include "marketplace/WigEvaluatedItem.h"

#include "ui_WigEvaluatedItem.h"

WigEvaluatedItem::WigEvaluatedItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigEvaluatedItem)
{
    ui->setupUi(this);
    layout()->setContentsMargins(0, 9, 0, 9);
}

WigEvaluatedItem::~WigEvaluatedItem()
{
    delete ui;
}

void WigEvaluatedItem::on_pushButton_Evaluated_clicked()
{
    emit signalEvaluatedItemClicked();
}
