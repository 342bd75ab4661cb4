#pragma once

#include <QPair>
#include <QRect>
#include <QStringList>

class QAbstractItemView;
class QImage;
class QLabel;
class QWidget;

// What a user would see as unfinished in one window of the running program,
// each fault a line naming the shot and the widget's path of object names:
// - a visible button that shows neither text nor picture;
// - a child laid past its parent's visible area;
// - a label whose text is cut (without the ellipsis that marks a shortened
//   text) and a menu narrower than its entries;
// - a scroll bar with nothing to scroll;
// - a black pixel in the outer margin of a frameless window, where a see-
//   through window shows black unless a compositor blends it;
// - without a compositor, the margin of a window meant to be see-through
//   showing as a band or box of another colour around its drawn frame;
// - without a compositor, a window opened over the program's pages whose
//   edge melts into a white page (the compositor's shadow drew it);
// - a dialog over the title bar of the window it was opened from (a dialog
//   frame, whose place is the main window's centre, away from that centre);
// - a dialog partly outside the screen's available area.
namespace LookFaults {

QStringList of(const QString &shot, QWidget *window);

// Controls and texts (LookFaultsControls.cpp): a combo box without an arrow,
// a combo box's list over its box or in rows too low or unevenly indented, a
// control in Qt's own plain look among controls the style sheets draw, and
// a text cut although there is room for it.
QStringList controlsOf(const QString &shot, QWidget *window);

// The least and the most a list's rows in sight indent what they show (an
// icon, or else the text) in the given column, in pixels from the row's left
// edge.
QPair<int, int> rowInsets(QAbstractItemView *view, int column);

// How a fault names a widget: the object names from its window down (the
// class where a widget has none), joined by "/".
QString objectPath(const QWidget *widget);

// The part of widget that its ancestors leave visible, in window
// coordinates.
QRect visiblePart(const QWidget *widget);

// The width a label's line of text has: from where its text starts to its
// own edge (a label draws past its padding).
int textRoom(const QLabel *label);

// Whether anything is drawn inside a picture of a control: pixels away from
// its edge (where a border would be) that differ clearly from its most
// common colour. A missing picture, or a white one on white, leaves none.
bool showsNothing(const QImage &picture, int inset);

// How the window reaches the screen: a see-through window without a
// compositor shows black wherever it is not painted.
QImage asShown(QWidget *window);

// Saves the window as the look test saw it, as NN-shot.png in the folder
// TORVALE_LOOK_SHOTS names (nothing without it), to look at what a fault
// names.
void keepShot(const QString &shot, QWidget *window);

} // namespace LookFaults
