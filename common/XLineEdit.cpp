/*
 * Tells a DisabledCursor about the mouse entering and leaving and about enabled changes, each time
 * before the base class handles the event.
 */
#include "common/XLineEdit.h"

#include <QEvent>

XLineEdit::XLineEdit(QWidget *parent) : QLineEdit(parent) {}

void XLineEdit::enterEvent(QEvent *event)
{
    m_disabledCursor.entered(this);
    QLineEdit::enterEvent(event);
}

void XLineEdit::leaveEvent(QEvent *event)
{
    m_disabledCursor.left();
    QLineEdit::leaveEvent(event);
}

void XLineEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        m_disabledCursor.enabledChanged(this);
    QLineEdit::changeEvent(event);
}
