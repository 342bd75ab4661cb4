/*
 * Decides whether a start concerns an X display at all, names that display, and opens a connection
 * the server has shown to be alive. The free connect() does the retrying and hands ownership to
 * its caller; Held wraps it and disconnects on release or destruction.
 */
#include "platform/XDisplay.h"

#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace XDisplay {

bool used(int argc, char **argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = argv[i + 1];
    }
    // Options follow the name: "xcb:option=value".
    const QByteArray chosen = platform.split(':').first();
    return chosen.isEmpty() || chosen == "xcb";
}

QByteArray name()
{
    return qgetenv("DISPLAY");
}

void sayUnreachable(const char *program)
{
    const QByteArray display = name();
    if (display.isEmpty())
        std::fprintf(stderr, "%s: no X display to open (DISPLAY is not set)\n", program);
    else
        std::fprintf(stderr, "%s: cannot open the X display %s\n", program, display.constData());
}

xcb_connection_t *connect(int patienceMs, int *screen)
{
    QElapsedTimer waited;
    waited.start();
    int pauseMs = 20;
    for (;;) {
        // xcb_connect returns an object even when it fails, so a failed one is disconnected below
        // before the next try.
        xcb_connection_t *connection = xcb_connect(nullptr, screen);
        // Answered once: a server that was resetting as the connection came
        // would have dropped it by then.
        if (!xcb_connection_has_error(connection))
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        if (!xcb_connection_has_error(connection))
            return connection;
        xcb_disconnect(connection);
        // Gives up before a pause that would overrun the patience. With 100 ms and instant
        // failures, tries come at 0, 20 and 60 ms; the next pause of 80 would end at 140.
        if (name().isEmpty() || waited.elapsed() + pauseMs > patienceMs)
            return nullptr;
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        pauseMs = std::min(pauseMs * 2, 500);
    }
}

Held::~Held()
{
    release();
}

bool Held::connect(int patienceMs)
{
    // A second call drops the earlier connection first, which would otherwise leak.
    release();
    m_connection = XDisplay::connect(patienceMs);
    return m_connection != nullptr;
}

void Held::release()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

} // namespace XDisplay
