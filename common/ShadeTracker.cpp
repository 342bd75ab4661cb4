/*
 * Watches the dialog's show and hide events; m_shaded remembers whether "on" was sent, so a
 * repeated show or release sends nothing.
 */
#include "common/ShadeTracker.h"

#include <QEvent>
#include <QWidget>

ShadeTracker::ShadeTracker(QWidget *dialog, std::function<void(bool)> notify)
    : QObject(dialog), m_notify(std::move(notify))
{
    dialog->installEventFilter(this);
}

void ShadeTracker::release()
{
    if (m_shaded) {
        // Cleared before the call, so a notification that leads back here cannot say "off" twice.
        m_shaded = false;
        m_notify(false);
    }
}

bool ShadeTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!m_shaded) {
            m_shaded = true;
            m_notify(true);
        }
        break;
    case QEvent::Hide:
        if (!event->spontaneous())
            release();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
