/*
 * Asks for a new whole-number price and a description, and emits both once the price is valid. The
 * owner fills the labels with setInfo(); each showing clears only the two input fields, so labels
 * set beforehand remain.
 */
#include "marketplace/WigModifyPrice.h"

#include "common/Global.h"
#include "ui_WigModifyPrice.h"

#include <QIntValidator>
#include <limits>

WigModifyPrice::WigModifyPrice(QWidget *parent)
    : CommonDialog(QStringLiteral("修改价格"), parent), ui(new Ui::WigModifyPriceForm)
{
    setObjectName(QStringLiteral("WigModifyPrice"));
    setupForm(*ui);
    // The validator still lets an empty field or a 0 stand as unfinished input, so the OK slot has
    // to check the number again.
    ui->lineEdit_modify_price->setValidator(
        new QIntValidator(1, std::numeric_limits<int>::max(), ui->lineEdit_modify_price));
}

WigModifyPrice::~WigModifyPrice()
{
    delete ui;
}

void WigModifyPrice::setInfo(const QString &title, const QString &serviceTypeName, int price)
{
    setTitle(title);
    ui->label_modify_content_tip->setText(serviceTypeName);
    ui->label_modify_price->setText(QStringLiteral("￥") + QString::number(price));
}

void WigModifyPrice::on_pushButton_modify_ok_clicked()
{
    // An empty field is no price: the order would go out at 0.
    const QString typed = ui->lineEdit_modify_price->text().trimmed();
    bool ok = false;
    const int price = typed.toInt(&ok, 10);
    // Empty text or a number beyond int, such as 3000000000, fails the conversion; 0 converts but
    // is caught by the lower bound.
    if (!ok || price < 1) {
        Global::showErrorTip(QStringLiteral("请输入价格"));
        return;
    }
    emit signalConfirmModifyPrice(price, ui->textEdit_modify_price->toPlainText());
}

void WigModifyPrice::showEvent(QShowEvent *event)
{
    ui->lineEdit_modify_price->clear();
    ui->textEdit_modify_price->clear();
    CommonDialog::showEvent(event);
}
