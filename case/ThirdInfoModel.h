#pragma once

#include "case/net/LawCaseNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The parties of a case as a table: name, role, phone numbers, and a column
// on which the edit and delete icons are painted.
class ThirdInfoModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ThirdInfoModel)

public:
    explicit ThirdInfoModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void clear();
    void setRoleContacts(const QVector<LawCaseNet::RoleContact> &roleContacts);
    // A copy of the row, an empty record outside the rows.
    LawCaseNet::RoleContact roleContactAt(int row) const;
    void setHoverRow(int row);

private:
    void repaintRow(int row);

    QVector<LawCaseNet::RoleContact> m_roleContacts;
    int m_hoverRow = -1;
};
