#pragma once

// What a drag-to-reorder list knows about the drag over it, as its row
// delegate reads it to draw the insertion marker.
struct DragListState
{
    bool isDragging = false; // a drag of this list's kind is over the list
    int highlightedRow = -1; // row just above the insertion point; -1 above the first row or where no
                             // row lies at the cursor, -2 when no drag is over the list
    int dragRow = -1;        // row where the list's last drag started
    int selectedRow = -1;    // current row when that drag started
};

// Implemented by every list that DragItemDelegate paints. The kind tells the
// delegate which list it is looking at: 0 the stage list, 1 a stage-link list,
// 2 a DragTableView.
class DragListStateSource
{
public:
    virtual const DragListState &dragListState() const = 0;
    virtual int dragListKind() const = 0;

protected:
    ~DragListStateSource() = default;
};
