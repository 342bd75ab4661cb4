#pragma once

#include "marketplace/RecordRowsModel.h"
#include "marketplace/net/SelvardNet.h"

// The orders of a work bench table: kind (with the package mark of package
// orders), content and time. The row under the mouse is drawn grey.
class BacklogOrdersModel final : public RecordRowsModel<SelvardNet::ServiceInfo>
{
    Q_DISABLE_COPY(BacklogOrdersModel)

public:
    // The header's titles are centred over their columns, or aligned as
    // header gives (the advisory bench's sit left, over its rows' text).
    explicit BacklogOrdersModel(QObject *parent, int header = int(Qt::AlignCenter));

    void setOrders(const QVector<SelvardNet::ServiceInfo> &orders) { setRows(orders); }
    // A copy of the row's order; an empty order outside the rows.
    SelvardNet::ServiceInfo orderAt(int row) const { return rowAt(row); }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

protected:
    QVariant text(const SelvardNet::ServiceInfo &order, int column) const override;
    int columnAlignment(int column) const override;
    int headerAlignment(int section) const override;
    QVariant otherData(const SelvardNet::ServiceInfo &order, int column, int role) const override;

private:
    const int m_headerAlignment;
};
