#include "TestTimeouts.h"

#include "TestChildProcess.h"
#include "TestTimeouts.h"
#include "platform/WindowFrame.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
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
    void programHoldsTheDisplayUntilItsOwnConnection();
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

// Xvfb on a display of its own, started without -noreset: with its last
// client gone it resets.
bool startBareServer(TestChildProcess &server, const QStringList &more = {})
{
    server.start(QStringLiteral("Xvfb"),
                 QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("640x480x24")} +
                     more);
    return server.waitForStarted();
}

} // namespace

void tst_StartOnBareDisplay::questionHoldsTheDisplayUntilClosed()
{
    // A server of its own: nothing else connects to it.
    TestChildProcess server;
    QVERIFY2(startBareServer(server), "Xvfb did not start (scripts/setup installs it)");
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

void tst_StartOnBareDisplay::programHoldsTheDisplayUntilItsOwnConnection()
{
    // The server logs every client that comes and goes, by its slot.
    TestChildProcess server;
    QVERIFY2(startBareServer(server, {QStringLiteral("-audit"), QStringLiteral("4")}),
             "Xvfb did not start (scripts/setup installs it)");
    QTRY_VERIFY(server.canReadLine());
    const QByteArray display = ':' + server.readLine().trimmed();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *folder : {"home", "config", "tmp"})
        QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
    TestChildProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus to start through the display: the program is its only
    // client.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(TORVALE_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());

    // The compositor question is the first client. Qt's connection, the
    // second, must come before the first leaves: the server would reset
    // in between and could drop Qt's.
    const QRegularExpression event(QStringLiteral("client (\\d+) (connected|disconnected)"));
    QStringList events;
    const auto secondOrLeft = [&] {
        while (server.canReadLine()) {
            const QRegularExpressionMatch match = event.match(QString::fromUtf8(server.readLine()));
            if (match.hasMatch())
                events << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        return events.contains(QStringLiteral("2 connected")) ||
               events.filter(QStringLiteral("disconnected")).size() > 0 ||
               program.state() == QProcess::NotRunning;
    };
    server.setReadChannel(QProcess::StandardError);
    QTRY_VERIFY(secondOrLeft());
    QCOMPARE(events.mid(0, 2), (QStringList{QStringLiteral("1 connected"), QStringLiteral("2 connected")}));
    QCOMPARE(program.state(), QProcess::Running);

    program.terminate();
    QVERIFY(program.waitForFinished());
    server.terminate();
    QVERIFY(server.waitForFinished());
}

QTEST_GUILESS_MAIN(tst_StartOnBareDisplay)

#include "tst_StartOnBareDisplay.moc"
