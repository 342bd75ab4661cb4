/*
 * Serves one table in two shapes, chosen for good by the constructor's soldList flag, which data()
 * and headerData() consult for texts, icons and colours. Rows arrive in pages: setRows() replaces
 * them, appendRows() adds below, and each change is wrapped in the begin and end calls that keep
 * attached views in step. The hover row is shared knowledge with the button delegate: the model
 * blanks the last cell of that row and the delegate draws there.
 */
#include "marketplace/UploadContractModel.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/UiUtils.h"
#include "marketplace/SelvardAvatar.h"

#include <QColor>
#include <QFileInfo>
#include <QIcon>

namespace {

const QColor kContractHoverColour(243, 243, 243);
const QString kSoldBuyerDefaultHead = QStringLiteral(":/images/ic_black_list.png");

// A status other than 1, 2 or 3 gets the same black as ordinary text.
QColor contractStatusColour(int status)
{
    switch (status) {
    case 3:
        return QColor(255, 181, 33);
    case 2:
        return QColor(234, 6, 6);
    case 1:
        return QColor(86, 110, 212);
    default:
        return QColor(0, 0, 0);
    }
}

} // namespace

UploadContractModel::UploadContractModel(QObject *parent, bool soldList)
    : QAbstractTableModel(parent), m_soldList(soldList)
{}

UploadContractModel::~UploadContractModel() = default;

int UploadContractModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent must report 0.
    return parent.isValid() ? 0 : m_rows.size();
}

int UploadContractModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant UploadContractModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const SelvardNet::ContractItem &item = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return display(item, index.row(), column);
    case Qt::DecorationRole:
        return decoration(item, column);
    case Qt::TextAlignmentRole:
        // The int casts matter: both branches need one type, and views read this role as a plain
        // number.
        return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // An empty QVariant leaves the row its normal background.
        return index.row() == m_hoverRow ? QVariant(kContractHoverColour) : QVariant();
    case Qt::ForegroundRole:
        return !m_soldList && column == 1 ? contractStatusColour(item.status) : QColor(0, 0, 0);
    default:
        return QVariant();
    }
}

QVariant UploadContractModel::display(const SelvardNet::ContractItem &item, int row, int column) const
{
    switch (column) {
    case 0:
        return m_soldList ? item.personName : item.title;
    case 1:
        return m_soldList ? item.title : item.statusStr;
    case 2:
        // The hover row shows its buttons there.
        if (row == m_hoverRow)
            return QString();
        // A price of 30 reads "￥30".
        return m_soldList ? QStringLiteral("￥%1").arg(item.price) : item.created;
    default:
        return QVariant();
    }
}

QVariant UploadContractModel::decoration(const SelvardNet::ContractItem &item, int column) const
{
    if (column != 0)
        return QIcon();
    // The icon follows the ending of the title: "lease.docx" is looked up by "docx".
    if (!m_soldList)
        return QIcon(FILE_KIND_ICONS.value(getFileKind(QStringLiteral("Y"), QFileInfo(item.title).suffix())));
    // The panel fetches missing heads and repaints when one arrives.
    const QString path = SelvardAvatar::cachePath(item.headimgurl);
    const int side = scaleByDpi(20);
    // An empty avatar address gives an empty path, which does not exist, so the default head is
    // drawn.
    return loadPixmapWithDefault(QFileInfo::exists(path) ? path : kSoldBuyerDefaultHead, QSize(side, side),
                                 kSoldBuyerDefaultHead, 2);
}

QVariant UploadContractModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Limits the section to 0 to 2, which the unchecked at() on the three titles below relies on.
    if (orientation == Qt::Vertical || section < 0 || section > 2)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList uploaded{QStringLiteral("  文件名称"), QStringLiteral("状态"),
                                      QStringLiteral("时间")};
    static const QStringList sold{QStringLiteral("  用户"), QStringLiteral("文件名称"),
                                  QStringLiteral("价格")};
    return (m_soldList ? sold : uploaded).at(section);
}

bool UploadContractModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // With 5 rows, row 3 and count 2 pass since 3 + 2 = 5, while row 3 and count 3 are refused
    // before anything changes.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    // The last argument is the last row itself, not one past it: row 3 and count 2 announce 3 to
    // 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

bool UploadContractModel::appendRows(const SelvardNet::ContractList &list)
{
    // An empty page must not reach beginInsertRows(), whose last row would then lie before its
    // first.
    if (list.list.isEmpty())
        return true;
    // With 20 rows shown and 10 arriving, rows 20 to 29 are announced.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + list.list.size() - 1);
    m_rows += list.list;
    endInsertRows();
    return true;
}

void UploadContractModel::setRows(const SelvardNet::ContractList &list)
{
    // A reset makes views drop their selection and current index; m_hoverRow stays as it was.
    beginResetModel();
    m_rows = list.list;
    endResetModel();
}

void UploadContractModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

SelvardNet::ContractItem UploadContractModel::itemAt(int row) const
{
    // value() returns a default item when the row is out of range, where at() would not allow it.
    return m_rows.value(row);
}

void UploadContractModel::setHoverRow(int row)
{
    // The delegate keeps a hover row of its own. Both must get the same number, or one row loses
    // its text while the buttons appear over another's.
    m_hoverRow = row;
}
