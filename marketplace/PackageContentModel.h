/*
 * Declares a flat, read-only table model over a copy of a package's items, refreshed only as a
 * whole through setItems.
 */
#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The service items of a package: number, name, uses included and uses left.
class PackageContentModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(PackageContentModel)

public:
    explicit PackageContentModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setItems(const QVector<SelvardNet::PackageContentItem> &items);

private:
    // Expects a valid index with its row inside m_items; data makes sure of that.
    QVariant displayValue(const QModelIndex &index) const;

    // Changed only between beginResetModel and endResetModel, so views do not read stale rows.
    QVector<SelvardNet::PackageContentItem> m_items;
};
