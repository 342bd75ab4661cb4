#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

// The hand-over as Torvale makes it: the updater started, and the program
// that started it gone from the display at once. On an X server without
// other clients that was the display's last connection, and the server
// resets just as the updater connects.
class tst_UpdaterHandOver : public QObject
{
    Q_OBJECT

private slots:
    void updaterComesUpOnABareDisplay();
};

namespace {

// A child that ends with the test, also when a timeout kills the test.
class Child final : public QProcess
{
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

// A connection the server has answered.
xcb_connection_t *connectAndSync(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (!xcb_connection_has_error(connection))
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return connection;
}

bool windowShown(xcb_connection_t *connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    bool shown = false;
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i) {
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
        }
    }
    std::free(tree);
    return shown;
}

} // namespace

void tst_UpdaterHandOver::updaterComesUpOnABareDisplay()
{
    // The server logs every client that comes and goes.
    Child server;
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-audit"), QStringLiteral("4"),
                  QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
    QVERIFY2(server.waitForStarted(), "Xvfb did not start (scripts/setup installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 30000);
    const QByteArray display = ':' + server.readLine().trimmed();

    // The program that hands over: the display's only client.
    xcb_connection_t *torvale = connectAndSync(display);
    QVERIFY(!xcb_connection_has_error(torvale));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Child updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    updater.setProcessEnvironment(env);
    updater.setProcessChannelMode(QProcess::ForwardedChannels);
    updater.start(QStringLiteral(UPDATE_PROGRAM), QStringList());
    QVERIFY(updater.waitForStarted());
    // And quits at once.
    xcb_disconnect(torvale);

    // The updater's own connection, logged with its process id.
    const QRegularExpression ownConnection(
        QStringLiteral("client \\d+ connected .*pid=%1\\b").arg(updater.processId()));
    // The whole log so far: a line may come in two reads.
    QString log;
    const auto connectedOrGone = [&] {
        log += QString::fromUtf8(server.readAllStandardError());
        return ownConnection.match(log).hasMatch() || updater.state() == QProcess::NotRunning;
    };
    QTRY_VERIFY_WITH_TIMEOUT(connectedOrGone(), 30000);
    QVERIFY2(updater.state() == QProcess::Running, "the updater ended without its display");

    // It is not alone on the display now: its window comes up.
    xcb_connection_t *probe = connectAndSync(display);
    QVERIFY(!xcb_connection_has_error(probe));
    QTRY_VERIFY_WITH_TIMEOUT(windowShown(probe) || updater.state() == QProcess::NotRunning, 30000);
    QVERIFY2(updater.state() == QProcess::Running, "the updater ended without its display");
    xcb_disconnect(probe);

    updater.kill();
    QVERIFY(updater.waitForFinished());
    server.terminate();
    QVERIFY(server.waitForFinished());
}

QTEST_GUILESS_MAIN(tst_UpdaterHandOver)
#include "tst_UpdaterHandOver.moc"
