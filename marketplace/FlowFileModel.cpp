/*
 * Supplies the columns of the process file table, while the base class keeps the records and
 * checks the row before calling text.
 */
#include "marketplace/FlowFileModel.h"

#include "common/UiUtils.h"

FlowFileModel::FlowFileModel(QObject *parent)
    : RecordRowsModel({QStringLiteral("名称"), QStringLiteral("上传时间"), QStringLiteral("上传人"),
                       QStringLiteral("操作")},
                      parent)
{}

int FlowFileModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The base holds four titles; with 3 columns the last is simply not asked for.
    return m_deleteColumn ? 4 : 3;
}

int FlowFileModel::columnAlignment(int) const
{
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant FlowFileModel::text(const Network::AllFileModel &file, int column) const
{
    switch (column) {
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
    // Skips a needless reset, which would cost the view its selection.
    if (visible == m_deleteColumn)
        return;
    // The reset makes views read columnCount again.
    beginResetModel();
    m_deleteColumn = visible;
    endResetModel();
}
