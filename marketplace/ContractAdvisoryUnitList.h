#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>

#include <memory>

class PackageOrderModel;

namespace Ui {
class ContractAdvisoryUnitList;
}

// The lawyer's package orders: a block "年法顾单位" with a more button on the
// work bench, or a full page with a back button. A double click opens the
// package order's advisory-unit bench.
class ContractAdvisoryUnitList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ContractAdvisoryUnitList)

public:
    ContractAdvisoryUnitList(QWidget *parent, bool fullPage);
    ~ContractAdvisoryUnitList() override;

    void setPackageOrders(const QVector<SelvardNet::PackageOrderInfo> &packageOrders);
    PackageOrderModel *model() const { return m_model; }

signals:
    void signalMoreUnitList();
    void signalFanhui();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_pushButton_serviceMore_clicked();
    void on_tableView_contractUnit_doubleClicked(const QModelIndex &index);
    void slotHoverRow(int row);

private:
    // On the bench: the table as high as the whole rows that fit.
    void fitWholeRows();

    std::unique_ptr<Ui::ContractAdvisoryUnitList> ui;
    PackageOrderModel *m_model;
    const bool m_fullPage;
};
