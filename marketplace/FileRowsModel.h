#pragma once

#include "common/Constants.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The rows of an order's file table: the file records, the row under the
// mouse (drawn with the shared hover colour) and the column titles. A model
// adds what its columns show.
template <class Record> class FileRowsModel : public QAbstractTableModel
{
public:
    FileRowsModel(const QStringList &headers, QObject *parent)
        : QAbstractTableModel(parent), m_headers(headers)
    {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_files.size();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
            case Qt::AccessibleTextRole:
                if (section >= 0 && section < m_headers.size())
                    return m_headers.at(section);
                break;
            case Qt::TextAlignmentRole:
                return columnAlignment(section);
            default:
                break;
            }
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    void setFiles(const QVector<Record> &files)
    {
        beginResetModel();
        m_files = files;
        endResetModel();
    }

    // The file of the row; an empty record outside the rows.
    Record fileAt(int row) const { return m_files.value(row); }
    void setHoverRow(int row) { m_hoverRow = row; }

protected:
    virtual int columnAlignment(int column) const = 0;

    // The parts of data() every file table shares; an invalid variant for
    // the other roles.
    QVariant sharedData(const QModelIndex &index, int role) const
    {
        if (role == Qt::TextAlignmentRole)
            return columnAlignment(index.column());
        if (role == Qt::BackgroundRole && index.row() == m_hoverRow)
            return HOVER_ROW_COLOR;
        return QVariant();
    }

    bool holdsRow(const QModelIndex &index) const { return index.isValid() && index.row() < m_files.size(); }

    QVector<Record> m_files;

private:
    QStringList m_headers;
    int m_hoverRow = -1;
};
