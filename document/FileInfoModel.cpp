/*
 * Keeps the records in one vector, where the index of a record is its row, and answers the view's
 * roles from it. Removing rows through removeRows announces the exact range; the other changes to
 * the set of rows reset the whole model. An edited name is stored in the record at once and
 * announced by dataChanged. The hover row is only remembered here for the background colour, so
 * whoever sets it must repaint the cells.
 */
#include "document/FileInfoModel.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/UiUtils.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {

enum Column
{
    ColIcon = 0,
    ColName = 1,
    ColSize = 2,
    ColModifier = 3,
    ColModified = 4,
    // Stays one past the last column; the titles in headerData follow the same order.
    ColumnCount = 5,
};

bool isFile(const Network::CaseFile &file)
{
    // Anything but "Y" counts as a folder, which then shows no count and no size.
    return file.isFile == QLatin1String("Y");
}

// The name without its last extension ("a.b.pdf" edits as "a.b").
QString baseName(const QString &name)
{
    // A name without a dot stays whole, while ".txt" gives an empty edit value.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString listIcon(const Network::CaseFile &file)
{
    const int kind = getFileKind(file.isFile, file.format);
    // The lookup by id is made for files alone; a folder takes its icon from the plain set.
    const bool local = isFile(file) && FileUpDownLoadDataBase::instance()->localPathByFileId(file.id);
    return (local ? FILE_KIND_ICONS_DOWNLOADED : FILE_KIND_ICONS).value(kind);
}

QVariant displayValue(const Network::CaseFile &file, int column)
{
    switch (column) {
    case ColIcon:
        return isFile(file) ? QVariant(file.num) : QVariant(QString());
    case ColName:
        return shownText(file.name);
    case ColSize:
        return isFile(file) ? QVariant(formatByteSize(file.size)) : QVariant();
    case ColModifier:
        return shownText(file.updateUserName);
    case ColModified:
        return shownText(file.updated) + QLatin1Char(' ');
    default:
        return QVariant();
    }
}

} // namespace

FileInfoModel::FileInfoModel(QObject *parent) : QAbstractTableModel(parent) {}

int FileInfoModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_files.size();
}

int FileInfoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileInfoModel::data(const QModelIndex &index, int role) const
{
    // An index kept from before the list shrank gets an empty value instead of reading past the
    // vector.
    if (!index.isValid() || index.row() >= m_files.size() || index.column() >= ColumnCount)
        return QVariant();
    const Network::CaseFile file = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return displayValue(file, index.column());
    case Qt::EditRole:
        return index.column() == ColName ? QVariant(baseName(file.name)) : QVariant();
    case Qt::WhatsThisRole:
        return index.column() == ColIcon ? QVariant(listIcon(file)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == ColName ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // With no hovered row the stored -1 matches no row, and no cell gets the colour.
        return index.row() == m_hoverRow ? QVariant(QBrush(HOVER_ROW_COLOR)) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == ColName ? QColor(50, 50, 50) : QColor(130, 135, 152);
    default:
        return QVariant();
    }
}

bool FileInfoModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The comparison is with the edit value, so closing the editor on "a.b" for "a.b.pdf" changes
    // nothing and emits nothing. Typing "c" with the format ".pdf" stores "c.pdf".
    if (value != data(index, role)) {
        if (role == Qt::EditRole && index.column() == ColName && index.row() < m_files.size()) {
            Network::CaseFile &file = m_files[index.row()];
            file.name = value.toString() + file.format;
        }
        emit dataChanged(index, index, {role});
    }
    return true;
}

QVariant FileInfoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles = {QString(), QStringLiteral("名称"), QStringLiteral("大小"),
                                       QStringLiteral("修改人"), QStringLiteral("修改日期")};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        // A section outside the list gets an empty title.
        return titles.value(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

Qt::ItemFlags FileInfoModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags itemFlags = QAbstractTableModel::flags(index);
    if (index.column() == ColName)
        itemFlags |= Qt::ItemIsEditable;
    return itemFlags;
}

bool FileInfoModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_files.size())
        return false;
    // The last row is inclusive: removing 2 rows from row 3 announces 3 to 4. The vector may
    // change only between the begin and end calls.
    beginRemoveRows(parent, row, row + count - 1);
    m_files.remove(row, count);
    endRemoveRows();
    return true;
}

void FileInfoModel::setFiles(const QVector<Network::CaseFile> &files)
{
    beginResetModel();
    m_files = files;
    endResetModel();
}

void FileInfoModel::addFile(const Network::CaseFile &file)
{
    // A reset makes views drop their selection and current cell, so a caller that needs them must
    // restore them.
    beginResetModel();
    m_files.append(file);
    endResetModel();
}

void FileInfoModel::clear()
{
    beginResetModel();
    m_files.clear();
    endResetModel();
}

void FileInfoModel::removeFiles(const QStringList &ids)
{
    beginResetModel();
    // The kept records move forward in their old order, then the tail is cut off; ids that no row
    // has are ignored.
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&ids](const Network::CaseFile &file) { return ids.contains(file.id); }),
                  m_files.end());
    endResetModel();
}

void FileInfoModel::updateFile(const Network::CaseFile &file)
{
    beginResetModel();
    for (Network::CaseFile &row : m_files) {
        if (row.id == file.id)
            row = file;
    }
    endResetModel();
}

Network::CaseFile FileInfoModel::fileAt(int row) const
{
    // A row outside the list gives a default-constructed record, so callers must check for that
    // themselves.
    return m_files.value(row);
}
