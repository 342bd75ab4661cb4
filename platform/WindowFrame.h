#pragma once

#include <QList>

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
// The question's connection stays open until closeCompositorQuestion().
void askCompositorAside();
// Called once the application object exists (Qt has connected to the X
// server then, or never will): closes the question's connection, at once or
// when its answer comes. Kept until then, it is never the display's last
// connection before Qt's own, whose closing would reset an X server without
// other clients (Xvfb, a bare xinit session, a kiosk) just as Qt connects.
void closeCompositorQuestion();
// Whether a compositing manager owns the X screen, as the X server answered
// the question; waits for the answer.
bool compositorOwnsScreen();
// Whether the question could connect to the X server at all: not with no
// display or one that stayed out of reach for XDisplay::PatienceMs. Waits
// for the answer.
bool displayReachable();
// Keeps the system shadow around a frameless top-level window.
void keepSystemShadow(QWidget *window);
// Frameless windows with rounded corners or a painted shadow are see-through
// only where a compositor blends them; without one the see-through parts
// would show black, so they stay plain.
void useTranslucency(QWidget *window);
// The same for a window whose visible shape is one drawn frame (a card with
// rounded corners, or the window itself where it paints its own edge) in a
// margin meant to be see-through, with the widgets that float in that margin
// beside it (a close mark). Without a compositor the plain margin would show
// as a band or box of the window's colour, so the window is cut to the
// frame's rounded rectangle and to what the floating widgets draw, and stays
// so as they move and resize.
void useTranslucency(QWidget *window, QWidget *frame, int radius, const QList<QWidget *> &floating = {});
// For such a frame whose only outline is a shadow drawn in the see-through
// margin (its own, or the one a compositor gives every window): without a
// compositor the cut takes the shadow away and the frame would melt into a
// page of its own colour, so a one-pixel line of a shadow's grey is drawn
// along its rounded edge instead, over whatever it holds. With a compositor
// nothing is added.
void outlineWithoutCompositor(QWidget *frame, int radius);
// Whether the window is see-through where a compositor blends it, whether
// or not one runs.
bool seeThroughWhereComposited(const QWidget *window);

} // namespace WindowFrame
