/*
 * Dismisses a dialog on an activation change, but leaves it open when no window of the application
 * is active.
 */
#include "schedule/PopUpClosing.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

void closeWhenDeactivated(QDialog *popUp, const QEvent *event)
{
    if (event->type() != QEvent::ActivationChange)
        return;
    QWidget *active = QApplication::activeWindow();
    if (active && active != popUp && popUp->isVisible())
        popUp->close();
}
