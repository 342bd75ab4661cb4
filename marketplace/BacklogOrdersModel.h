#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The orders of a work bench table: kind (with the package mark of package
// orders), content and time. The row under the mouse is drawn grey.
class BacklogOrdersModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(BacklogOrdersModel)

public:
    explicit BacklogOrdersModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void setOrders(const QVector<SelvardNet::ServiceInfo> &orders);
    // The order of the row; an empty order past the end.
    SelvardNet::ServiceInfo orderAt(int row) const;
    // -1: no row. The view repaints the rows it leaves and enters itself.
    void setHoverRow(int row);
    int hoverRow() const { return m_hoverRow; }

private:
    QVector<SelvardNet::ServiceInfo> m_orders;
    int m_hoverRow = -1;
};
