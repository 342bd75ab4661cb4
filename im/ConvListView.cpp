/*
 * Hands data changes straight to QAbstractItemView, which repaints without a new layout, as long
 * as rows share one height.
 */
#include "im/ConvListView.h"

ConvListView::ConvListView(QWidget *parent) : QListView(parent)
{
    setUniformItemSizes(true);
}

void ConvListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                               const QVector<int> &roles)
{
    // Both settings can be changed from outside; with uneven rows or in icon mode a change may
    // move other items, so QListView must handle it.
    if (uniformItemSizes() && viewMode() == ListMode)
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    else
        QListView::dataChanged(topLeft, bottomRight, roles);
}
