#pragma once

#include <QRect>

#include <functional>

class QListWidget;
class QPoint;
struct DragListState;

// The insertion band and edge clock that every drag-to-reorder list shares.
// Insertion positions assume rows 40 px high: the marker sits between the row
// 19 px above the cursor and the next one. Near the top or bottom edge the
// clock counts ticks; once the cursor has rested there long enough each tick
// asks for the scroll value one pixel further and keeps the insertion point
// current.
class DragInsertBand final
{
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kRowOffset = 19;
    static constexpr int kScrollMargin = 25;
    static constexpr int kTickDelay = 20;
    static constexpr int kClickDistance = 5;

    DragInsertBand(QListWidget *list, DragListState &state);

    int insertRow() const { return m_insertRow; }
    int tickCount() const { return m_tickCount; }
    void setScrollValue(int value) { m_scrollValue = value; }
    void setScrollMaximum(int maximum) { m_scrollMaximum = maximum; }

    // The clock interval a drag move at y asks for, or -1 to keep it: the
    // nearer the edge, the faster (1 ms at the edge, about 10 ms inside the zone).
    int moveInterval(int y) const;
    // A drag moved to pos: marks the insertion point.
    void dragMovedTo(const QPoint &pos);
    // The drag left the list.
    void dragLeft();
    // The drop ended the drag: the marker goes.
    void dropped();
    // One clock tick with the cursor at pos; askScroll receives the scroll
    // value to ask for before the insertion point follows it.
    void tick(const QPoint &pos, const std::function<void(int)> &askScroll);

private:
    QRect bandAt(int y) const;
    void highlightBelowRowAt(const QPoint &pos, bool repaintOnlyOnChange);
    void highlightTop(int bandHeight, int row, int insert);

    QListWidget *m_list;
    DragListState &m_state;
    QRect m_previousBand;
    QRect m_band;
    int m_insertRow = -1;
    int m_scrollValue = 0;
    int m_scrollMaximum = 0;
    int m_tickCount = 0;
};
