/*
 * Serves a vector of parties to a view as a read-only table and colours the row under the mouse.
 * Every change of the vector runs between the begin and end calls of the base class, which keep
 * the attached views in step with it. The hover row is only a number beside the data: setHoverRow
 * changes it and has the affected rows painted again, and data turns it into a background.
 */
#include "case/ThirdInfoModel.h"

#include "common/Constants.h"

namespace {
// The headers in headerData must match this number: three texts and an empty one for the icon
// column.
const int ColumnCount = 4;
}

ThirdInfoModel::ThirdInfoModel(QObject *parent) : QAbstractTableModel(parent) {}

int ThirdInfoModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children; returning the size for a valid parent would describe a table inside
    // each cell.
    return parent.isValid() ? 0 : m_roleContacts.size();
}

int ThirdInfoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ThirdInfoModel::data(const QModelIndex &index, int role) const
{
    // An index held since before rows went away may point past the end.
    if (!index.isValid() || index.row() >= m_roleContacts.size())
        return QVariant();
    const LawCaseNet::RoleContact &party = m_roleContacts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return party.name;
        case 1:
            return party.rolename;
        case 2:
            return party.phone;
        // The icon column has no text.
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // A hover row of -1 matches no row.
        if (index.row() == m_hoverRow)
            return HOVER_ROW_COLOR;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ThirdInfoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headers = {QStringLiteral("姓名"), QStringLiteral("角色"),
                                        QStringLiteral("电话号码"), QString()};
    // The base class answers for the vertical header and numbers the rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return headers.at(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

bool ThirdInfoModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // With 5 rows, row 3 and count 2 are accepted (3 + 2 = 5), and beginRemoveRows gets 3 and 4,
    // as it takes the last row itself. Count 3 is refused and nothing changes.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_roleContacts.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_roleContacts.remove(row, count);
    endRemoveRows();
    return true;
}

void ThirdInfoModel::clear()
{
    // A reset makes views drop their selection and current row.
    beginResetModel();
    m_roleContacts.clear();
    endResetModel();
}

void ThirdInfoModel::setRoleContacts(const QVector<LawCaseNet::RoleContact> &roleContacts)
{
    beginResetModel();
    m_roleContacts = roleContacts;
    endResetModel();
}

LawCaseNet::RoleContact ThirdInfoModel::roleContactAt(int row) const
{
    return m_roleContacts.value(row);
}

void ThirdInfoModel::setHoverRow(int row)
{
    if (row == m_hoverRow)
        return;
    // Both rows need painting: going from row 1 to row 4 clears 1 and colours 4, and going to -1
    // only clears the old one.
    const int previous = m_hoverRow;
    m_hoverRow = row;
    repaintRow(previous);
    repaintRow(row);
}

void ThirdInfoModel::repaintRow(int row)
{
    // Leaves out -1 and a previous row that no longer exists because the table shrank.
    if (row >= 0 && row < m_roleContacts.size())
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::BackgroundRole});
}
