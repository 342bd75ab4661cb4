#include "FakeService.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "network/net/ServerSetting.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUuid>

// How long start-up waits for the version answer before the login window
// opens: a check that failed has nothing to wait for; only a silent service
// costs the whole wait. Each start-up runs in a child process (one
// application object per process): this program runs itself again.
namespace {

const char childVariable[] = "TORVALE_TEST_VERSION_WAIT";
const char waitVariable[] = "TORVALE_TEST_WAIT_MS";

// Counts the main window's moves once it is shown: it is placed before.
class MovesAfterShow final : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<TorvaleMainWindow *>(watched);
        if (event->type() == QEvent::Move && window && window->isVisible())
            ++moves;
        return false;
    }
};

// The child: the real start-up against the address in the environment;
// prints the milliseconds from start() to the main window and how often the
// window moved once shown.
int runStartup(int &argc, char **argv)
{
    const QString base = qEnvironmentVariable("TORVALE_TEST_BASE");
    ServerSetting::useBases(base, base, base, base);
    if (qEnvironmentVariableIsSet(waitVariable))
        QtSingleApplication::versionWaitMs = qEnvironmentVariableIntValue(waitVariable);
    TestEnv::Sandbox sandbox;
    QtSingleApplication app(QUuid::createUuid().toString(QUuid::WithoutBraces), argc, argv);
    if (app.isRunning())
        return 1;
    MovesAfterShow moves;
    app.installEventFilter(&moves);
    QElapsedTimer clock;
    clock.start();
    app.start();
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&app, &clock, &moves] {
        if (app.mainWindow() && app.mainWindow()->isVisible()) {
            printf("%lld %d\n", static_cast<long long>(clock.elapsed()), moves.moves);
            fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    poll->start(10);
    return app.exec();
}

} // namespace

class tst_VersionWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void failedCheckEndsTheWait_data();
    void failedCheckEndsTheWait();
    void silentServiceIsWaitedFor();

private:
    // Milliseconds from start-up to the main window, with the version
    // answer waited for waitMs; -1 when none came. Sets movesAfterShow, when
    // given, to how often the shown window moved.
    qint64 startupMs(const QString &base, int waitMs, int *movesAfterShow = nullptr);

    FakeService m_service;
};

void tst_VersionWait::initTestCase()
{
    QVERIFY(m_service.start());
    QCOMPARE(QtSingleApplication::versionWaitMs, 4000);
}

qint64 tst_VersionWait::startupMs(const QString &base, int waitMs, int *movesAfterShow)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("TORVALE_TEST_BASE"), base);
    env.insert(QString::fromLatin1(waitVariable), QString::number(waitMs));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForFinished(waitMs + 20000) || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    bool ok = figures.size() == 2;
    const qint64 ms = ok ? figures.at(0).toLongLong(&ok) : -1;
    if (ok && movesAfterShow)
        *movesAfterShow = figures.at(1).toInt(&ok);
    return ok ? ms : -1;
}

void tst_VersionWait::failedCheckEndsTheWait_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // status 0: nothing listens on the address.
    QTest::newRow("refused") << 0 << QByteArray();
    QTest::newRow("server error") << 500 << QByteArray(R"({"result":"1"})");
    QTest::newRow("not found") << 404 << QByteArray("{}");
    QTest::newRow("unreadable answer") << 200 << QByteArray("<html>busy</html>");
}

void tst_VersionWait::failedCheckEndsTheWait()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QString base = m_service.baseUrl();
    if (status == 0) {
        // A port that was free a moment ago and is closed now.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        base = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
    } else {
        m_service.onAction("softwareVersionController", "checkSoftwareVersion",
                           FakeService::Reply::json(body, status));
    }
    // A wait far longer than any start-up, even on a machine running many
    // tests at once: a window before its end came because the check failed.
    const int waitMs = 30000;
    int moves = -1;
    const qint64 ms = startupMs(base, waitMs, &moves);
    QVERIFY(ms >= 0);
    QVERIFY2(ms < waitMs, qPrintable(QStringLiteral("the window came after %1 ms").arg(ms)));
    // Placed in the screen's centre before it was shown, not moved there
    // from the corner once on screen.
    QCOMPARE(moves, 0);
}

void tst_VersionWait::silentServiceIsWaitedFor()
{
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::noAnswer());
    const qint64 ms = startupMs(m_service.baseUrl(), QtSingleApplication::versionWaitMs);
    QVERIFY(ms >= 0);
    QVERIFY2(ms >= 3900, qPrintable(QStringLiteral("the window came after %1 ms").arg(ms)));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runStartup(argc, argv);
    QCoreApplication app(argc, argv);
    tst_VersionWait test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VersionWait.moc"
