/*
 * Runs a drag from press to drop for both lists. The press stores a position, a long enough move
 * packs the pressed row into a QDrag, and the receiving list feeds the pointer to m_band, which
 * supplies the insertion row. beginDrag and endDrag start and stop the timer whose ticks reach
 * doAutoScroll. Since source and target may be different lists, the target learns about the row
 * from the payload and the event's source.
 */
#include "case/CaseDragList.h"

#include "common/DragImage.h"
#include "common/DragItemDelegate.h"
#include "common/DragTableView.h"
#include "common/MyTimer.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

// m_band is built with m_state, so m_state must stay declared before it in the class.
CaseDragList::CaseDragList(int kind, QWidget *parent)
    : QListWidget(parent), m_kind(kind), m_band(this, m_state), m_timer(new MyTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setItemDelegate(new DragItemDelegate(kind, this));

    // The clock only posts ticks to this list, so it lives in the GUI thread
    // with the widgets it touches.
    connect(this, &CaseDragList::beginDrag, m_timer, &MyTimer::beginTimer);
    connect(this, &CaseDragList::endDrag, m_timer, &MyTimer::stopTimer);
    connect(this, &CaseDragList::Interval, m_timer, &MyTimer::getInterval);
    connect(m_timer, &QTimer::timeout, this, &CaseDragList::doAutoScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CaseDragList::getScrollBarValue);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CaseDragList::getscrollBarRange);
}

CaseDragList::~CaseDragList() = default;

void CaseDragList::getScrollBarValue(int value)
{
    m_band.setScrollValue(value);
}

void CaseDragList::getscrollBarRange(int min, int max)
{
    Q_UNUSED(min)
    m_band.setScrollMaximum(max);
}

// dropRow is a gap counted before the move. With rows A B C D, moving row 1 to gap 3 gives A C B
// D, so B ends at row 2. Values past the end are cut to count().
void CaseDragList::moveDraggedRow(int dropRow)
{
    const int from = m_state.dragRow;
    if (from < 0 || from >= count() || dropRow < 0)
        return;
    // A model move keeps the row's item widget with it.
    model()->moveRow(QModelIndex(), from, QModelIndex(), qMin(dropRow, count()));
}

void CaseDragList::markDragStart(int row)
{
    setCurrentRow(row);
    m_state.dragRow = row;
    m_state.selectedRow = currentRow();
}

void CaseDragList::mousePressEvent(QMouseEvent *event)
{
    // The list's own press handling would select and start Qt's built-in drag.
    if (event->buttons() & Qt::LeftButton)
        m_pressPos = event->pos();
}

void CaseDragList::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: 3 across and 4 down count as 7. Shorter moves may
    // still become a click.
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Looks up the press position, as the pointer may already be over another row.
    QListWidgetItem *pressed = itemAt(m_pressPos);
    if (!pressed)
        return;
    markDragStart(row(pressed));
    emit signalItemClicked(pressed);

    QString name;
    auto *mimeData = new QMimeData;
    // payloadOf also fills in name, so it must run before the picture is rendered.
    mimeData->setData(QLatin1String(DragTableView::kMimeType), payloadOf(pressed, &name));
    const QPixmap pixmap = DragImage::renderPixmap(this, name);
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    // Blocks until the drag ends, with events still being handled, so a drop may change this
    // list's rows before it returns. The pressed item must not be used afterwards.
    drag->exec(Qt::MoveAction);
}

void CaseDragList::mouseReleaseEvent(QMouseEvent *event)
{
    // A release far from the press is no click and leaves the current row alone.
    if ((event->pos() - m_pressPos).manhattanLength() > DragInsertBand::kClickDistance)
        return;
    // Null over empty space. The current row is then cleared and the signal carries null, so
    // receivers must check for it.
    QListWidgetItem *released = itemAt(event->pos());
    setCurrentItem(released);
    emit signalItemClicked(released);
}

void CaseDragList::dragEnterEvent(QDragEnterEvent *event)
{
    // The source is null for drags from another application, which the lists' type check turns
    // down.
    if (!acceptsSource(event->source())) {
        event->ignore();
        return;
    }
    m_state.isDragging = true;
    emit beginDrag();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CaseDragList::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptsSource(event->source())) {
        event->ignore();
        return;
    }
    // A negative interval means there is nothing to pass on to the timer.
    const int interval = m_band.moveInterval(event->pos().y());
    if (interval >= 0)
        emit Interval(interval);
    m_band.dragMovedTo(event->pos());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CaseDragList::dragLeaveEvent(QDragLeaveEvent *event)
{
    emit endDrag();
    m_band.dragLeft();
    event->accept();
}

void CaseDragList::dropEvent(QDropEvent *event)
{
    if (!acceptsSource(event->source())) {
        event->ignore();
        return;
    }
    emit endDrag();
    // Read before the band is told that the drag is over, and handed to applyDrop as a plain
    // value.
    const int dropRow = m_band.insertRow();
    m_band.dropped();
    applyDrop(event->mimeData()->data(QLatin1String(DragTableView::kMimeType)),
              qobject_cast<CaseDragList *>(event->source()), dropRow);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CaseDragList::doAutoScroll()
{
    // A timer tick brings no position, so the cursor is read and mapped to the viewport, the
    // coordinates that drag events use too.
    m_band.tick(viewport()->mapFromGlobal(QCursor::pos()), [this](int value) { emit exceptedValue(value); });
}
