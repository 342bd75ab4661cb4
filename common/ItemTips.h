#pragma once

#include <functional>

class QAbstractItemView;
class QHelpEvent;
class QRect;
class QStringList;

// Tips inside item views that stay while the mouse rests. Once the mouse has
// rested a moment, Qt asks for a tip with a tool-tip event, which an item
// view hands to its delegate; the delegate shows the row's tip, and as the
// program's rows have none, it hides whatever tip their hover showed.

// A widget standing in a row of the view (a card, a cell widget) shows tips
// of its own: a tool-tip event over it is kept from the delegate.
void keepRowWidgetTips(QAbstractItemView *view);

// For a delegate that paints buttons in its cells and shows their tips on
// hover: the tip of the button under a resting mouse, as the hover showed it.
// False when no button is there.
bool showPaintedButtonTip(const QHelpEvent *event, const QStringList &tips,
                          const std::function<QRect(int button)> &buttonRect);
