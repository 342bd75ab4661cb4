/*
 * Holds a copy of the catalogue list and serves it to a view as an editable table of one column.
 * An edit changes the row at once and sets the earlier name aside; updateCatalog then settles the
 * row with a new record and forgets that name, while restoreName brings it back. The names set
 * aside are keyed by catalogue id, not by row, so they still match after rows move. Nothing here
 * sends a rename anywhere: dataChanged with the edit role is the sign of one.
 */
#include "document/ClassifiedCollectionCatalogModel.h"

#include "common/UiUtils.h"

#include <QColor>
#include <QSize>

namespace {

const QColor kHoverBackground(243, 243, 243);
const int kIconCount = 5;

} // namespace

ClassifiedCollectionCatalogModel::ClassifiedCollectionCatalogModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int ClassifiedCollectionCatalogModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: rows have no children.
    return parent.isValid() ? 0 : m_catalogs.size();
}

int ClassifiedCollectionCatalogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant ClassifiedCollectionCatalogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_catalogs.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        if (index.column() == 0)
            return m_catalogs.at(index.row()).name;
        return data(index, Qt::BackgroundRole);
    case Qt::DecorationRole:
        if (index.column() != 0)
            return QVariant();
        // Row 7 gives 7 % 5 = 2 and so messageClassIcon02.png. The picture goes by position, so a
        // catalogue added at the top moves the others on to the next picture.
        return loadAvatarPixmap(
            QStringLiteral(":/images/knowledge/messageClassIcon0%1.png").arg(index.row() % kIconCount),
            QSize(30, 30), 0);
    case Qt::BackgroundRole:
        return index.row() == m_hoverRow ? QVariant(kHoverBackground) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

bool ClassifiedCollectionCatalogModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Setting the name a row already has returns false and emits nothing, so it is not announced
    // as a rename.
    if (!index.isValid() || data(index, role) == value)
        return false;
    if (role == Qt::EditRole && index.column() == 0) {
        WebPageNet::WebpageShareCatalog &catalog = m_catalogs[index.row()];
        // Only the first edit is recorded: after A is renamed to B and then to C, the stored name
        // is still A.
        if (!m_storedNames.contains(catalog.id))
            m_storedNames.insert(catalog.id, catalog.name);
        catalog.name = value.toString();
    }
    emit dataChanged(index, index, {role});
    return true;
}

bool ClassifiedCollectionCatalogModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (row < 0 || count <= 0 || row + count > m_catalogs.size())
        return false;
    // The last row is inclusive: row 2 with count 3 announces rows 2 to 4. Views must be told
    // before the vector shrinks.
    beginRemoveRows(parent, row, row + count - 1);
    m_catalogs.remove(row, count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags ClassifiedCollectionCatalogModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void ClassifiedCollectionCatalogModel::setCatalogList(
    const QVector<WebPageNet::WebpageShareCatalog> &catalogs)
{
    beginResetModel();
    m_catalogs = catalogs;
    // The new list is the new baseline; a name kept from the old one could later be put back over
    // a newer name.
    m_storedNames.clear();
    endResetModel();
}

void ClassifiedCollectionCatalogModel::addCatalog(const WebPageNet::WebpageShareCatalog &catalog)
{
    // Row 0 goes to the new catalogue and the others move down by one. After a reset, indexes a
    // caller took earlier no longer hold.
    beginResetModel();
    m_catalogs.prepend(catalog);
    endResetModel();
}

void ClassifiedCollectionCatalogModel::updateCatalog(const QString &id,
                                                     const WebPageNet::WebpageShareCatalog &catalog)
{
    for (WebPageNet::WebpageShareCatalog &row : m_catalogs) {
        if (row.id == id) {
            beginResetModel();
            row = catalog;
            // The new record counts as confirmed, so a later restoreName has nothing to undo.
            m_storedNames.remove(id);
            endResetModel();
            return;
        }
    }
}

WebPageNet::WebpageShareCatalog ClassifiedCollectionCatalogModel::catalogAt(int row) const
{
    // A row out of range, -1 included, gives a default-constructed catalogue.
    return m_catalogs.value(row);
}

void ClassifiedCollectionCatalogModel::setHoverRow(int row)
{
    // Nothing is emitted, so the background moves only when the view repaints. The initial -1
    // matches no row.
    m_hoverRow = row;
}

void ClassifiedCollectionCatalogModel::restoreName(const QString &id)
{
    if (!m_storedNames.contains(id))
        return;
    // Taking the entry out ends the undo: a second call does nothing, and the next edit records
    // its name afresh.
    const QString name = m_storedNames.take(id);
    for (int row = 0; row < m_catalogs.size(); ++row) {
        if (m_catalogs.at(row).id == id) {
            m_catalogs[row].name = name;
            // Not the edit role: putting the name back is no new rename.
            emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
            return;
        }
    }
}
