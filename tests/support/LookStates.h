#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// The look of a form in the states a user brings it to, beyond the one it is
// built in: each check names the form and the widget's path of object names.
namespace LookStates {

// Labels, radio buttons and check boxes in sight whose text is wider than
// their room and shown cut, without the ellipsis that marks a shortened
// text (rich text lays itself out and is left out).
QStringList cutTexts(const QString &name, QWidget *form);

// Widgets whose look changes once their style rules are applied again: a
// widget polished before an ancestor took the name its rules are scoped
// through keeps a look those rules do not give it, until something polishes
// it again. Grabs the shown window, polishes every widget of it again and
// grabs it once more; scroll areas and their content count like any widget.
// Carets, pictures that move and progress bars are left out.
QStringList changedByPolish(const QString &name, QWidget *window);

// Each list in sight with rows, with a row chosen: a chosen row in Qt's own
// highlight colour rather than the program's.
QStringList plainSelections(const QString &name, QWidget *form);

// Each check box in sight that can be partly checked, in its three states:
// partly checked drawn like unchecked or like checked.
QStringList unclearPartialChecks(const QString &name, QWidget *form);

// Each disabled control in sight, disabled by itself or with a panel of its
// form, drawn exactly as it draws enabled: its disabled look is missing.
QStringList disabledLikeEnabled(const QString &name, QWidget *form);

// Each menu the form holds, opened with its first item under the pointer:
// an item in Qt's own highlight, or a menu drawn as one no rule names.
QStringList plainMenus(const QString &name, QWidget *form);

// Each menu the form makes or shows when a user asks for one, judged as
// plainMenus judges: every widget in sight is asked for its menu as a right
// click asks (a list on its first row, chosen first, with the pointer
// brought over the row so that a row shown as a widget of its own is asked
// too), and the widgets named in rightClicked ("Owner/objectName", which
// open their menu on the right button's release rather than on the menu's
// own event) are clicked with the right button. Each menu is closed again
// without choosing an item; opened, if given, counts the menus that
// showed.
QStringList contextMenus(const QString &name, QWidget *form, const QStringList &rightClicked,
                         int *opened = nullptr);

// Clicks each radio button and check box in sight, and the named buttons
// that show a panel of the form, one after the other, and calls judge
// after each click that showed more of the form; a window a click opens (a
// question, a file dialog, a menu) is closed again at once. Returns the
// classes of the windows closed that way, for the walk's log.
QStringList clickThrough(QWidget *form, const QStringList &panelButtons, const std::function<void()> &judge);

} // namespace LookStates
