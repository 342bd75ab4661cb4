#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The lawyer's package orders: company, package, open items and end date.
// The row under the mouse is drawn grey.
class PackageOrderModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(PackageOrderModel)

public:
    explicit PackageOrderModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setPackageOrders(const QVector<SelvardNet::PackageOrderInfo> &rows);
    // The package order of the row; an empty one out of range.
    SelvardNet::PackageOrderInfo packageOrderAt(int row) const;
    void setHoverRow(int row);
    int hoverRow() const { return m_hoverRow; }

private:
    QVector<SelvardNet::PackageOrderInfo> m_rows;
    int m_hoverRow = -1;
};
