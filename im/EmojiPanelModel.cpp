/*
 * Spreads a flat list of file names over a grid of six columns, row by row. entryAt turns a cell
 * into a list entry; nameAt and pathAt derive the shown name and the resource path from it, and
 * data serves both to the view.
 */
#include "im/EmojiPanelModel.h"

#include "common/UiUtils.h"

#include <QPixmap>

EmojiPanelModel::EmojiPanelModel(QObject *parent) : QAbstractTableModel(parent), m_columns(6) {}

void EmojiPanelModel::setEmojiList(const QStringList &entries, const QString &prefix)
{
    // The row count follows from the list, so views must drop what they know of the old grid.
    beginResetModel();
    m_entries = entries;
    m_prefix = prefix;
    endResetModel();
}

int EmojiPanelModel::rowCount(const QModelIndex &) const
{
    // Rounds up so that a partly filled last row counts: 12 entries give 2 rows, 13 give 3, none
    // gives 0.
    return (m_entries.size() + m_columns - 1) / m_columns;
}

int EmojiPanelModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

QVariant EmojiPanelModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ToolTipRole) {
        const QString name = nameAt(index);
        return name.isEmpty() ? QVariant() : name;
    }
    if (role != Qt::DecorationRole)
        return QVariant();
    const QString path = pathAt(index);
    if (path.isEmpty())
        return QVariant();
    // The picture is loaded anew on each request; the model keeps no copy.
    const int side = scaleByDpi(24);
    return loadAvatarPixmap(path, QSize(side, side), 0);
}

QString EmojiPanelModel::entryAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() < 0 || index.column() >= m_columns)
        return QString();
    // Row 2, column 3 is entry 15. In a partly filled last row the number can pass the end of the
    // list, which gives an empty string.
    const int number = index.row() * m_columns + index.column();
    return number >= 0 && number < m_entries.size() ? m_entries.at(number) : QString();
}

QString EmojiPanelModel::nameAt(const QModelIndex &index) const
{
    // Works on the copy that entryAt returns, so the stored entries stay whole for pathAt.
    return entryAt(index)
        .remove(QLatin1Char('"'))
        .remove(QLatin1Char('['))
        .remove(QLatin1Char(']'))
        .remove(QStringLiteral(".png"));
}

QString EmojiPanelModel::pathAt(const QModelIndex &index) const
{
    const QString entry = entryAt(index);
    return entry.isEmpty() ? QString() : m_prefix + entry;
}
