#pragma once

#include "advisory/net/AdvisoryUnitNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The members of one advisory unit as a table: name, phone, role, position,
// and in edit mode a column for the row's buttons. In pick mode the name
// column carries a check box; the checked list keeps the order of ticking and
// may hold members that have no row.
class AdvisoryUnitMemberModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(AdvisoryUnitMemberModel)

public:
    enum Mode
    {
        PickMode = 0,
        ViewMode = 1,
        EditMode = 2
    };

    AdvisoryUnitMemberModel(int mode, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The check-state role of column 0 toggles the row, whatever the value.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setMembers(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members);
    void setCheckedMembers(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members);
    QVector<AdvisoryUnitNet::AdvisoryUnitMember> checkedMembers() const { return m_checked; }
    AdvisoryUnitNet::AdvisoryUnitMember memberAt(int row) const { return m_rows.value(row); }
    void clear();
    void setHoverRow(int row) { m_hoverRow = row; }

private:
    void markChecked();

    QVector<AdvisoryUnitNet::AdvisoryUnitMember> m_rows;
    QVector<AdvisoryUnitNet::AdvisoryUnitMember> m_checked;
    const int m_mode;
    int m_hoverRow = -1;
};
