#pragma once

#include <QRect>

class QWidget;

// Dialogs opened over a dialog frame sit inside the frame's client area. A
// dialog the program does not place itself (Qt centres it on its parent's
// window, title bar and margins included) is centred on the client area of
// the window it was opened from and kept inside it, so its margin or close
// mark never covers that window's title and close button.
namespace DialogPlacement {

// Declares area, a widget of window, as the window's client area: what lies
// below its title bar.
void setClientArea(QWidget *window, QWidget *area);

// Centres dialog on the client area of the window it was opened from, kept
// inside that area (a larger dialog starts at its top left, below the title
// bar) and on the screen; false, and the dialog left where it is, when that
// window declared none. For dialogs that place themselves as they show.
bool centreOnClientArea(QWidget *dialog);

// The window's client area in global coordinates; a null rectangle when the
// window declared none (or its area is hidden).
QRect clientArea(const QWidget *window);

} // namespace DialogPlacement
