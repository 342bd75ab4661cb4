#include "common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

QPoint keptInside(const QRect &rect, const QRect &area)
{
    const int x = qMax(area.left(), qMin(rect.x(), area.right() + 1 - rect.width()));
    const int y = qMax(area.top(), qMin(rect.y(), area.bottom() + 1 - rect.height()));
    return QPoint(x, y);
}

QRect availableAreaAt(const QPoint &anchor)
{
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint keptOnScreen(const QRect &frame, const QPoint &anchor)
{
    const QRect area = availableAreaAt(anchor);
    return area.isValid() ? keptInside(frame, area) : frame.topLeft();
}

QPoint centredOnScreen(const QSize &size, const QPoint &centre)
{
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(centre);
    return keptOnScreen(frame, centre);
}

QSize sizeWhenShown(QWidget *window)
{
    // Showing polishes the window (its style rules may set sizes), lays it
    // out and, unless it was ever resized, gives it its size hint: placed
    // before that, a window would be kept on screen at a size it then leaves.
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
        // As show() leaves it: the next showing adjusts the size again.
        window->setAttribute(Qt::WA_Resized, false);
    }
    return window->size();
}

QPoint besideField(const QRect &field, const QSize &size, const QRect &area)
{
    QRect below(field.bottomLeft() + QPoint(0, 1), size);
    const bool roomBelow = below.bottom() <= area.bottom();
    const bool roomAbove = field.top() - size.height() >= area.top();
    if (!roomBelow && (roomAbove || field.top() - area.top() > area.bottom() - field.bottom()))
        below.moveBottom(field.top() - 1);
    return keptInside(below, area);
}

void showOnScreen(QWidget *window, const QPoint &topLeft, const QPoint &anchor)
{
    window->move(keptOnScreen(QRect(topLeft, sizeWhenShown(window)), anchor));
    window->show();
}

void showOnScreen(QWidget *window, const QPoint &topLeft)
{
    showOnScreen(window, topLeft, topLeft);
}
