#include "marketplace/ResultFileModel.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/UiUtils.h"

#include <QIcon>

namespace {

constexpr int kResultFileColumns = 3;

} // namespace

ResultFileModel::ResultFileModel(QObject *parent) : QAbstractTableModel(parent) {}

int ResultFileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_files.size();
}

int ResultFileModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_localMode ? kResultFileColumns + 1 : kResultFileColumns;
}

QVariant ResultFileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return QVariant();
    const Network::CaseFile &file = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return shownText(file.name);
        case 1:
            return file.updated;
        case 2:
            return formatByteSize(file.size);
        default:
            return QVariant();
        }
    case Qt::DecorationRole:
        if (index.column() == 0)
            return QIcon(FILE_KIND_ICONS.value(getFileKind(QStringLiteral("Y"), file.name)));
        return QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return index.row() == m_hoverRow ? QVariant(HOVER_ROW_COLOR) : QVariant();
    default:
        return QVariant();
    }
}

QVariant ResultFileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ResultFileModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_files.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_files.remove(row, count);
    endRemoveRows();
    return true;
}

void ResultFileModel::setFiles(const QVector<Network::CaseFile> &files, bool local)
{
    beginResetModel();
    m_files = files;
    m_localMode = local;
    endResetModel();
}

Network::CaseFile ResultFileModel::fileAt(int row) const
{
    return m_files.value(row);
}

QStringList ResultFileModel::localFilePaths() const
{
    QStringList paths;
    if (!m_localMode)
        return paths;
    for (const Network::CaseFile &file : m_files)
        paths << file.url;
    return paths;
}
