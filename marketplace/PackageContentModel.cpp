/*
 * Presents package items as a read-only table of four columns. setItems swaps the whole list
 * inside a model reset, after which views ask for counts, titles and cells again. data checks the
 * row and picks the role, then leaves the cell's content to displayValue. The column order is
 * shared by displayValue, columnCount and the titles, so a change to one must reach the others.
 */
#include "marketplace/PackageContentModel.h"

#include <QFont>

namespace {
// Used for cells and titles alike, so the left-aligned name stays under its title.
constexpr int kPackageNameColumn = 1;
}

PackageContentModel::PackageContentModel(QObject *parent) : QAbstractTableModel(parent) {}

int PackageContentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int PackageContentModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant PackageContentModel::displayValue(const QModelIndex &index) const
{
    const SelvardNet::PackageContentItem &item = m_items.at(index.row());
    switch (index.column()) {
    case 0:
        return index.row(); // the service counts its items from 0
    case 1:
        return item.serviceName;
    case 2:
        // Both branches are wrapped in QVariant to give the conditional one type; an unlimited
        // item shows the text and its number is ignored.
        return item.unlimited ? QVariant(QStringLiteral("无限次数")) : QVariant(item.number);
    case 3:
        return item.effectiveQuantity;
    default:
        return QVariant();
    }
}

QVariant PackageContentModel::data(const QModelIndex &index, int role) const
{
    // This check guards the unchecked access to m_items in displayValue.
    if (!index.isValid() || index.row() >= m_items.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return displayValue(index);
    case Qt::FontRole:
        return QFont(QStringLiteral("微软雅黑"), 9);
    case Qt::TextAlignmentRole:
        return index.column() == kPackageNameColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                    : int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

QVariant PackageContentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return section == kPackageNameColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                 : int(Qt::AlignCenter);
        // Built once on the first horizontal request and reused.
        static const QStringList titles{QStringLiteral("序号"), QStringLiteral("项目名称"),
                                        QStringLiteral("总次数"), QStringLiteral("待使用次数")};
        // Sections without a title fall through to the base class, which numbers from 1: section 4
        // would give 5. Vertical headers take that path too, so row 0 is headed 1 while its first
        // cell shows 0.
        if ((role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole) &&
            section >= 0 && section < titles.size())
            return titles.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PackageContentModel::setItems(const QVector<SelvardNet::PackageContentItem> &items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}
