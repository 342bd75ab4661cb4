/*
 * Serves a list of saved web pages to a Qt view as three text columns and takes title edits from
 * it. An edit changes the shown title at once and sets the former one aside under the page's id;
 * updateShare later drops that copy together with the old record, or restoreTitle puts it back.
 * Rows are replaced, added and removed between the begin and end calls of Qt's model, which
 * attached views need to keep their indexes right.
 */
#include "document/WebpageShareModel.h"

#include <QColor>

namespace {

const QColor kHoverBackground(243, 243, 243);

} // namespace

WebpageShareModel::WebpageShareModel(QObject *parent) : QAbstractTableModel(parent) {}

int WebpageShareModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: rows have no children.
    return parent.isValid() ? 0 : m_shares.size();
}

int WebpageShareModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant WebpageShareModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value instead of a read outside the list.
    if (!index.isValid() || index.row() >= m_shares.size())
        return QVariant();
    const WebPageNet::WebpageShare &share = m_shares.at(index.row());
    switch (role) {
    // The edit role gives the same text, so an editor opens with the present title and setData can
    // compare the new value with it.
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return share.title;
        case 1:
            return share.url;
        case 2:
            return share.createDateStr;
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return index.row() == m_hoverRow ? QVariant(kHoverBackground) : QVariant();
    default:
        return QVariant();
    }
}

bool WebpageShareModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An unchanged value ends here, so closing an editor without a change sends no dataChanged.
    if (!index.isValid() || data(index, role) == value)
        return false;
    if (role == Qt::EditRole && index.column() == 0) {
        WebPageNet::WebpageShare &share = m_shares[index.row()];
        // Only the title before the first edit is kept: renaming A to B and then B to C leaves A
        // to go back to. It has to be stored before the assignment below.
        if (!m_storedTitles.contains(share.id))
            m_storedTitles.insert(share.id, share.title);
        share.title = value.toString();
    }
    emit dataChanged(index, index, {role});
    return true;
}

QVariant WebpageShareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            switch (section) {
            case 0:
                return QStringLiteral("名称");
            case 1:
                return QStringLiteral("链接");
            case 2:
                return QStringLiteral("创建时间");
            default:
                break;
            }
            break;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool WebpageShareModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (row < 0 || count <= 0 || row + count > m_shares.size())
        return false;
    // Qt takes the last row inclusively: 2 rows from row 3 on are rows 3 to 4.
    beginRemoveRows(parent, row, row + count - 1);
    m_shares.remove(row, count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags WebpageShareModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void WebpageShareModel::setShareList(const QVector<WebPageNet::WebpageShare> &shares)
{
    beginResetModel();
    m_shares = shares;
    // Titles set aside belong to the replaced rows and must not be put back into new ones.
    m_storedTitles.clear();
    endResetModel();
}

void WebpageShareModel::appendShareList(const QVector<WebPageNet::WebpageShare> &shares)
{
    if (shares.isEmpty())
        return;
    // With 20 rows present and 10 more coming, the new ones are rows 20 to 29. An empty page has
    // no last row, hence the return above.
    beginInsertRows(QModelIndex(), m_shares.size(), m_shares.size() + shares.size() - 1);
    m_shares += shares;
    endInsertRows();
}

void WebpageShareModel::updateShare(const QString &id, const WebPageNet::WebpageShare &share)
{
    for (WebPageNet::WebpageShare &row : m_shares) {
        if (row.id == id) {
            beginResetModel();
            row = share;
            m_storedTitles.remove(id);
            endResetModel();
            return;
        }
    }
}

WebPageNet::WebpageShare WebpageShareModel::shareAt(int row) const
{
    // A row outside the list gives a default record, so callers need no range check.
    return m_shares.value(row);
}

// Only notes the row and signals nothing; the colour shows when the view next paints. A number
// that matches no row, such as the initial -1, highlights none.
void WebpageShareModel::setHoverRow(int row)
{
    m_hoverRow = row;
}

void WebpageShareModel::restoreTitle(const QString &id)
{
    if (!m_storedTitles.contains(id))
        return;
    // Taking the title out makes a second call for the same id do nothing. The row is then
    // searched by id, since its number may have changed after the edit.
    const QString title = m_storedTitles.take(id);
    for (int row = 0; row < m_shares.size(); ++row) {
        if (m_shares.at(row).id == id) {
            m_shares[row].title = title;
            // Not the edit role: putting the title back is no new rename.
            emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
            return;
        }
    }
}
