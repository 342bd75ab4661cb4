#include "common/ScrollHold.h"

#include <QScrollBar>

#include <utility>

namespace {

// Scroll bars live on the GUI thread: one move at a time, nested when a
// move's signals lead to another bar's.
const QScrollBar *s_keeping = nullptr;

} // namespace

void ScrollHold::keepAt(QScrollBar *bar, int value)
{
    const QScrollBar *outer = std::exchange(s_keeping, bar);
    bar->setValue(value);
    s_keeping = outer;
}

bool ScrollHold::isKeeping(const QScrollBar *bar)
{
    return bar && bar == s_keeping;
}
