#include "marketplace/ContractTable.h"

#include "common/UiUtils.h"

#include <QHeaderView>
#include <QTableView>

void setUpContractTable(QTableView *table)
{
    table->verticalHeader()->hide();
    table->horizontalHeader()->setObjectName(QStringLiteral("ContractHeaderView"));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Over the rows' left-aligned text (a sheet's text-align does not reach
    // a header's sections).
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setObjectName(QStringLiteral("ContractTableView"));
    // A table that was polished under its form name takes the rules of its new names.
    repolishWidget(table->horizontalHeader());
    repolishWidget(table);
}
