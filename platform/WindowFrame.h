#pragma once

class QWidget;

// Window-manager services that Windows offers through its desktop window
// manager. On Linux the compositor draws the shadow of a frameless window
// by itself.
namespace WindowFrame {

// True when a compositing manager runs on the X screen, so that see-through
// window corners and painted shadows blend with what lies below. Asked once.
bool compositionEnabled();
// Starts asking the X server on a thread of its own, before the application
// object exists: the answer is then ready when the first window is built.
void askCompositorAside();
// Keeps the system shadow around a frameless top-level window.
void keepSystemShadow(QWidget *window);
// Frameless windows with rounded corners or a painted shadow are
// see-through only where a compositor blends them; without one the see-
// through parts would show black, so they stay plain.
void useTranslucency(QWidget *window);

} // namespace WindowFrame
