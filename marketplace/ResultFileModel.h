#pragma once

#include "network/net/NetworkDefine.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The rows of an order's file table: files picked on this computer and
// waiting to be submitted (local mode, with a fourth column for their
// delete button), or files stored by the service.
class ResultFileModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ResultFileModel)

public:
    explicit ResultFileModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void setFiles(const QVector<Network::CaseFile> &files, bool local);
    bool isLocalMode() const { return m_localMode; }
    // The file of the row; an empty record outside the rows.
    Network::CaseFile fileAt(int row) const;
    // The local paths of the rows while they are picked files; empty otherwise.
    QStringList localFilePaths() const;
    void setHoverRow(int row) { m_hoverRow = row; }

private:
    QVector<Network::CaseFile> m_files;
    bool m_localMode = false;
    int m_hoverRow = -1;
};
