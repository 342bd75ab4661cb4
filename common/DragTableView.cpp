/*
 * Turns a left-button drag inside the list into a new row order. A press stores its position, a
 * long enough move starts the drag from there, and the enter, move, leave and drop handlers pass
 * the cursor on to DragInsertBand while the clock runs between enter and leave or drop. The band
 * and the row delegate share m_state. Scroll requests leave as exceptedValue, and the scroll bar's
 * answer comes back through getScrollBarValue().
 */
#include "common/DragTableView.h"

#include "common/DragImage.h"
#include "common/DragItemDelegate.h"
#include "common/MyTimer.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

DragTableView::DragTableView(QWidget *parent)
    : QListWidget(parent), m_band(this, m_state), m_timer(new MyTimer(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragEnabled(true);
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The band adds the scroll value to cursor heights, so the value has to count pixels, not
    // rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(8);

    // The 2 must equal dragListKind(), or the delegate paints no marker.
    setItemDelegate(new DragItemDelegate(2, this));

    // The clock only posts ticks to this list, so it lives in the GUI thread
    // with the widgets it touches.
    connect(this, &DragTableView::beginDrag, m_timer, &MyTimer::beginTimer);
    connect(this, &DragTableView::endDrag, m_timer, &MyTimer::stopTimer);
    connect(this, &DragTableView::Interval, m_timer, &MyTimer::getInterval);
    connect(m_timer, &QTimer::timeout, this, &DragTableView::doAutoScroll);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DragTableView::getScrollBarValue);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &DragTableView::getscrollBarRange);
    // Scroll while the cursor rests near an edge during a drag.
    connect(this, &DragTableView::exceptedValue, verticalScrollBar(), &QScrollBar::setValue);
}

DragTableView::~DragTableView() = default;

void DragTableView::clearItems()
{
    // takeItem() hands the item over to the caller, which then has to delete it.
    while (count() > 0)
        delete takeItem(0);
    clear();
}

QStringList DragTableView::itemIdList() const
{
    QStringList ids;
    for (int i = 0; i < count(); ++i)
        ids << item(i)->data(Qt::WhatsThisRole).toString();
    return ids;
}

void DragTableView::getScrollBarValue(int value)
{
    m_band.setScrollValue(value);
}

void DragTableView::getscrollBarRange(int min, int max)
{
    Q_UNUSED(min)
    m_band.setScrollMaximum(max);
}

void DragTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        m_pressPos = event->pos();
    QListWidget::mousePressEvent(event);
}

void DragTableView::mouseMoveEvent(QMouseEvent *event)
{
    // The base class sees moves without the left button only, so it never starts a drag of its
    // own.
    if (!(event->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    startItemDrag();
}

void DragTableView::startItemDrag()
{
    QListWidgetItem *pressed = itemAt(m_pressPos);
    setCurrentItem(pressed);
    // Emitted before the null check: a press on empty space reports a null item, which receivers
    // have to expect.
    emit signalItemClicked(pressed);
    const QList<QListWidgetItem *> selected = selectedItems();
    if (!pressed || selected.isEmpty())
        return;

    // Set before exec(), since the drag handlers and the delegate read both rows while the drag
    // runs.
    m_state.dragRow = row(pressed);
    m_state.selectedRow = currentRow();

    const QString text = selected.first()->text();
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << text;
    auto *mimeData = new QMimeData;
    mimeData->setData(QLatin1String(kMimeType), payload);

    const QPixmap pixmap = DragImage::renderPixmap(this, text);
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    // Returns only when the drag has ended; this list's enter, move, leave and drop handlers run
    // in the meantime.
    drag->exec(Qt::MoveAction);
}

void DragTableView::mouseReleaseEvent(QMouseEvent *event)
{
    // Three pixels right and three down make 6, more than 5, so that release is no click.
    if ((event->pos() - m_pressPos).manhattanLength() > DragInsertBand::kClickDistance)
        return;
    emit signalItemClicked(itemAt(event->pos()));
    QListWidget::mouseReleaseEvent(event);
}

bool DragTableView::isOwnDrag(const QDropEvent *event) const
{
    // Only this list's own entries can be put in order here: the rows and the
    // drag state of another list mean nothing to it.
    return event->source() == this;
}

void DragTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // From here on the delegate draws the marker.
    m_state.isDragging = true;
    emit beginDrag();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DragTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    const QPoint pos = event->pos();
    const int interval = m_band.moveInterval(pos.y());
    // Below zero means that the cursor is outside the edge zones or has not waited long enough,
    // and the clock keeps its pace.
    if (interval >= 0)
        emit Interval(interval);
    m_band.dragMovedTo(pos);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DragTableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    emit endDrag();
    m_band.dragLeft();
    event->accept();
}

void DragTableView::dropEvent(QDropEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // The clock stops first, so that no later tick sets the marker again.
    emit endDrag();
    m_band.dropped();

    // Dropped onto its own place: the order is unchanged.
    if (m_band.insertRow() == m_state.dragRow || m_band.insertRow() == m_state.dragRow + 1)
        return;
    // The base class moves the selected entries, so it gets the drop only if the current row was
    // the dragged one.
    if (m_state.selectedRow == m_state.dragRow)
        QListWidget::dropEvent(event);
    emit signalUpdateSort();
}

void DragTableView::doAutoScroll()
{
    // The cursor is asked for its position, because a tick carries none and a resting mouse may
    // send no move. The scroll bar stores its new value in the band before tick() goes on.
    m_band.tick(viewport()->mapFromGlobal(QCursor::pos()), [this](int value) { emit exceptedValue(value); });
}
