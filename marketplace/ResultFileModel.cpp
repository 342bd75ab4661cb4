/*
 * Shows an order's files in one of two modes, local or stored, on top of the shared row model.
 * setFiles sets rows and mode together; the mode then decides the column count and whether
 * localFilePaths returns anything.
 */
#include "marketplace/ResultFileModel.h"

#include "common/Constants.h"
#include "common/FileKind.h"
#include "common/UiUtils.h"

#include <QIcon>

namespace {

constexpr int kResultFileColumns = 3;

} // namespace

// The table shows no titles; its columns are told apart by their content.
ResultFileModel::ResultFileModel(QObject *parent) : RecordRowsModel(QStringList(), parent) {}

int ResultFileModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Local mode gives 4 columns, otherwise 3; text has nothing for the fourth.
    return m_localMode ? kResultFileColumns + 1 : kResultFileColumns;
}

int ResultFileModel::columnAlignment(int column) const
{
    return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
}

QVariant ResultFileModel::text(const Network::CaseFile &file, int column) const
{
    switch (column) {
    case 0:
        return shownText(file.name);
    case 1:
        return file.updated;
    case 2:
        return formatByteSize(file.size);
    default:
        return QVariant();
    }
}

QVariant ResultFileModel::otherData(const Network::CaseFile &file, int column, int role) const
{
    // Only the name column has an icon, chosen by the file's kind.
    if (role == Qt::DecorationRole && column == 0)
        return QIcon(FILE_KIND_ICONS.value(getFileKind(QStringLiteral("Y"), file.name)));
    return QVariant();
}

void ResultFileModel::setFiles(const QVector<Network::CaseFile> &files, bool local)
{
    // One reset covers both members, so no view sees new rows with the old column count. setRows
    // would reset before the mode changed.
    beginResetModel();
    m_rows = files;
    m_localMode = local;
    endResetModel();
}

QStringList ResultFileModel::localFilePaths() const
{
    QStringList paths;
    if (!m_localMode)
        return paths;
    // In local mode url holds a path on this computer.
    for (const Network::CaseFile &file : m_rows)
        paths << file.url;
    return paths;
}
