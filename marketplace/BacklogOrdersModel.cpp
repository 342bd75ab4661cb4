/*
 * Supplies the order-specific parts of a table whose row handling sits in RecordRowsModel: the
 * cell texts, the alignments, the font and the package mark. setOrders() hands the rows to the
 * base, and the overrides here answer for one order and column at a time.
 */
#include "marketplace/BacklogOrdersModel.h"

#include <QFont>
#include <QPixmap>

namespace {

QPixmap backlogPackageMark(bool package)
{
    // Loaded on the first call, not at program start, because a QPixmap needs the running GUI
    // application.
    static const QPixmap mark(QStringLiteral(":/images/selvard/package.png"));
    if (package)
        return mark;
    // As wide as the mark, so the kinds of both rows start in one column.
    static QPixmap blank = [] {
        // A new pixmap of a given size has undefined content until it is filled.
        QPixmap empty(mark.size());
        empty.fill(Qt::transparent);
        return empty;
    }();
    return blank;
}

} // namespace

BacklogOrdersModel::BacklogOrdersModel(QObject *parent, int header)
    : RecordRowsModel({QStringLiteral("订单名称"), QStringLiteral("订单内容"), QStringLiteral("订单时间")},
                      parent),
      m_headerAlignment(header)
{}

int BacklogOrdersModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant BacklogOrdersModel::text(const SelvardNet::ServiceInfo &order, int column) const
{
    switch (column) {
    // The cases follow the order of the titles given to the base in the constructor.
    case 0:
        return order.serviceTypeStr;
    case 1:
        return order.content;
    case 2:
        return order.createdStr;
    default:
        return QVariant();
    }
}

int BacklogOrdersModel::columnAlignment(int) const
{
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

int BacklogOrdersModel::headerAlignment(int) const
{
    return m_headerAlignment;
}

QVariant BacklogOrdersModel::otherData(const SelvardNet::ServiceInfo &order, int column, int role) const
{
    if (role == Qt::DecorationRole && column == 0)
        return backlogPackageMark(!order.packageOrderId.isEmpty());
    if (role == Qt::FontRole)
        return QFont(QStringLiteral("微软雅黑"), 9);
    return QVariant();
}
