/*
 * Holds the cases as a two-column tick table and works out which rows need saving. setCaseList()
 * stores each case beside a copy of its two flags, setData() flips the flags in the working case
 * only, and changedCases() compares the two. The copies are never updated after loading, so a
 * saved row keeps counting as changed until the list is cleared and loaded again.
 */
#include "advisory/RelevanceCaseModel.h"

namespace {

enum RelevanceColumn
{
    LinkedColumn = 0,
    HiddenColumn = 1,
    // The count equals the number of column values above it, so it must grow with them.
    RelevanceColumnCount = 2
};

} // namespace

RelevanceCaseModel::RelevanceCaseModel(QObject *parent) : QAbstractTableModel(parent) {}

int RelevanceCaseModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows.size();
}

int RelevanceCaseModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RelevanceColumnCount;
}

QVariant RelevanceCaseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const AdvisoryUnitNet::UnitRelevanceCase &relevance = m_rows.at(index.row()).relevance;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return index.column() == LinkedColumn ? relevance.name : QStringLiteral("不在案件列表显示 ");
    case Qt::CheckStateRole: {
        const bool on = index.column() == LinkedColumn ? relevance.linked : relevance.hidden;
        return on ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return {};
    }
}

// The value is ignored: writing Checked to a cell that is already ticked unticks it.
bool RelevanceCaseModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_rows.size())
        return true;
    AdvisoryUnitNet::UnitRelevanceCase &relevance = m_rows[index.row()].relevance;
    if (index.column() == LinkedColumn)
        relevance.linked = !relevance.linked;
    else
        relevance.hidden = !relevance.hidden;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags RelevanceCaseModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the checkable flag, Qt's standard delegate draws the box but ignores clicks on it.
    return QAbstractTableModel::flags(index) | Qt::ItemIsUserCheckable;
}

bool RelevanceCaseModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    // Qt expects the last row inclusive: row 2 with count 3 announces rows 2 to 4.
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

void RelevanceCaseModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void RelevanceCaseModel::setCaseList(const QVector<AdvisoryUnitNet::UnitRelevanceCase> &cases)
{
    beginResetModel();
    // Rows are appended to those already held, so clear() must come first when the list is to be
    // replaced.
    for (const AdvisoryUnitNet::UnitRelevanceCase &relevance : cases)
        m_rows.append({relevance, relevance.linked, relevance.hidden});
    endResetModel();
}

QVector<AdvisoryUnitNet::UnitRelevanceCase> RelevanceCaseModel::changedCases() const
{
    QVector<AdvisoryUnitNet::UnitRelevanceCase> changed;
    for (const Row &row : m_rows) {
        // Only the end state counts: a link unticked and ticked again matches its initial flag and
        // is skipped.
        if (row.relevance.linked == row.initialLinked && row.relevance.hidden == row.initialHidden)
            continue;
        // showType is set on a copy, so the stored row stays as it was. A hidden case goes out
        // with 1, a shown one with 0.
        AdvisoryUnitNet::UnitRelevanceCase relevance = row.relevance;
        relevance.showType = relevance.hidden ? 1 : 0;
        changed.append(relevance);
    }
    return changed;
}
