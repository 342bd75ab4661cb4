#include "platform/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>

namespace {

// The connection Qt shares as the session bus, looked up without opening it.
bool sessionBusOpen()
{
    return QDBusConnection(QStringLiteral("qt_default_session_bus")).isConnected();
}

} // namespace

// The session bus is opened once per process, on a bus of the test's own: a
// case that needs it closed cannot run after the one that opens it.
class tst_SessionBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutAnAddressNothingIsOpened();
    void theConnectionIsOpenedOnThePool();

private:
    QProcess m_bus;
    QByteArray m_address;
};

void tst_SessionBus::initTestCase()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/setup installs it)");
    m_bus.start(daemon,
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    QVERIFY(m_bus.waitForStarted(30000));
    while (!m_address.contains('\n') && m_bus.waitForReadyRead(30000))
        m_address += m_bus.readAllStandardOutput();
    m_address = m_address.trimmed();
    QVERIFY(!m_address.isEmpty());
}

void tst_SessionBus::cleanupTestCase()
{
    m_bus.kill();
    m_bus.waitForFinished();
}

void tst_SessionBus::withoutAnAddressNothingIsOpened()
{
    if (sessionBusOpen())
        QSKIP("the session bus was opened by an earlier case; run this one first or alone");
    // Opening a bus with no address may start one of its own (autolaunch).
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    SessionBus::connectAside();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QVERIFY(!sessionBusOpen());
}

void tst_SessionBus::theConnectionIsOpenedOnThePool()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
    SessionBus::connectAside();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QVERIFY(sessionBusOpen());
    // The GUI thread's callers get that connection, and it answers.
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
}

QTEST_GUILESS_MAIN(tst_SessionBus)
#include "tst_SessionBus.moc"
