#include "DisplayStandIn.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

// The hand-overs between Torvale and the updater as each makes it: the other
// program started, and the program that started it gone from the display at
// once. On an X server without other clients that was the display's last
// connection, and the server resets just as the started program connects:
// the started program's first connection is dropped before the server has
// answered it.
class tst_UpdaterHandOver : public QObject
{
    Q_OBJECT

private slots:
    void startedProgramComesUpOnABareDisplay_data();
    void startedProgramComesUpOnABareDisplay();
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

void tst_UpdaterHandOver::startedProgramComesUpOnABareDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("the updater, started by Torvale") << QStringLiteral(UPDATE_PROGRAM);
    QTest::newRow("Torvale, restarted by the updater") << QStringLiteral(TORVALE_PROGRAM);
}

void tst_UpdaterHandOver::startedProgramComesUpOnABareDisplay()
{
    QFETCH(QString, program);

    // A display of the test's own, far above the numbers xvfb-run and
    // -displayfd hand out to the other tests. A server that listens on its
    // socket file alone cannot see that another server holds a number (it
    // takes the file over): the stand-in chooses one that nobody holds. The
    // first connection to it is dropped as a resetting server does.
    DisplayStandIn reset(500, DisplayStandIn::Drop::BeforeSetUp, 1);
    QVERIFY(reset.listening());
    const QByteArray display = reset.display();

    // The server logs every client that comes and goes; it listens on its
    // socket file only, and tells when it is ready.
    Child server;
    server.start(QStringLiteral("Xvfb"),
                 {QString::fromLatin1(display), QStringLiteral("-displayfd"), QStringLiteral("1"),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-nolisten"),
                  QStringLiteral("local"), QStringLiteral("-audit"), QStringLiteral("4"),
                  QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
    QVERIFY2(server.waitForStarted(), "Xvfb did not start (scripts/setup installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() == QProcess::NotRunning, 30000);
    QCOMPARE(':' + server.readLine().trimmed(), display);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Child started;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    started.setProcessEnvironment(env);
    started.setProcessChannelMode(QProcess::ForwardedChannels);
    started.setWorkingDirectory(dir.path());
    started.start(program, QStringList());
    QVERIFY(started.waitForStarted());
    // Its first connection goes as the server resets.
    QTRY_VERIFY_WITH_TIMEOUT(reset.dropped() == 1 || started.state() == QProcess::NotRunning, 30000);

    // Its own connection to the server, logged with its process id.
    const QRegularExpression ownConnection(
        QStringLiteral("client \\d+ connected .*pid=%1\\b").arg(started.processId()));
    // The whole log so far: a line may come in two reads.
    QString log;
    const auto connectedOrGone = [&] {
        log += QString::fromUtf8(server.readAllStandardError());
        return ownConnection.match(log).hasMatch() || started.state() == QProcess::NotRunning;
    };
    QTRY_VERIFY_WITH_TIMEOUT(connectedOrGone(), 30000);
    QVERIFY2(started.state() == QProcess::Running, "the program ended without its display");

    // Its window comes up.
    xcb_connection_t *probe = connectAndSync(display);
    QVERIFY(!xcb_connection_has_error(probe));
    QTRY_VERIFY_WITH_TIMEOUT(windowShown(probe) || started.state() == QProcess::NotRunning, 30000);
    QVERIFY2(started.state() == QProcess::Running, "the program ended without its display");
    xcb_disconnect(probe);

    started.kill();
    QVERIFY(started.waitForFinished());
    server.terminate();
    QVERIFY(server.waitForFinished());
}

QTEST_GUILESS_MAIN(tst_UpdaterHandOver)
#include "tst_UpdaterHandOver.moc"
