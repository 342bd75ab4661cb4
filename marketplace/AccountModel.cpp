/*
 * Serves a read-only table of four columns from the model's own vector of records. setRecords()
 * replaces the rows and appendRecords() extends them, both between the model's begin and end
 * calls, so that attached views stay in step with m_records.
 */
#include "marketplace/AccountModel.h"

AccountModel::AccountModel(QObject *parent) : QAbstractTableModel(parent) {}

int AccountModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : m_records.size();
}

int AccountModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant AccountModel::data(const QModelIndex &index, int role) const
{
    // Guards at() below, which must not be given a row past the end.
    if (!index.isValid() || index.row() >= m_records.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QVariant();
    const SelvardNet::AccountInfo &record = m_records.at(index.row());
    switch (index.column()) {
    case 0:
        return record.created;
    case 1:
        return record.serviceTypeStr;
    case 2:
        return record.personName;
    case 3:
        return QStringLiteral("￥%1").arg(record.money);
    default:
        return QVariant();
    }
}

QVariant AccountModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        // The order must match the columns in data(), and the number of titles columnCount().
        static const QStringList titles{QStringLiteral("交易时间"), QStringLiteral("交易类型"),
                                        QStringLiteral("支付当事人"), QStringLiteral("金额")};
        if ((role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole) &&
            section >= 0 && section < titles.size())
            return titles.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void AccountModel::setRecords(const QVector<SelvardNet::AccountInfo> &records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
}

void AccountModel::appendRecords(const QVector<SelvardNet::AccountInfo> &records)
{
    // An empty batch would give beginInsertRows() a last row before its first.
    if (records.isEmpty())
        return;
    // Both ends are inclusive: 10 records added to 20 take rows 20 to 29.
    beginInsertRows(QModelIndex(), m_records.size(), m_records.size() + records.size() - 1);
    m_records += records;
    endInsertRows();
}
