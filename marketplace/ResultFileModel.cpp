#include "marketplace/ResultFileModel.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/UiUtils.h"

#include <QIcon>

namespace {

constexpr int kResultFileColumns = 3;

} // namespace

// The table shows no titles; its columns are told apart by their content.
ResultFileModel::ResultFileModel(QObject *parent) : FileRowsModel(QStringList(), parent) {}

int ResultFileModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_localMode ? kResultFileColumns + 1 : kResultFileColumns;
}

int ResultFileModel::columnAlignment(int column) const
{
    return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
}

QVariant ResultFileModel::data(const QModelIndex &index, int role) const
{
    if (!holdsRow(index))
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
    default:
        return sharedData(index, role);
    }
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

QStringList ResultFileModel::localFilePaths() const
{
    QStringList paths;
    if (!m_localMode)
        return paths;
    for (const Network::CaseFile &file : m_files)
        paths << file.url;
    return paths;
}
