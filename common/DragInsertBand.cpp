/*
 * Works out where a dragged row would land and scrolls the list near its edges. Drag moves and
 * clock ticks mark the spot through the same highlight helpers, which set the shared DragListState
 * for the row delegate and the insertion row for the list. The scroll value and maximum have to be
 * fed in, since tick() decides by them.
 */
#include "common/DragInsertBand.h"

#include "common/DragListState.h"

#include <QListWidget>

DragInsertBand::DragInsertBand(QListWidget *list, DragListState &state) : m_list(list), m_state(state) {}

int DragInsertBand::moveInterval(int y) const
{
    if (m_tickCount < kTickDelay)
        return -1;
    const int height = m_list->viewport()->height();
    // In a viewport 400 high, y = 380 gives (400 - 380 + 5) / 3 = 8.
    if (y >= height - kScrollMargin)
        return (height - y + 5) / 3;
    if (y <= kScrollMargin)
        return (y + 5) / 3;
    return -1;
}

QRect DragInsertBand::bandAt(int y) const
{
    const int width = m_list->viewport()->width();
    if (y < kRowOffset)
        return QRect(0, 0, width, kRowHeight);
    // y = 70 gives (70 - 19) / 40 = 1, so the band starts at 40 and is 80 high, enough for two
    // rows.
    return QRect(0, ((y - kRowOffset) / kRowHeight) * kRowHeight, width, 2 * kRowHeight);
}

void DragInsertBand::highlightBelowRowAt(const QPoint &pos, bool repaintOnlyOnChange)
{
    m_previousBand = m_band;
    m_band = bandAt(pos.y());
    m_state.highlightedRow = m_list->row(m_list->itemAt(pos.x(), pos.y() - kRowOffset));
    const bool changed = m_previousBand != m_band;
    if (changed)
        m_list->viewport()->update(m_previousBand);
    if (changed || !repaintOnlyOnChange)
        m_list->viewport()->update(m_band);
    m_insertRow = m_state.highlightedRow + 1;
}

void DragInsertBand::highlightTop(int bandHeight, int row, int insert)
{
    m_state.highlightedRow = row;
    m_list->viewport()->update(QRect(0, 0, m_list->viewport()->width(), bandHeight));
    m_insertRow = insert;
}

void DragInsertBand::dragMovedTo(const QPoint &pos)
{
    if (pos.y() < kRowOffset) {
        m_previousBand = m_band;
        m_band = bandAt(pos.y());
        highlightTop(2 * kRowHeight, -1, 0);
    } else {
        highlightBelowRowAt(pos, false);
    }
}

void DragInsertBand::dragLeft()
{
    // update() only schedules painting, so the repaint already sees the fields set further down.
    m_state.highlightedRow = -2;
    const QRect dragBand(0, m_state.dragRow * kRowHeight, m_list->viewport()->width(), kRowHeight);
    if (!m_band.contains(dragBand))
        m_list->viewport()->update(m_band);
    m_state.isDragging = false;
    m_insertRow = -1;
}

void DragInsertBand::dropped()
{
    m_state.isDragging = false;
    // The insertion row is kept, because DragTableView::dropEvent() reads it after this call.
    m_state.highlightedRow = -2;
    m_list->viewport()->update(m_band);
}

void DragInsertBand::tick(const QPoint &pos, const std::function<void(int)> &askScroll)
{
    const int height = m_list->viewport()->height();
    // Read before asking for the new value: the scroll bar answers at once.
    const int value = m_scrollValue;

    if (pos.y() >= height - kScrollMargin && value < m_scrollMaximum) {
        // The first 20 ticks in the zone only count. The count then stays at 20, which also lets
        // moveInterval() give out intervals.
        if (m_tickCount < kTickDelay) {
            ++m_tickCount;
            return;
        }
        askScroll(value + 1);
        if (value + pos.y() >= kRowOffset)
            highlightBelowRowAt(pos, true);
        return;
    }

    if (pos.y() <= kScrollMargin && value > 0) {
        if (m_tickCount < kTickDelay) {
            ++m_tickCount;
            return;
        }
        askScroll(value - 1);
        // Cursor height in the scrolled content before this step: value 3 and y = 10 give 13, less
        // than 19, so the entry would go to row 0. A negative sum clears the marker.
        const int s = value + pos.y();
        if (s >= kRowOffset)
            highlightBelowRowAt(pos, true);
        else if (s >= 0)
            highlightTop(2 * kRowHeight, -1, 0);
        else
            highlightTop(kRowHeight, -2, -1);
        return;
    }

    // Away from the edges, or with nothing left to scroll, the wait starts over.
    m_tickCount = 0;
}
