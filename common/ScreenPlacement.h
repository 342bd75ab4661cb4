#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner that moves rect as little as needed to lie inside area;
// a rect larger than area keeps its top-left corner inside.
QPoint keptInside(const QRect &rect, const QRect &area);

// The top-left corner for a window of size centred on centre (global
// coordinates), kept on the screen's available area: a dialog's title bar
// and close button are never off screen, even when the main window has not
// yet reported where it is.
QPoint centredOnScreen(const QSize &size, const QPoint &centre);

// The top-left corner that keeps frame (global coordinates) on the available
// area of the screen that holds anchor.
QPoint keptOnScreen(const QRect &frame, const QPoint &anchor);

// Shows a pop-up window with its top-left corner at topLeft (global
// coordinates, usually the cursor), moved as little as needed to lie wholly
// on that screen: opened near an edge, it opens towards the middle.
void showOnScreen(QWidget *window, const QPoint &topLeft);
