#pragma once

#include "advisory/net/AdvisoryUnitNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The cases offered for linking to a unit: column 0 ticks the link, column
// 1 keeps a linked case out of the unit's case list. Each row remembers its
// states as they arrived, so that only changed rows are saved.
class RelevanceCaseModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(RelevanceCaseModel)

public:
    explicit RelevanceCaseModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The check-state role toggles the cell, whatever the value.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void clear();
    void setCaseList(const QVector<AdvisoryUnitNet::UnitRelevanceCase> &cases);
    // The rows whose ticks differ from how they arrived, showType following
    // hidden.
    QVector<AdvisoryUnitNet::UnitRelevanceCase> changedCases() const;

private:
    struct Row
    {
        AdvisoryUnitNet::UnitRelevanceCase relevance;
        bool initialLinked = false;
        bool initialHidden = false;
    };

    QVector<Row> m_rows;
};
