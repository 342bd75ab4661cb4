/*
 * Keeps two lists: the rows shown, and copies of the ticked members, matched by memberId. Ticking
 * goes through setData, which updates both; setMembers and setCheckedMembers replace one list and
 * let markChecked carry the ticks over to the rows. The two setters can thus be called in either
 * order. The mode is fixed at construction and decides the column count, the check boxes and the
 * hover colour.
 */
#include "pickers/AdvisoryUnitMemberModel.h"

#include "common/Constants.h"

#include <algorithm>

AdvisoryUnitMemberModel::AdvisoryUnitMemberModel(int mode, QObject *parent)
    : QAbstractTableModel(parent), m_mode(mode)
{}

int AdvisoryUnitMemberModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() ? 0 : m_rows.size();
}

int AdvisoryUnitMemberModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_mode == EditMode ? 5 : 4;
}

QVariant AdvisoryUnitMemberModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const AdvisoryUnitNet::AdvisoryUnitMember &member = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return member.name;
        case 1:
            return member.phone;
        case 2:
            // Any non-empty role is shown as administrator, an empty one as ordinary member.
            return member.role.isEmpty() ? QStringLiteral("成员") : QStringLiteral("管理员");
        case 3:
            return member.position;
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::CheckStateRole:
        if (m_mode == PickMode && index.column() == 0)
            return member.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::BackgroundRole:
        if (m_mode != PickMode && index.row() == m_hoverRow)
            return HOVER_ROW_COLOR;
        return QVariant();
    default:
        return QVariant();
    }
}

// The passed value is ignored. A member ticked again goes to the end: ticking A and B, then
// unticking and ticking A, gives B, A.
bool AdvisoryUnitMemberModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || !index.isValid() || index.row() >= m_rows.size())
        return true;
    AdvisoryUnitNet::AdvisoryUnitMember &member = m_rows[index.row()];
    // Searched by id because the checked list holds copies, which may come from setCheckedMembers
    // rather than from these rows.
    const auto found = std::find_if(
        m_checked.begin(), m_checked.end(),
        [&](const AdvisoryUnitNet::AdvisoryUnitMember &entry) { return entry.memberId == member.memberId; });
    if (found != m_checked.end())
        m_checked.erase(found);
    member.checked = !member.checked;
    // Appended after the flip, so the stored copy has checked set as well.
    if (member.checked)
        m_checked.append(member);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant AdvisoryUnitMemberModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headers = {QStringLiteral("姓名"), QStringLiteral("手机号"),
                                        QStringLiteral("角色"), QStringLiteral("岗位"),
                                        QStringLiteral("操作")};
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

bool AdvisoryUnitMemberModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    // Qt expects the last row inclusive: row 2 with count 3 announces 2 to 4. The checked list is
    // not touched.
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags AdvisoryUnitMemberModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Without this flag views show the box but do not let the user toggle it.
    if (m_mode == PickMode && index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void AdvisoryUnitMemberModel::setMembers(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members)
{
    beginResetModel();
    m_rows = members;
    // Must run before endResetModel, as views read the rows again from then on.
    markChecked();
    endResetModel();
}

void AdvisoryUnitMemberModel::setCheckedMembers(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members)
{
    beginResetModel();
    m_checked = members;
    markChecked();
    endResetModel();
}

void AdvisoryUnitMemberModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_checked.clear();
    endResetModel();
}

void AdvisoryUnitMemberModel::markChecked()
{
    // An entry without a row is passed over but stays in the list, so its tick appears once
    // setMembers brings that member.
    for (const AdvisoryUnitNet::AdvisoryUnitMember &entry : qAsConst(m_checked)) {
        const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                      [&](const AdvisoryUnitNet::AdvisoryUnitMember &member) {
                                          return member.memberId == entry.memberId;
                                      });
        if (row != m_rows.end())
            row->checked = true;
    }
}
