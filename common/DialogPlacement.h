#pragma once

#include <QRect>

class QWidget;

// Dialogs opened over a dialog frame sit inside the frame's client area. A
// dialog the program does not place itself (Qt centres it on its parent's
// window, title bar and margins included) is centred on the client area of
// the window it was opened from and kept inside it and on the screen, so its
// margin or close mark never covers that window's title and close button.
// The dialog frames place themselves on the main window as they show.
namespace DialogPlacement {

// Declares area, a widget of window, as the window's client area: what lies
// below its title bar.
void setClientArea(QWidget *window, QWidget *area);

// The window's client area in global coordinates; a null rectangle when the
// window declared none (or its area is hidden).
QRect clientArea(const QWidget *window);

} // namespace DialogPlacement
