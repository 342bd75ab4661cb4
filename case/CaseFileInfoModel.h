#pragma once

#include "case/net/LawCaseDocNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The documents of the user's cases as the case-file list shows them: name
// with its file-kind icon, case title, last editor and time of the change.
class CaseFileInfoModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(CaseFileInfoModel)

public:
    explicit CaseFileInfoModel(QObject *parent);
    ~CaseFileInfoModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void setList(const QVector<LawCaseNet::LawCaseFileItem> &list);
    // A further page: only the new rows are announced.
    void appendList(const QVector<LawCaseNet::LawCaseFileItem> &list);
    // A copy of the row, an empty record outside the rows.
    LawCaseNet::LawCaseFileItem item(int row) const;
    // -1 for none.
    void setHoverRow(int row);
    int hoverRow() const { return m_hoverRow; }

private:
    void repaintRow(int row);

    QVector<LawCaseNet::LawCaseFileItem> m_list;
    int m_hoverRow = -1;
};
