#pragma once

#include "common/CommonDialog.h"

namespace Ui {
class WigModifyPriceForm;
}

// The dialog in which the lawyer names a new price and its reason.
class WigModifyPrice final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigModifyPrice)

public:
    explicit WigModifyPrice(QWidget *parent);
    ~WigModifyPrice() override;

    void setInfo(const QString &title, const QString &serviceTypeName, int price);

signals:
    void signalConfirmModifyPrice(int price, QString description);

private slots:
    void on_pushButton_modify_ok_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::WigModifyPriceForm *ui;
};
