#pragma once

#include "network/net/NetworkDefine.h"

#include <QAbstractTableModel>
#include <QVector>

// The document samples of a stage link: name, size and update time as the
// service gives them.
class FlowTemplateFileModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(FlowTemplateFileModel)

public:
    explicit FlowTemplateFileModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setFiles(const QVector<Network::AllFileModel> &files);
    // The file of the row; an empty record outside the rows.
    Network::AllFileModel fileAt(int row) const;

private:
    QVector<Network::AllFileModel> m_files;
};
