#pragma once

#include <QStringList>

class QImage;
class QWidget;

// What a user would see as unfinished in one window of the running program,
// each fault a line naming the shot and the widget's path of object names:
// - a visible button that shows neither text nor picture;
// - a child laid past its parent's visible area;
// - a label whose text is cut (without the ellipsis that marks a shortened
//   text) and a menu narrower than its entries;
// - a scroll bar with nothing to scroll;
// - a black pixel in the outer margin of a frameless window, where a see-
//   through window shows black unless a compositor blends it.
namespace LookFaults {

QStringList of(const QString &shot, QWidget *window);

// How the window reaches the screen: a see-through window without a
// compositor shows black wherever it is not painted.
QImage asShown(QWidget *window);

// Saves the window as the look test saw it, as NN-shot.png in the folder
// TORVALE_LOOK_SHOTS names (nothing without it), to look at what a fault
// names.
void keepShot(const QString &shot, QWidget *window);

} // namespace LookFaults
