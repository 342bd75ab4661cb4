#include "marketplace/FlowTemplateFileModel.h"

#include "common/UiUtils.h"

namespace {

const QStringList kTemplateFileHeaders = {QStringLiteral("名称"), QStringLiteral("大小"),
                                          QStringLiteral("更新时间")};

int templateAlignment(int column)
{
    return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
}

} // namespace

FlowTemplateFileModel::FlowTemplateFileModel(QObject *parent) : QAbstractTableModel(parent) {}

int FlowTemplateFileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_files.size();
}

int FlowTemplateFileModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kTemplateFileHeaders.size();
}

QVariant FlowTemplateFileModel::data(const QModelIndex &index, int role) const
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
            return file.size;
        case 2:
            return file.updated;
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return templateAlignment(index.column());
    default:
        return QVariant();
    }
}

QVariant FlowTemplateFileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            if (section >= 0 && section < kTemplateFileHeaders.size())
                return kTemplateFileHeaders.at(section);
            break;
        case Qt::TextAlignmentRole:
            return templateAlignment(section);
        default:
            break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FlowTemplateFileModel::setFiles(const QVector<Network::AllFileModel> &files)
{
    beginResetModel();
    m_files = files;
    endResetModel();
}

Network::AllFileModel FlowTemplateFileModel::fileAt(int row) const
{
    return m_files.value(row);
}
