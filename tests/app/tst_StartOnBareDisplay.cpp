#include "TestChildProcess.h"
#include "TestTimeouts.h"
#include "platform/WindowFrame.h"

#include <QTest>

#include <xcb/xcb.h>

// The compositor question asked at start goes over an X connection of its
// own. On an X server without other clients (started, as here and as the
// tests' Xvfb is, without -noreset) the server resets when its last client
// leaves and drops a connection that arrives meanwhile, so the question's
// connection must stay until the program's own has been made.
class tst_StartOnBareDisplay : public QObject
{
    Q_OBJECT

private slots:
    void questionHoldsTheDisplayUntilClosed();
};

namespace {

// The server hands each new client the lowest free slot; the slot shows in
// the base of the resource ids it gives the client.
int clientSlot(xcb_connection_t *connection)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    return int(setup->resource_id_base / (setup->resource_id_mask + 1));
}

// A connection whose requests so far the server has handled: it has read
// everything that reached it before, a closed connection's end among them.
xcb_connection_t *connectAndSync(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (!xcb_connection_has_error(connection))
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return connection;
}

} // namespace

void tst_StartOnBareDisplay::questionHoldsTheDisplayUntilClosed()
{
    // A server of its own: nothing else connects to it.
    TestChildProcess server;
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("640x480x24")});
    QVERIFY2(server.waitForStarted(), "Xvfb did not start (scripts/setup installs it)");
    QTRY_VERIFY(server.canReadLine());
    const QByteArray display = ':' + server.readLine().trimmed();
    qputenv("DISPLAY", display);

    // No compositor runs on a bare server; asking waits for the answer.
    WindowFrame::askCompositorAside();
    QVERIFY(!WindowFrame::compositorOwnsScreen());

    // Answered, and no application object yet: the question's connection is
    // the first client, so the two that come now are the second and third.
    // Had it been closed, the server would have reset and handed out the
    // first slot again (or dropped the connection that came during the
    // reset).
    xcb_connection_t *first = connectAndSync(display);
    QVERIFY2(!xcb_connection_has_error(first), "the display reset under a new connection");
    xcb_connection_t *second = connectAndSync(display);
    QVERIFY(!xcb_connection_has_error(second));
    QCOMPARE(clientSlot(first), 2);
    QCOMPARE(clientSlot(second), 3);
    xcb_disconnect(second);

    // Closed once the application object exists: its slot is free again.
    WindowFrame::closeCompositorQuestion();
    const auto freeSlot = [&display] {
        xcb_connection_t *probe = connectAndSync(display);
        const int slot = xcb_connection_has_error(probe) ? -1 : clientSlot(probe);
        xcb_disconnect(probe);
        return slot;
    };
    QTRY_COMPARE(freeSlot(), 1);
    xcb_disconnect(first);

    server.terminate();
    QVERIFY(server.waitForFinished());
}

QTEST_GUILESS_MAIN(tst_StartOnBareDisplay)

#include "tst_StartOnBareDisplay.moc"
