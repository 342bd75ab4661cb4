#pragma once

#include <QtGlobal>

class QWidget;

// Shows the forbidden cursor while the mouse is over a disabled control. It
// remembers whether it pushed an override cursor, so the application's
// override-cursor stack stays balanced however the control's enabled state
// changes while the mouse is over it, and when the control dies hovered.
class DisabledCursor final
{
public:
    DisabledCursor() = default;
    ~DisabledCursor();
    Q_DISABLE_COPY(DisabledCursor)

    void entered(const QWidget *control);
    void left();
    // Call on QEvent::EnabledChange.
    void enabledChanged(const QWidget *control);

private:
    void push();
    void pop();

    bool m_pushed = false;
};
