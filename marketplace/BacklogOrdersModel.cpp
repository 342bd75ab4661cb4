#include "marketplace/BacklogOrdersModel.h"

#include "common/Constants.h"

#include <QFont>
#include <QPixmap>

namespace {

QPixmap backlogPackageMark(bool package)
{
    static const QPixmap mark(QStringLiteral(":/images/selvard/package.png"));
    if (package)
        return mark;
    // As wide as the mark, so the kinds of both rows start in one column.
    static QPixmap blank = [] {
        QPixmap empty(mark.size());
        empty.fill(Qt::transparent);
        return empty;
    }();
    return blank;
}

} // namespace

BacklogOrdersModel::BacklogOrdersModel(QObject *parent) : QAbstractTableModel(parent) {}

int BacklogOrdersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_orders.size();
}

int BacklogOrdersModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant BacklogOrdersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_orders.size())
        return QVariant();
    const SelvardNet::ServiceInfo &order = m_orders.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return order.serviceTypeStr;
        case 1:
            return order.content;
        case 2:
            return order.createdStr;
        default:
            return QVariant();
        }
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(backlogPackageMark(!order.packageOrderId.isEmpty()))
                                   : QVariant();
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

QVariant BacklogOrdersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        static const QStringList titles{QStringLiteral("订单名称"), QStringLiteral("订单内容"),
                                        QStringLiteral("订单时间")};
        if ((role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole) &&
            section >= 0 && section < titles.size())
            return titles.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool BacklogOrdersModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_orders.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_orders.remove(row, count);
    endRemoveRows();
    return true;
}

void BacklogOrdersModel::setOrders(const QVector<SelvardNet::ServiceInfo> &orders)
{
    beginResetModel();
    m_orders = orders;
    endResetModel();
}

SelvardNet::ServiceInfo BacklogOrdersModel::orderAt(int row) const
{
    return row >= 0 && row < m_orders.size() ? m_orders.at(row) : SelvardNet::ServiceInfo();
}

void BacklogOrdersModel::setHoverRow(int row)
{
    m_hoverRow = row;
}
