/*
 * Keeps the cases behind the list in one vector, a row for each. Pages go in at the end through
 * appendCases(), which shortens their long texts by way of bounded(); views read them through
 * data(), and the card painter takes a whole case by reference from caseAt(). clear() drops them
 * all under a model reset.
 */
#include "case/CaseListModel.h"

namespace {

void cut(QString &text)
{
    if (text.size() > CaseListModel::kMaxTextLength)
        text = text.left(CaseListModel::kMaxTextLength);
}

// What a card shows and hovers, bounded.
LawCaseNet::LawCase bounded(LawCaseNet::LawCase lawCase)
{
    for (QString *text :
         {&lawCase.name, &lawCase.proxyName, &lawCase.stageLinkName, &lawCase.created,
          &lawCase.dynamicBean.content, &lawCase.dynamicBean.lawyerName, &lawCase.dynamicBean.created})
        cut(*text);
    return lawCase;
}

} // namespace

CaseListModel::CaseListModel(QObject *parent) : QAbstractListModel(parent) {}

int CaseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cases.size();
}

QVariant CaseListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cases.size())
        return QVariant();
    const LawCaseNet::LawCase &lawCase = m_cases.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return lawCase.name;
    case Qt::UserRole:
        return lawCase.lawCaseId;
    case kCaseRole:
        return QVariant::fromValue(lawCase);
    default:
        return QVariant();
    }
}

// The row must be within range, as at() checks it by assertion in debug builds only. The reference
// holds until the next append or clear.
const LawCaseNet::LawCase &CaseListModel::caseAt(int row) const
{
    return m_cases.at(row);
}

void CaseListModel::appendCases(const QVector<LawCaseNet::LawCase> &cases)
{
    if (cases.isEmpty())
        return;
    const int first = m_cases.size();
    beginInsertRows(QModelIndex(), first, first + cases.size() - 1);
    m_cases.reserve(first + cases.size());
    for (const LawCaseNet::LawCase &lawCase : cases)
        m_cases.append(bounded(lawCase));
    endInsertRows();
}

void CaseListModel::clear()
{
    if (m_cases.isEmpty())
        return;
    beginResetModel();
    m_cases.clear();
    // QVector::clear() can keep the allocated memory; squeeze() gives it back.
    m_cases.squeeze();
    endResetModel();
}
