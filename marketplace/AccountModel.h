#pragma once

#include "marketplace/net/SelvardNet.h"

#include <QAbstractTableModel>
#include <QVector>

// The money records of the lawyer's account: time, kind, paying party and
// amount.
class AccountModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountModel)

public:
    explicit AccountModel(QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setRecords(const QVector<SelvardNet::AccountInfo> &records);
    // Adds a later page below the rows already shown.
    void appendRecords(const QVector<SelvardNet::AccountInfo> &records);

private:
    QVector<SelvardNet::AccountInfo> m_records;
};
