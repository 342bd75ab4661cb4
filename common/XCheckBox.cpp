/*
 * Tells a DisabledCursor about the mouse entering and leaving and about enabled changes, each time
 * before the base class handles the event.
 */
#include "common/XCheckBox.h"

#include <QEvent>

XCheckBox::XCheckBox(QWidget *parent) : QCheckBox(parent) {}

void XCheckBox::enterEvent(QEvent *event)
{
    m_disabledCursor.entered(this);
    QCheckBox::enterEvent(event);
}

void XCheckBox::leaveEvent(QEvent *event)
{
    m_disabledCursor.left();
    QCheckBox::leaveEvent(event);
}

void XCheckBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        m_disabledCursor.enabledChanged(this);
    QCheckBox::changeEvent(event);
}
