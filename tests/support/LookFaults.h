#pragma once

#include <QPair>
#include <QRect>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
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

// Whether Qt's own style, given the control's state and texts, draws it
// the way it shows: no rule of the style sheets reaches it. Push and tool
// buttons, drop-downs, fields, spin and time edits, check boxes (their
// indicator), scroll bars, tab bars and headers.
bool inPlainLook(QWidget *control);

// A drop-down's open list (the window showPopup opened): laid over its box,
// in rows too low or indented unevenly.
QStringList dropDownFaults(const QString &shot, QWidget *list);

// Every form on its own (LookFaultsForms.cpp). The controls a form (a window
// or a page in one) shows that the program styles: drop-downs, fields, spin
// and time edits, check boxes, push and tool buttons, in sight and not parts
// of another control, nor of a dialog the form holds.
QList<QWidget *> formControls(QWidget *form);

// Each of the form's controls that Qt's own style draws as it shows, in its
// own colours (a disabled control in its disabled ones). A push or tool
// button is held against a button of the program that no rule names.
QStringList plainControls(const QString &name, QWidget *form);

// The share of a control's pixels that differ clearly (by more than
// kLookTolerance over the three channels) from reference, a control of its
// class as the program styles it, given the control's size and text first.
// Fields, drop-downs and time edits; -1 for other kinds, and for a field or
// drop-down that draws no edge of its own (part of a box its form draws).
constexpr int kLookTolerance = 48;
double unlikeness(QWidget *control, QWidget *reference);

// Opens each of the form's drop-downs (giving an empty one two entries) and
// names one whose list lies over its box, has rows too low or uneven, is
// drawn as Qt's menu rows (grey, laid at the chosen entry) or highlights in
// Qt's own blue.
QStringList openedDropDowns(const QString &name, QWidget *form);

// The controls of a dialog built on its own (alone) that look otherwise in
// the same dialog opened from another form (opened): a style rule of that
// form reaches into the dialog. Matched by their path of object names from
// the dialog down, through the dialogs it holds; siblings of one path (a
// column of letter buttons) pair up in the order they were made.
QStringList changedByOpener(const QString &opener, QWidget *alone, QWidget *opened);

// How many pixels of two pictures of one size differ by more than
// tolerance over the three channels (all of them when the sizes differ),
// and what share of the pictures they are.
int differingPixels(const QImage &first, const QImage &second, int tolerance);
double differingShare(const QImage &first, const QImage &second, int tolerance);

// How many of the picture's pixels are in Qt's own highlight colour (the
// blue Qt's style draws a chosen row or menu item in).
int plainHighlightPixels(const QImage &picture);

// The least and the most a list's rows in sight indent what they show (an
// icon, or else the text) in the given column, in pixels from the row's left
// edge.
QPair<int, int> rowInsets(QAbstractItemView *view, int column);

// A label's text that does not fit its room: wider than what the label shows
// of its line, or, wrapped, taller than the label. Rich text is left out.
bool cutsItsText(const QLabel *label);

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
