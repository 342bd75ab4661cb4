#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// Turns the mouse wheel over the middle of a widget, as a user does: notches
// below 0 turn it toward the user (down a list), above 0 away (up). Returns
// whether a widget took the turn.
inline bool turnWheel(QWidget *widget, int notches)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    return wheel.isAccepted();
}
