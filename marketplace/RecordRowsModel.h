#pragma once

#include "common/Constants.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The rows of a marketplace table, one record each: the records, the row
// under the mouse (drawn with the shared hover colour) and the column
// titles. A model adds what its columns show.
template <class Record> class RecordRowsModel : public QAbstractTableModel
{
public:
    RecordRowsModel(const QStringList &headers, QObject *parent)
        : QAbstractTableModel(parent), m_headers(headers)
    {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }

    QVariant data(const QModelIndex &index, int role) const final
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return QVariant();
        const Record &record = m_rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return text(record, index.column());
        case Qt::TextAlignmentRole:
            return columnAlignment(index.column());
        case Qt::BackgroundRole:
            return index.row() == m_hoverRow ? QVariant(HOVER_ROW_COLOR) : QVariant();
        default:
            return otherData(record, index.column(), role);
        }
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
                return headerAlignment(section);
            default:
                break;
            }
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }

    void setRows(const QVector<Record> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    // The record of the row; an empty record outside the rows.
    Record rowAt(int row) const { return m_rows.value(row); }
    // -1: no row. The view repaints the rows it leaves and enters itself.
    void setHoverRow(int row) { m_hoverRow = row; }
    int hoverRow() const { return m_hoverRow; }

protected:
    // What the column shows of the record (display and accessible text).
    virtual QVariant text(const Record &record, int column) const = 0;
    virtual int columnAlignment(int column) const = 0;
    virtual int headerAlignment(int section) const { return columnAlignment(section); }
    // The roles other than text, alignment and background.
    virtual QVariant otherData(const Record &, int, int) const { return QVariant(); }

    QVector<Record> m_rows;

private:
    QStringList m_headers;
    int m_hoverRow = -1;
};
