#include "platform/WindowFrame.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <future>

namespace WindowFrame {

namespace {

// A compositing manager owns the selection "_NET_WM_CM_S<screen>".
bool askXServer()
{
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_WINDOW_NONE;
            free(owner);
        }
        free(atom);
    }
    xcb_disconnect(connection);
    return owned;
}

// The question goes over a connection of its own (a connect, the server's
// set-up reply and two round trips), so it is asked off the GUI thread.
const std::shared_future<bool> &compositorOwned()
{
    static const std::shared_future<bool> owned = std::async(std::launch::async, askXServer).share();
    return owned;
}

} // namespace

void askCompositorAside()
{
    compositorOwned();
}

bool compositionEnabled()
{
    static const bool enabled =
        QGuiApplication::platformName() == QLatin1String("xcb") && compositorOwned().get();
    return enabled;
}

void keepSystemShadow(QWidget *) {}

void useTranslucency(QWidget *window)
{
    window->setAttribute(Qt::WA_TranslucentBackground, compositionEnabled());
}

} // namespace WindowFrame
