/*
 * Serves a flat list of file records to a table view and tints the row under the pointer. Pages
 * come in through setList for the first and appendList for further ones, and each change is
 * wrapped in the matching begin and end calls so that views stay in step. The hover row is kept
 * beside the records and reaches the view through the background role.
 */
#include "case/CaseFileInfoModel.h"

#include "common/Constants.h"
#include "common/FileKind.h"

#include <QIcon>

namespace {
// Must agree with the column cases in data() and the titles in headerData().
const int ColumnCount = 4;
}

CaseFileInfoModel::CaseFileInfoModel(QObject *parent) : QAbstractTableModel(parent) {}

CaseFileInfoModel::~CaseFileInfoModel() = default;

int CaseFileInfoModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a table have no children.
    return parent.isValid() ? 0 : m_list.size();
}

int CaseFileInfoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CaseFileInfoModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the list yield an empty value instead of an out-of-range access.
    if (!index.isValid() || index.row() >= m_list.size())
        return QVariant();
    const LawCaseNet::LawCaseFileItem &file = m_list.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return file.fileName;
        case 1:
            return file.name;
        case 2:
            return file.updateUserName;
        case 3:
            return file.updateTime;
        default:
            return QVariant();
        }
    case Qt::DecorationRole:
        // Rows here are passed as files ("Y"), so the icon depends on the format alone.
        if (index.column() == 0)
            return QIcon(FILE_KIND_ICONS.value(getFileKind(QStringLiteral("Y"), file.format)));
        return QIcon();
    case Qt::TextAlignmentRole:
        // Cast to int so that both branches have one type and the variant holds a plain number.
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (index.row() == m_hoverRow)
            return HOVER_ROW_COLOR;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant CaseFileInfoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headers = {QStringLiteral("名称"), QStringLiteral("案件标题"),
                                        QStringLiteral("修改人"), QStringLiteral("修改时间")};
    // Vertical headers fall through to the base class, which numbers the rows from 1.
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

bool CaseFileInfoModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Rejects a range that is not wholly inside the list, before any view is told of a removal.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_list.size())
        return false;
    // The last row is inclusive: removing 3 rows from row 2 announces 2 to 4.
    beginRemoveRows(parent, row, row + count - 1);
    m_list.remove(row, count);
    endRemoveRows();
    return true;
}

void CaseFileInfoModel::setList(const QVector<LawCaseNet::LawCaseFileItem> &list)
{
    beginResetModel();
    m_list = list;
    // The old hover row would point at an unrelated record. No repaint is needed, as the reset
    // makes views read everything again.
    m_hoverRow = -1;
    endResetModel();
}

void CaseFileInfoModel::appendList(const QVector<LawCaseNet::LawCaseFileItem> &list)
{
    // An empty page would announce a last row before the first, which is no valid range.
    if (list.isEmpty())
        return;
    // With 20 rows present and 5 new ones, rows 20 to 24 are announced.
    beginInsertRows(QModelIndex(), m_list.size(), m_list.size() + list.size() - 1);
    m_list += list;
    endInsertRows();
}

LawCaseNet::LawCaseFileItem CaseFileInfoModel::item(int row) const
{
    return m_list.value(row);
}

void CaseFileInfoModel::setHoverRow(int row)
{
    if (row == m_hoverRow)
        return;
    const int previous = m_hoverRow;
    // Set before the repaints, because data() compares against it: the previous row then loses its
    // tint and the new one gets it.
    m_hoverRow = row;
    repaintRow(previous);
    repaintRow(row);
}

void CaseFileInfoModel::repaintRow(int row)
{
    // Also filters out -1, so setHoverRow can pass both rows unchecked.
    if (row >= 0 && row < m_list.size())
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::BackgroundRole});
}
