#include "team/FriendTable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace FriendTable {

void prepare(QTableWidget *table)
{
    table->setObjectName(QStringLiteral("FriendBold"));
    table->setColumnCount(1);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setStretchLastSection(true);
}

void clear(QTableWidget *table)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QWidget *widget = table->cellWidget(row, 0))
            widget->deleteLater();
    }
    table->setRowCount(0);
    table->hide();
}

void append(QTableWidget *table, QWidget *rowWidget)
{
    const int row = table->rowCount();
    table->insertRow(row);
    table->setCellWidget(row, 0, rowWidget);
    table->setRowHeight(row, rowWidget->height());
    table->show();
}

bool fitsInView(const QTableWidget *table)
{
    return table->isVisible() && table->verticalHeader()->length() <= table->viewport()->height();
}

} // namespace FriendTable
