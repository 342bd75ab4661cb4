/*
 * Follows the mouse and sends moves, leaving the view and entering the header through
 * setHoverRow(), which reports a changed row and repaints the old and the new one.
 */
#include "common/XTableView.h"

#include <QHeaderView>
#include <QMouseEvent>

XTableView::XTableView(QWidget *parent) : QTableView(parent)
{
    // Without tracking, moves arrive only while a button is held.
    setAttribute(Qt::WA_MouseTracking);
    // The header lies inside the view: moving onto it never leaves the view.
    horizontalHeader()->installEventFilter(this);
}

bool XTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader() && event->type() == QEvent::HoverEnter)
        setHoverRow(-1);
    return QTableView::eventFilter(watched, event);
}

void XTableView::mouseMoveEvent(QMouseEvent *event)
{
    setHoverRow(indexAt(event->pos()).row());
    QTableView::mouseMoveEvent(event);
}

void XTableView::leaveEvent(QEvent *event)
{
    setHoverRow(-1);
    QTableView::leaveEvent(event);
}

void XTableView::setHoverRow(int row)
{
    if (row == m_hoverRow)
        return;
    // Reported before the updates: they only schedule painting, so a directly connected model
    // knows the new row by then. For row -1 the indexes are invalid and nothing is repainted.
    emit sigHoverRow(row);
    if (QAbstractItemModel *itemModel = model()) {
        for (int column = itemModel->columnCount(rootIndex()) - 1; column >= 0; --column) {
            update(itemModel->index(m_hoverRow, column, rootIndex()));
            update(itemModel->index(row, column, rootIndex()));
        }
    }
    m_hoverRow = row;
}
