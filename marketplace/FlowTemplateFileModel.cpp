/*
 * Answers the base model's questions about three fixed columns, passing size and time on as
 * received.
 */
#include "marketplace/FlowTemplateFileModel.h"

#include "common/UiUtils.h"

FlowTemplateFileModel::FlowTemplateFileModel(QObject *parent)
    : RecordRowsModel({QStringLiteral("名称"), QStringLiteral("大小"), QStringLiteral("更新时间")}, parent)
{}

int FlowTemplateFileModel::columnCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no columns.
    return parent.isValid() ? 0 : 3;
}

int FlowTemplateFileModel::columnAlignment(int column) const
{
    // The titles follow this too, because the base's headerAlignment falls back on it.
    return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
}

QVariant FlowTemplateFileModel::text(const Network::AllFileModel &file, int column) const
{
    switch (column) {
    case 0:
        return shownText(file.name);
    case 1:
        return file.size;
    case 2:
        return file.updated;
    default:
        return QVariant();
    }
}
