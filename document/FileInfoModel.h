#pragma once

#include "network/net/NetworkDefine.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The rows of the document list view: one document or folder per row, in
// five columns (file-kind icon with the count, name, size, modifier,
// modification date). The name column is editable: its edit value is the
// name without its last extension, and a changed value becomes the name with
// the record's format appended. The model never talks to the service; the
// browser reacts to dataChanged.
class FileInfoModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(FileInfoModel)

public:
    explicit FileInfoModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void setFiles(const QVector<Network::CaseFile> &files);
    void addFile(const Network::CaseFile &file);
    void clear();
    void removeFiles(const QStringList &ids);
    void updateFile(const Network::CaseFile &file);
    Network::CaseFile fileAt(int row) const;

    // The row painted as hovered; -1 for none.
    int hoverRow() const { return m_hoverRow; }
    void setHoverRow(int row) { m_hoverRow = row; }

private:
    QVector<Network::CaseFile> m_files;
    int m_hoverRow = -1;
};
