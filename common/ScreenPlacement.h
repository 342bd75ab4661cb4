#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner that moves rect as little as needed to lie inside area;
// a rect larger than area keeps its top-left corner inside.
QPoint keptInside(const QRect &rect, const QRect &area);

// The available area of the screen that holds anchor (global coordinates),
// or of the primary screen when none does.
QRect availableAreaAt(const QPoint &anchor);

// The top-left corner for a window of size centred on centre (global
// coordinates), kept on the screen's available area: a dialog's title bar
// and close button are never off screen, even when the main window has not
// yet reported where it is.
QPoint centredOnScreen(const QSize &size, const QPoint &centre);

// The top-left corner that keeps frame (global coordinates) on the available
// area of the screen that holds anchor.
QPoint keptOnScreen(const QRect &frame, const QPoint &anchor);

// The size a window not yet shown takes when it is shown: polished, laid
// out, and given its size hint unless it was resized.
QSize sizeWhenShown(QWidget *window);

// The top-left corner of a pop-up of size that belongs to field (both in
// global coordinates): under the field, or above it where the area has no
// room below, moved sideways only as far as the area needs. It never covers
// the field unless the area has room on neither side.
QPoint besideField(const QRect &field, const QSize &size, const QRect &area);

// Shows a pop-up window with its top-left corner at topLeft (global
// coordinates, usually the cursor), moved as little as needed to lie wholly
// on that screen with the size it takes when shown: opened near an edge, it
// opens towards the middle.
void showOnScreen(QWidget *window, const QPoint &topLeft);

// The same on the screen that holds anchor (the pointer, where topLeft is
// worked out from it and may lie off every screen).
void showOnScreen(QWidget *window, const QPoint &topLeft, const QPoint &anchor);
