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

DragTableView::DragTableView(QWidget *parent) : QListWidget(parent), m_timer(new MyTimer(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragEnabled(true);
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(8);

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
    m_scrollValue = value;
}

void DragTableView::getscrollBarRange(int min, int max)
{
    Q_UNUSED(min)
    m_scrollMaximum = max;
}

void DragTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        m_pressPos = event->pos();
    QListWidget::mousePressEvent(event);
}

void DragTableView::mouseMoveEvent(QMouseEvent *event)
{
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
    emit signalItemClicked(pressed);
    const QList<QListWidgetItem *> selected = selectedItems();
    if (!pressed || selected.isEmpty())
        return;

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
    drag->exec(Qt::MoveAction);
}

void DragTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if ((event->pos() - m_pressPos).manhattanLength() > kClickDistance)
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

QRect DragTableView::bandAt(int y) const
{
    const int width = viewport()->width();
    if (y < kRowOffset)
        return QRect(0, 0, width, kRowHeight);
    return QRect(0, ((y - kRowOffset) / kRowHeight) * kRowHeight, width, 2 * kRowHeight);
}

void DragTableView::highlightBelowRowAt(const QPoint &pos, bool repaintOnlyOnChange)
{
    m_previousHighlightedRect = m_highlightedRect;
    m_highlightedRect = bandAt(pos.y());
    m_state.highlightedRow = row(itemAt(pos.x(), pos.y() - kRowOffset));
    const bool changed = m_previousHighlightedRect != m_highlightedRect;
    if (changed)
        viewport()->update(m_previousHighlightedRect);
    if (changed || !repaintOnlyOnChange)
        viewport()->update(m_highlightedRect);
    m_insertRow = m_state.highlightedRow + 1;
}

void DragTableView::highlightTop(int bandHeight, int row, int insert)
{
    m_state.highlightedRow = row;
    viewport()->update(QRect(0, 0, viewport()->width(), bandHeight));
    m_insertRow = insert;
}

void DragTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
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
    const int height = viewport()->height();
    if (m_tickCount >= kTickDelay) {
        // The nearer the edge, the faster the clock: 1 ms at the edge, about 10 ms inside the zone.
        if (pos.y() >= height - kScrollMargin)
            emit Interval((height - pos.y() + 5) / 3);
        else if (pos.y() <= kScrollMargin)
            emit Interval((pos.y() + 5) / 3);
    }

    if (pos.y() < kRowOffset) {
        m_previousHighlightedRect = m_highlightedRect;
        m_highlightedRect = bandAt(pos.y());
        highlightTop(2 * kRowHeight, -1, 0);
    } else {
        highlightBelowRowAt(pos, false);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DragTableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    emit endDrag();
    m_state.highlightedRow = -2;
    const QRect dragBand(0, m_state.dragRow * kRowHeight, viewport()->width(), kRowHeight);
    if (!m_highlightedRect.contains(dragBand))
        viewport()->update(m_highlightedRect);
    m_state.isDragging = false;
    m_insertRow = -1;
    event->accept();
}

void DragTableView::dropEvent(QDropEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    m_state.isDragging = false;
    emit endDrag();
    m_state.highlightedRow = -2;
    viewport()->update(m_highlightedRect);

    // Dropped onto its own place: the order is unchanged.
    if (m_insertRow == m_state.dragRow || m_insertRow == m_state.dragRow + 1)
        return;
    if (m_state.selectedRow == m_state.dragRow)
        QListWidget::dropEvent(event);
    emit signalUpdateSort();
}

void DragTableView::doAutoScroll()
{
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    const int height = viewport()->height();
    // Read before asking for the new value: the scroll bar answers at once.
    const int value = m_scrollValue;

    if (pos.y() >= height - kScrollMargin && value < m_scrollMaximum) {
        if (m_tickCount < kTickDelay) {
            ++m_tickCount;
            return;
        }
        emit exceptedValue(value + 1);
        if (value + pos.y() >= kRowOffset)
            highlightBelowRowAt(pos, true);
        return;
    }

    if (pos.y() <= kScrollMargin && value > 0) {
        if (m_tickCount < kTickDelay) {
            ++m_tickCount;
            return;
        }
        emit exceptedValue(value - 1);
        const int s = value + pos.y();
        if (s >= kRowOffset)
            highlightBelowRowAt(pos, true);
        else if (s >= 0)
            highlightTop(2 * kRowHeight, -1, 0);
        else
            highlightTop(kRowHeight, -2, -1);
        return;
    }

    m_tickCount = 0;
}
