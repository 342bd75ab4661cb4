#pragma once

#include "network/net/NetworkDefine.h"

#include <QAbstractTableModel>
#include <QVector>

// The process files of a stage link: name, upload time, uploader and, while
// the stage link is open, a column for the delete button.
class FlowFileModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(FlowFileModel)

public:
    explicit FlowFileModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setFiles(const QVector<Network::AllFileModel> &files);
    // The file of the row; an empty record outside the rows.
    Network::AllFileModel fileAt(int row) const;
    void setDeleteColumnVisible(bool visible);
    void setHoverRow(int row) { m_hoverRow = row; }

private:
    QVector<Network::AllFileModel> m_files;
    bool m_deleteColumn = true;
    int m_hoverRow = -1;
};
