#include "marketplace/PackageOrderModel.h"

#include "common/Constants.h"

#include <QFont>

PackageOrderModel::PackageOrderModel(QObject *parent) : QAbstractTableModel(parent) {}

int PackageOrderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int PackageOrderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant PackageOrderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const SelvardNet::PackageOrderInfo &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return row.unitName;
        case 1:
            return row.packageName;
        case 2:
            return row.num;
        case 3:
            return row.endDate;
        default:
            return QVariant();
        }
    case Qt::FontRole:
        return QFont(QStringLiteral("微软雅黑"), 9);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return index.row() == m_hoverRow ? QVariant(HOVER_ROW_COLOR) : QVariant();
    default:
        return QVariant();
    }
}

QVariant PackageOrderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        static const QStringList titles{QStringLiteral("公司名称"), QStringLiteral("项目名称"),
                                        QStringLiteral("待办"), QStringLiteral("到期时间")};
        if ((role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole) &&
            section >= 0 && section < titles.size())
            return titles.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PackageOrderModel::setPackageOrders(const QVector<SelvardNet::PackageOrderInfo> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

SelvardNet::PackageOrderInfo PackageOrderModel::packageOrderAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : SelvardNet::PackageOrderInfo();
}

void PackageOrderModel::setHoverRow(int row)
{
    m_hoverRow = row;
}
