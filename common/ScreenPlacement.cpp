#include "common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint keptInside(const QRect &rect, const QRect &area)
{
    const int x = qMax(area.left(), qMin(rect.x(), area.right() + 1 - rect.width()));
    const int y = qMax(area.top(), qMin(rect.y(), area.bottom() + 1 - rect.height()));
    return QPoint(x, y);
}

QPoint keptOnScreen(const QRect &frame, const QPoint &anchor)
{
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? keptInside(frame, screen->availableGeometry()) : frame.topLeft();
}

QPoint centredOnScreen(const QSize &size, const QPoint &centre)
{
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(centre);
    return keptOnScreen(frame, centre);
}

void showOnScreen(QWidget *window, const QPoint &topLeft)
{
    window->move(keptOnScreen(QRect(topLeft, window->size()), topLeft));
    window->show();
}
