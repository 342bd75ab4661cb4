/*
 * Holds the loaded cases as rows and, separately, the identifier of the one that is ticked. No row
 * stores a check state: data() derives it by comparing identifiers, so changing the choice means
 * replacing one string and announcing the change through markChanged. Clearing or appending rows
 * leaves the choice untouched.
 */
#include "pickers/LawCaseModel.h"

LawCaseModel::LawCaseModel(QObject *parent) : QAbstractTableModel(parent) {}

int LawCaseModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a case, and cases have no children.
    return parent.isValid() ? 0 : m_cases.size();
}

int LawCaseModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant LawCaseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cases.size())
        return QVariant();
    const LawCaseNet::LawCase &lawCase = m_cases.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return lawCase.name;
    case Qt::CheckStateRole:
        return lawCase.lawCaseId == m_selectedCaseId ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

// Whatever state the view asks for, a tick toggles the choice of this case.
bool LawCaseModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_cases.size())
        return true;
    const QString &caseId = m_cases.at(index.row()).lawCaseId;
    // With "A" ticked, ticking "B" stores "B", which unticks "A" as well; ticking "B" again stores
    // an empty string.
    m_selectedCaseId = caseId == m_selectedCaseId ? QString() : caseId;
    markChanged();
    return true;
}

Qt::ItemFlags LawCaseModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without this flag the view's delegate would ignore clicks on the check box and never call
    // setData.
    return QAbstractTableModel::flags(index) | Qt::ItemIsUserCheckable;
}

void LawCaseModel::clearCases()
{
    beginResetModel();
    m_cases.clear();
    endResetModel();
}

void LawCaseModel::appendCases(const QVector<LawCaseNet::LawCase> &cases)
{
    // An empty page would give beginInsertRows a last row below the first, which Qt does not
    // allow.
    if (cases.isEmpty())
        return;
    // Both bounds are inclusive: 20 loaded rows and a page of 5 announce rows 20 to 24.
    beginInsertRows(QModelIndex(), m_cases.size(), m_cases.size() + cases.size() - 1);
    m_cases += cases;
    endInsertRows();
}

void LawCaseModel::setSelectedCaseId(const QString &caseId)
{
    m_selectedCaseId = caseId;
    markChanged();
}

QString LawCaseModel::caseNameOf(const QString &caseId) const
{
    for (const LawCaseNet::LawCase &lawCase : m_cases) {
        if (lawCase.lawCaseId == caseId)
            return lawCase.name;
    }
    return QString();
}

// The mark may move between any two rows; the check boxes are repainted
// without rebuilding the rows.
void LawCaseModel::markChanged()
{
    // Without rows there is no valid index to report; rows added later get their state from data()
    // anyway.
    if (!m_cases.isEmpty())
        emit dataChanged(index(0, 0), index(m_cases.size() - 1, 0), {Qt::CheckStateRole});
}
