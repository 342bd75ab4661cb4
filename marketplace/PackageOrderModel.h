#pragma once

#include "marketplace/RecordRowsModel.h"
#include "marketplace/net/SelvardNet.h"

// The lawyer's package orders: company, package, open items and end date.
// The row under the mouse is drawn grey.
class PackageOrderModel final : public RecordRowsModel<SelvardNet::PackageOrderInfo>
{
    Q_DISABLE_COPY(PackageOrderModel)

public:
    explicit PackageOrderModel(QObject *parent);

    // A copy of the row's package order; an empty record outside the rows.
    SelvardNet::PackageOrderInfo packageOrderAt(int row) const { return rowAt(row); }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    QVariant text(const SelvardNet::PackageOrderInfo &row, int column) const override;
    int columnAlignment(int column) const override;
    QVariant otherData(const SelvardNet::PackageOrderInfo &row, int column, int role) const override;
};
