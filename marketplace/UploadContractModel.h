#pragma once

#include "marketplace/net/SelvardProfileNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The rows of a contract-sample table: the lawyer's uploaded samples (title,
// listing status, time) or, in the sold list, the samples clients bought
// (buyer with avatar, title, price). The row under the mouse is painted with
// the hover colour and leaves its last cell to the row buttons.
class UploadContractModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(UploadContractModel)

public:
    UploadContractModel(QObject *parent, bool soldList);
    ~UploadContractModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Adds a later page below the rows already shown.
    bool appendRows(const SelvardNet::ContractList &list);
    void setRows(const SelvardNet::ContractList &list);
    void clearRows();
    // The row's item; an empty item for a row outside the rows.
    SelvardNet::ContractItem itemAt(int row) const;
    // The view repaints the rows itself.
    void setHoverRow(int row);
    int hoverRow() const { return m_hoverRow; }
    bool isSoldList() const { return m_soldList; }

private:
    QVariant display(const SelvardNet::ContractItem &item, int row, int column) const;
    QVariant decoration(const SelvardNet::ContractItem &item, int column) const;

    QVector<SelvardNet::ContractItem> m_rows;
    const bool m_soldList;
    int m_hoverRow = -1;
};
