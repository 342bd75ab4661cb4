#include "marketplace/FlowFileModel.h"

#include "common/UiUtils.h"

FlowFileModel::FlowFileModel(QObject *parent)
    : FileRowsModel({QStringLiteral("名称"), QStringLiteral("上传时间"), QStringLiteral("上传人"),
                     QStringLiteral("操作")},
                    parent)
{}

int FlowFileModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_deleteColumn ? 4 : 3;
}

int FlowFileModel::columnAlignment(int) const
{
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant FlowFileModel::data(const QModelIndex &index, int role) const
{
    if (!holdsRow(index))
        return QVariant();
    const Network::AllFileModel &file = m_files.at(index.row());
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return sharedData(index, role);
    switch (index.column()) {
    case 0:
        return shownText(file.name);
    case 1:
        return file.updated;
    case 2:
        return shownText(file.updateUserName);
    default:
        return QVariant(); // the delegate draws the delete button
    }
}

void FlowFileModel::setDeleteColumnVisible(bool visible)
{
    if (visible == m_deleteColumn)
        return;
    beginResetModel();
    m_deleteColumn = visible;
    endResetModel();
}
