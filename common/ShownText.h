#pragma once

#include <QString>

// The start of text, short enough to lay out at once. Names and titles come
// from the service and may be of any length; measuring, eliding or drawing
// one whole can stall the window for seconds. Never ends in half of a
// surrogate pair.
QString shownText(const QString &text);
