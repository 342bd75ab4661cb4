#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>
#include <QWidget>

#include <algorithm>

// The tool-tip event Qt sends once the mouse has rested a moment, and what
// became of the tip then.
namespace RestingMouse {

// Sent as Qt sends it: to the widget under the mouse, handed up through its
// parents until one takes it.
inline void rest(QWidget *widget, const QPoint &at)
{
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
}

// A tool tip on screen that is not on its way out. Told to hide, Qt keeps a
// tip a few hundred milliseconds on a timer, far shorter than the seconds a
// shown tip stays.
inline bool tipStays()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->inherits("QTipLabel") || !widget->isVisible())
            continue;
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(widget);
        return std::none_of(
            timers.cbegin(), timers.cend(),
            [](const QAbstractEventDispatcher::TimerInfo &timer) { return timer.interval < 1000; });
    }
    return false;
}

} // namespace RestingMouse
