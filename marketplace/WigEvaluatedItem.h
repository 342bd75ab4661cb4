#pragma once

#include <QWidget>

namespace Ui {
class WigEvaluatedItem;
}

// The row that opens the client's appraisal of the lawyer's own order.
class WigEvaluatedItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEvaluatedItem)

public:
    explicit WigEvaluatedItem(QWidget *parent);
    ~WigEvaluatedItem() override;

signals:
    void signalEvaluatedItemClicked();

public slots:
    void on_pushButton_Evaluated_clicked();

private:
    Ui::WigEvaluatedItem *ui;
};
