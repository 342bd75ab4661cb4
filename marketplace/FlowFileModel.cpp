#include "marketplace/FlowFileModel.h"

#include "common/Constants.h"
#include "common/UiUtils.h"

namespace {

const QStringList kFlowFileHeaders = {QStringLiteral("名称"), QStringLiteral("上传时间"),
                                      QStringLiteral("上传人"), QStringLiteral("操作")};

} // namespace

FlowFileModel::FlowFileModel(QObject *parent) : QAbstractTableModel(parent) {}

int FlowFileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_files.size();
}

int FlowFileModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_deleteColumn ? 4 : 3;
}

QVariant FlowFileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return QVariant();
    const Network::AllFileModel &file = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return shownText(file.name);
        case 1:
            return file.updated;
        case 2:
            return shownText(file.updateUserName);
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return index.row() == m_hoverRow ? QVariant(HOVER_ROW_COLOR) : QVariant();
    default:
        return QVariant();
    }
}

QVariant FlowFileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            if (section >= 0 && section < kFlowFileHeaders.size())
                return kFlowFileHeaders.at(section);
            break;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FlowFileModel::setFiles(const QVector<Network::AllFileModel> &files)
{
    beginResetModel();
    m_files = files;
    endResetModel();
}

Network::AllFileModel FlowFileModel::fileAt(int row) const
{
    return m_files.value(row);
}

void FlowFileModel::setDeleteColumnVisible(bool visible)
{
    if (visible == m_deleteColumn)
        return;
    beginResetModel();
    m_deleteColumn = visible;
    endResetModel();
}
