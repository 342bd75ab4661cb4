/*
 * Holds a one-column table of cases whose check boxes edit a separate list of case ids.
 * setCases(), appendCases() and setCheckedIds() derive the rows' checked flags from that list
 * through markFromCheckedIds(), while setData() changes a row's flag and the list together. Views
 * learn of changes by a reset, a row insertion or dataChanged.
 */
#include "case/CaseTagModel.h"

CaseTagModel::CaseTagModel(QObject *parent) : QAbstractTableModel(parent) {}

int CaseTagModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cases.size();
}

int CaseTagModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant CaseTagModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cases.size())
        return QVariant();
    const LawCaseNet::LawCase &lawCase = m_cases.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return lawCase.name;
    case Qt::CheckStateRole:
        return lawCase.checked ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

bool CaseTagModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_cases.size())
        return true;
    LawCaseNet::LawCase &lawCase = m_cases[index.row()];
    lawCase.checked = !lawCase.checked;
    if (lawCase.checked) {
        // The check keeps an id that is already listed from being entered twice; removeAll() in
        // the other branch drops every copy that setCheckedIds() may have brought.
        if (!m_checkedIds.contains(lawCase.lawCaseId))
            m_checkedIds.append(lawCase.lawCaseId);
    } else {
        m_checkedIds.removeAll(lawCase.lawCaseId);
    }
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CaseTagModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsUserCheckable;
}

void CaseTagModel::setCases(const QVector<LawCaseNet::LawCase> &cases)
{
    beginResetModel();
    m_cases = cases;
    markFromCheckedIds(0);
    endResetModel();
}

void CaseTagModel::appendCases(const QVector<LawCaseNet::LawCase> &cases)
{
    if (cases.isEmpty())
        return;
    const int first = m_cases.size();
    // With 20 rows held and 10 arriving, rows 20 to 29 are announced. Only those are marked
    // afterwards, so the earlier rows keep their flags.
    beginInsertRows(QModelIndex(), first, first + cases.size() - 1);
    m_cases += cases;
    markFromCheckedIds(first);
    endInsertRows();
}

void CaseTagModel::checkAll()
{
    for (LawCaseNet::LawCase &lawCase : m_cases)
        lawCase.checked = true;
    // An empty model has no last row to name, so it emits nothing.
    if (!m_cases.isEmpty())
        emit dataChanged(index(0, 0), index(m_cases.size() - 1, 0), {Qt::CheckStateRole});
}

void CaseTagModel::setCheckedIds(const QStringList &ids)
{
    beginResetModel();
    m_checkedIds = ids;
    markFromCheckedIds(0);
    endResetModel();
}

void CaseTagModel::markFromCheckedIds(int from)
{
    for (int row = from; row < m_cases.size(); ++row)
        m_cases[row].checked = m_checkedIds.contains(m_cases.at(row).lawCaseId);
}
