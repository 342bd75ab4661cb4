#pragma once

#include "document/net/LegalDatabaseNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The user's legal databases, each ticked when linked to the unit; the row
// under the pointer is shaded.
class RelevanceLegalDBModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(RelevanceLegalDBModel)

public:
    explicit RelevanceLegalDBModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The check-state role toggles the row, whatever the value.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void setLegalDatabaseList(const QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> &databases);
    QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> checkedLegalDatabases() const;
    void setHoverRow(int row) { m_hoverRow = row; }

private:
    QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> m_rows;
    int m_hoverRow = -1;
};
