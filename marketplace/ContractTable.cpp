#include "marketplace/ContractTable.h"

#include "common/UiUtils.h"

#include <QHeaderView>
#include <QTableView>

void setUpContractTable(QTableView *table)
{
    table->verticalHeader()->hide();
    table->horizontalHeader()->setObjectName(QStringLiteral("ContractHeaderView"));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setObjectName(QStringLiteral("ContractTableView"));
    // A table that was polished under its form name takes the rules of its new names.
    repolishWidget(table->horizontalHeader());
    repolishWidget(table);
}
