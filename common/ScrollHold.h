#pragma once

class QScrollBar;

// Moves of a scroll bar that keep what it shows in place rather than scroll
// it: a list whose rows take new heights puts the row on top back where it
// was. Such a move is the program's, never the user's, wherever it takes the
// bar (the end of a range that has not yet followed the rows among them):
// whatever follows a bar for the user's scrolling (a list's pager, which asks
// for more at the end) passes over it.
namespace ScrollHold {

// Takes the bar to value as such a move.
void keepAt(QScrollBar *bar, int value);
// Whether the bar is being taken somewhere by keepAt() now.
bool isKeeping(const QScrollBar *bar);

} // namespace ScrollHold
