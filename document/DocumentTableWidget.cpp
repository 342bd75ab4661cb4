/*
 * Turns a left press in the grid into a drag of the selected rows to a folder outside the program.
 * The press sets m_pressed, moves only change the cursor, and the next release disarms the drag
 * and asks dragOutFolder for a target.
 */
#include "document/DocumentTableWidget.h"

#include "document/DragOut.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>

DocumentTableWidget::DocumentTableWidget(int kind, QWidget *parent) : TableWidget(kind, parent, false)
{
    // Filtering the whole application catches the release even when another widget receives it.
    qApp->installEventFilter(this);
}

void DocumentTableWidget::dragOutTo(const QPoint &globalPos)
{
    const QString target = dragOutFolder(globalPos);
    if (target.isEmpty())
        return;
    emit signalTargetPath(target, selectionModel()->selectedRows(0));
}

void DocumentTableWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    TableWidget::mousePressEvent(event);
}

void DocumentTableWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Moves never reach the item view: no rubber band, no item drag.
    if (m_pressed)
        setCursor(Qt::DragCopyCursor);
    event->accept();
}

bool DocumentTableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_pressed && event->type() == QEvent::MouseButtonRelease) {
        // Disarmed before the drop is handled, so the same release seen again on another object
        // starts no second drag.
        m_pressed = false;
        setCursor(Qt::ArrowCursor);
        dragOutTo(static_cast<QMouseEvent *>(event)->globalPos());
    }
    return TableWidget::eventFilter(watched, event);
}
