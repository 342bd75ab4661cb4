#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <memory>

// The hand-over as Torvale makes it: the updater started, and the program
// that started it gone from the display at once. On an X server without
// other clients that was the display's last connection, and the server
// resets just as the updater connects: the updater's first connection is
// dropped before the server has answered it.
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

// The display's name in the abstract namespace, which the client library
// tries before the socket file. The server here listens on the file alone, so
// a listener of the test's own under this name meets a client's first try.
class FirstTry final
{
public:
    explicit FirstTry(const QByteArray &display)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = "/tmp/.X11-unix/X" + display.mid(1);
        std::copy(name.cbegin(), name.cend(), address.sun_path + 1);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_fd, 4) != 0)
            close();
    }
    ~FirstTry() { close(); }
    bool listening() const { return m_fd >= 0; }
    // Takes a waiting connection and drops it, as a resetting server does,
    // and stops listening: later tries reach the server.
    bool dropped()
    {
        if (m_dropped)
            return true;
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            return false;
        ::close(client);
        close();
        m_dropped = true;
        return true;
    }

private:
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    bool m_dropped = false;
};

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
    // A display of the test's own. A server that listens on its socket file
    // alone cannot see that another server holds a number (it takes the
    // file over), so the number is chosen here: one without a lock, whose
    // abstract name the test can hold, far above the numbers xvfb-run and
    // -displayfd hand out to the other tests.
    std::unique_ptr<FirstTry> reset;
    QByteArray display;
    for (int number = 500; number < 600 && !(reset && reset->listening()); ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        display = ':' + QByteArray::number(number);
        reset = std::make_unique<FirstTry>(display);
    }
    QVERIFY(reset && reset->listening());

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
    // Its first connection goes as the server resets.
    QTRY_VERIFY_WITH_TIMEOUT(reset->dropped() || updater.state() == QProcess::NotRunning, 30000);

    // Its own connection to the server, logged with its process id.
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

    // Its window comes up.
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
