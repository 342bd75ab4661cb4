/*
 * Pairs each override cursor it pushes with one restore; m_pushed turns a repeated push or pop
 * into a no-op.
 */
#include "common/DisabledCursor.h"

#include <QGuiApplication>
#include <QWidget>

DisabledCursor::~DisabledCursor()
{
    pop();
}

void DisabledCursor::entered(const QWidget *control)
{
    if (!control->isEnabled())
        push();
}

void DisabledCursor::left()
{
    pop();
}

void DisabledCursor::enabledChanged(const QWidget *control)
{
    // Away from the mouse nothing is pushed, as no leave would follow to take it back.
    if (control->isEnabled())
        pop();
    else if (control->underMouse())
        push();
}

void DisabledCursor::push()
{
    if (m_pushed)
        return;
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    m_pushed = true;
}

void DisabledCursor::pop()
{
    if (!m_pushed)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_pushed = false;
}
