#pragma once

class QWidget;

// Window-manager services that Windows offers through its desktop window
// manager. On Linux the compositor draws the shadow of a frameless window
// by itself, so these do nothing there.
namespace WindowFrame {

bool compositionEnabled();
// Keeps the system shadow around a frameless top-level window.
void keepSystemShadow(QWidget *window);

} // namespace WindowFrame
