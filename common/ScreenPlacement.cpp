#include "common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

QPoint keptInside(const QRect &rect, const QRect &area)
{
    const int x = qMax(area.left(), qMin(rect.x(), area.right() + 1 - rect.width()));
    const int y = qMax(area.top(), qMin(rect.y(), area.bottom() + 1 - rect.height()));
    return QPoint(x, y);
}

QPoint centredOnScreen(const QSize &size, const QPoint &centre)
{
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(centre);
    QScreen *screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? keptInside(frame, screen->availableGeometry()) : frame.topLeft();
}
