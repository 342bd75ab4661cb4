/*
 * Fills in the column texts, alignment and font for the shared row model, which has checked the
 * row before it calls text or otherData.
 */
#include "marketplace/PackageOrderModel.h"

#include <QFont>

PackageOrderModel::PackageOrderModel(QObject *parent)
    : RecordRowsModel({QStringLiteral("公司名称"), QStringLiteral("项目名称"), QStringLiteral("待办"),
                       QStringLiteral("到期时间")},
                      parent)
{}

int PackageOrderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant PackageOrderModel::text(const SelvardNet::PackageOrderInfo &row, int column) const
{
    switch (column) {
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
}

int PackageOrderModel::columnAlignment(int) const
{
    // One alignment serves cells and titles.
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant PackageOrderModel::otherData(const SelvardNet::PackageOrderInfo &, int, int role) const
{
    // The base has already answered text, alignment and background; the invalid variant leaves
    // other roles to the view's defaults.
    return role == Qt::FontRole ? QVariant(QFont(QStringLiteral("微软雅黑"), 9)) : QVariant();
}
