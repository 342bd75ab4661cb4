#include "marketplace/FlowTemplateFileModel.h"

#include "common/UiUtils.h"

FlowTemplateFileModel::FlowTemplateFileModel(QObject *parent)
    : FileRowsModel({QStringLiteral("名称"), QStringLiteral("大小"), QStringLiteral("更新时间")}, parent)
{}

int FlowTemplateFileModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

int FlowTemplateFileModel::columnAlignment(int column) const
{
    return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
}

QVariant FlowTemplateFileModel::data(const QModelIndex &index, int role) const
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
        return file.size;
    case 2:
        return file.updated;
    default:
        return QVariant();
    }
}
