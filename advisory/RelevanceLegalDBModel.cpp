/*
 * Serves a one-column tick list of legal databases, where the tick is the choice flag of the
 * stored entry itself. A new list replaces the old one, clicks flip the flag through setData(),
 * and checkedLegalDatabases() reads the flags back for saving. No initial state is kept, so the
 * model can tell what is ticked but not what was changed.
 */
#include "advisory/RelevanceLegalDBModel.h"

#include <QColor>

RelevanceLegalDBModel::RelevanceLegalDBModel(QObject *parent) : QAbstractTableModel(parent) {}

int RelevanceLegalDBModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int RelevanceLegalDBModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant RelevanceLegalDBModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const LegalDatabaseNet::UnitLegalDatabaseInfo &database = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return database.name;
    case Qt::BackgroundRole:
        // The hover row starts at -1, which matches no row. An empty QVariant leaves the other
        // rows with the view's own background. setHoverRow() emits no signal, so the shade shows
        // when the view next repaints.
        return index.row() == m_hoverRow ? QVariant(QColor(243, 243, 243)) : QVariant();
    case Qt::CheckStateRole:
        return database.choice ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool RelevanceLegalDBModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    // Other roles and indexes outside the list change nothing and emit nothing.
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 0 && index.row() < m_rows.size()) {
        m_rows[index.row()].choice = !m_rows[index.row()].choice;
        // Naming only the check-state role tells the view that text and background are unchanged.
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags RelevanceLegalDBModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsUserCheckable;
}

bool RelevanceLegalDBModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The range is checked before the change is announced, because beginRemoveRows() must be
    // followed by a real removal.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

void RelevanceLegalDBModel::setLegalDatabaseList(
    const QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> &databases)
{
    // The reset makes views drop the indexes they hold, which may point past the end of a shorter
    // list.
    beginResetModel();
    m_rows = databases;
    endResetModel();
}

QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> RelevanceLegalDBModel::checkedLegalDatabases() const
{
    // Entries come back in row order and whole, so the caller picks out the ids it needs.
    QVector<LegalDatabaseNet::UnitLegalDatabaseInfo> checked;
    for (const LegalDatabaseNet::UnitLegalDatabaseInfo &database : m_rows) {
        if (database.choice)
            checked.append(database);
    }
    return checked;
}
