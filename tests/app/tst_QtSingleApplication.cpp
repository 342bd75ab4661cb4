#include "FakeService.h"
#include "ServerSettingConfig.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "common/UpdateLauncher.h"
#include "network/net/FileNetOption.h"
#include "network/net/ServerSetting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

// Start-up is exercised in child processes (one application object per
// process): this test program runs itself again as the application. The
// child reports what happens on its standard output ("message …" for every
// message from a second start, "answer" once the version answer has been
// handled, "window" once the main window exists), and the test waits for
// those events, never for a fixed time, so that a loaded machine only makes
// it slower.
namespace {

const char childVariable[] = "TORVALE_TEST_STARTUP";
// Exit code of a child that got as far as the main window.
constexpr int exitWindowShown = 3;
// Generous limits for events: they only matter when something is wrong.
constexpr int eventWaitMs = 60000;

void report(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs the real start-up against the fake service named in the environment.
// TORVALE_TEST_WAIT_MS is the version wait. With TORVALE_TEST_STAY set the
// child keeps running once its window exists, until its standard input
// ends; otherwise it exits as soon as the window exists.
int runStartup(int &argc, char **argv)
{
    // The addresses are read when the version-check object is made.
    const QString base = qEnvironmentVariable("TORVALE_TEST_BASE");
    ServerSetting::useBases(base, base, base, base);
    TestEnv::Sandbox sandbox;
    QtSingleApplication app(qEnvironmentVariable("TORVALE_TEST_APPID"), argc, argv);
    QtSingleApplication::versionWaitMs = qEnvironmentVariableIntValue("TORVALE_TEST_WAIT_MS");
    UpdateLauncher::setProgram(qEnvironmentVariable("TORVALE_TEST_UPDATER"));
    if (app.isRunning()) {
        app.sendMessage(QString::fromLatin1(QtSingleApplication::RaiseMessage),
                        QtSingleApplication::RaiseTimeoutMs);
        return 0;
    }
    QObject::connect(&app, &QtSingleApplication::messageReceived,
                     [](const QString &message) { report("message " + message.toUtf8()); });
    const bool stay = qEnvironmentVariableIsSet("TORVALE_TEST_STAY");
    app.start();
    // The version check is made by start(); connected after the application's
    // own slot, this runs once the answer is handled.
    if (auto *check = app.findChild<FileNetOption *>())
        QObject::connect(check, &FileNetOption::signalVersion, [] { report("answer"); });

    bool windowReported = false;
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&app, &windowReported, stay] {
        if (!app.mainWindow() || !app.mainWindow()->isVisible() || windowReported)
            return;
        windowReported = true;
        report("window");
        if (!stay)
            QCoreApplication::exit(exitWindowShown);
    });
    poll->start(10);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input] {
        char buffer[64];
        if (std::fread(buffer, 1, 1, stdin) == 1)
            return;
        input.setEnabled(false);
        QCoreApplication::exit(app.mainWindow() && app.mainWindow()->isVisible() ? exitWindowShown : 4);
    });
    input.setEnabled(stay);
    return app.exec();
}

// A reply the test holds back until it lets it go.
class HeldReply
{
public:
    FakeService::Handler handler(const QByteArray &body)
    {
        auto released = m_released;
        return [released, body](const FakeService::Request &) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(eventWaitMs);
            while (!*released && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return FakeService::Reply::json(body);
        };
    }
    void release() { *m_released = true; }

private:
    std::shared_ptr<std::atomic<bool>> m_released = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

class tst_QtSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void versionAnswers_data();
    void versionAnswers();
    void lateUpdateAnswerIsIgnored();
    void unstartableUpdaterLeavesStartUpGoing();
    void secondStartExitsAndWaitingFirstRaisesNothing();
    void startSheetIsTheLoginWindowsPartOfTheWhole();

private:
    QProcess *startChild(int versionWaitMs, bool stay);
    bool waitForLine(QProcess *child, const QByteArray &line);
    int finish(QProcess *child);
    QStringList updaterArguments() const;

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_appId;
    QString m_updater;
    QHash<QProcess *, QByteArray> m_output;
    HeldReply m_held;
};

void tst_QtSingleApplication::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    QVERIFY(m_service.start());
    // A stub updater that writes down how it was called.
    QVERIFY(TestEnv::writeArgumentRecorder(m_dir.filePath("Update"), m_dir.filePath("updater-args")));
}

void tst_QtSingleApplication::init()
{
    m_appId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_updater = m_dir.filePath("Update");
    QFile::remove(m_dir.filePath("updater-args"));
    m_service.clearRequests();
    m_held = HeldReply();
}

void tst_QtSingleApplication::cleanup()
{
    // Nothing the test held back may keep the service's workers busy.
    m_held.release();
    const auto children = findChildren<QProcess *>();
    for (QProcess *child : children) {
        if (child->state() != QProcess::NotRunning) {
            child->kill();
            child->waitForFinished(eventWaitMs);
        }
        m_output.remove(child);
        delete child;
    }
}

QProcess *tst_QtSingleApplication::startChild(int versionWaitMs, bool stay)
{
    auto *child = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), "1");
    env.insert("TORVALE_TEST_BASE", m_service.baseUrl());
    env.insert("TORVALE_TEST_APPID", m_appId);
    env.insert("TORVALE_TEST_UPDATER", m_updater);
    env.insert("TORVALE_TEST_WAIT_MS", QString::number(versionWaitMs));
    if (stay)
        env.insert("TORVALE_TEST_STAY", "1");
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(child, &QProcess::readyReadStandardOutput, this,
            [this, child] { m_output[child] += child->readAllStandardOutput(); });
    child->start(QCoreApplication::applicationFilePath(), QStringList());
    return child;
}

bool tst_QtSingleApplication::waitForLine(QProcess *child, const QByteArray &line)
{
    QDeadlineTimer deadline(eventWaitMs);
    while (!m_output.value(child).split('\n').contains(line)) {
        if (deadline.hasExpired() || child->state() == QProcess::NotRunning)
            return m_output.value(child).split('\n').contains(line);
        QTest::qWait(10);
    }
    return true;
}

int tst_QtSingleApplication::finish(QProcess *child)
{
    if (child->state() != QProcess::NotRunning) {
        QSignalSpy finished(child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
        if (!finished.wait(eventWaitMs)) {
            child->kill();
            child->waitForFinished();
            return -1;
        }
    }
    m_output[child] += child->readAllStandardOutput();
    return child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -2;
}

QStringList tst_QtSingleApplication::updaterArguments() const
{
    QFile file(m_dir.filePath("updater-args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void tst_QtSingleApplication::versionAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("handedOver"); // the update address given to the updater, if any
    const QByteArray https = R"(,"bean":{"updateUrl":"https://updates.example/torvale.7z"}})";
    const QString httpsUrl = QStringLiteral("https://updates.example/torvale.7z");
    QTest::newRow("one") << QByteArray(R"({"result":"1")" + https) << httpsUrl;
    QTest::newRow("zero") << QByteArray(R"({"result":"0")" + https) << QString();
    QTest::newRow("01") << QByteArray(R"({"result":"01")" + https) << QString();
    QTest::newRow("space one") << QByteArray(R"({"result":" 1")" + https) << QString();
    QTest::newRow("empty") << QByteArray(R"({"result":"")" + https) << QString();
    QTest::newRow("number one") << QByteArray(R"({"result":1)" + https) << QString();
    QTest::newRow("not json") << QByteArray("<html>busy</html>") << QString();
    // An update address the program cannot trust is not handed over: plain
    // http only from the development service on this machine.
    QTest::newRow("plain http elsewhere")
        << QByteArray(R"({"result":"1","bean":{"updateUrl":"http://evil.example/x.7z"}})") << QString();
    QTest::newRow("plain http on loopback")
        << QByteArray(R"({"result":"1","bean":{"updateUrl":"http://127.0.0.1:18080/x.7z"}})")
        << QStringLiteral("http://127.0.0.1:18080/x.7z");
    QTest::newRow("local file") << QByteArray(R"({"result":"1","bean":{"updateUrl":"file:///etc/hostname"}})")
                                << QString();
    QTest::newRow("empty address") << QByteArray(R"({"result":"1","bean":{"updateUrl":""}})") << QString();
}

void tst_QtSingleApplication::versionAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, handedOver);
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::json(body));

    // The answer comes at once; the wait is long enough never to run out first.
    const int code = finish(startChild(eventWaitMs, false));
    // A child that lives on past its first frame also checks the components
    // (the same action, its own client type): one check of the program.
    QVector<FakeService::Request> checks;
    for (const FakeService::Request &check :
         m_service.requestsFor("softwareVersionController", "checkSoftwareVersion")) {
        if (check.field("clientType") != QLatin1String("windows_update"))
            checks.append(check);
    }
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().field("version"), QStringLiteral(TORVALE_VERSION));
    QCOMPARE(checks.first().field("clientType"), QStringLiteral("windows_new"));
    if (!handedOver.isEmpty()) {
        QCOMPARE(code, 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dir.filePath("updater-args")), eventWaitMs);
        const QString programDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
        QCOMPARE(updaterArguments(), (QStringList{programDir + "/TempData/", programDir + "/", handedOver}));
    } else {
        QCOMPARE(code, exitWindowShown);
        QVERIFY(!QFile::exists(m_dir.filePath("updater-args")));
    }
}

void tst_QtSingleApplication::lateUpdateAnswerIsIgnored()
{
    // The answer is held back until the wait has run out and the window is up.
    m_service.onAction(
        "softwareVersionController", "checkSoftwareVersion",
        m_held.handler(R"({"result":"1","bean":{"updateUrl":"https://updates.example/t.7z"}})"));
    QProcess *child = startChild(200, true);
    QVERIFY(waitForLine(child, "window"));
    m_held.release();
    QVERIFY(waitForLine(child, "answer"));
    child->closeWriteChannel();
    QCOMPARE(finish(child), exitWindowShown);
    QVERIFY(!QFile::exists(m_dir.filePath("updater-args")));
}

void tst_QtSingleApplication::unstartableUpdaterLeavesStartUpGoing()
{
    // Quitting for an updater that never ran would leave the user with nothing.
    m_updater = m_dir.filePath("missing/Update");
    m_service.onAction(
        "softwareVersionController", "checkSoftwareVersion",
        FakeService::Reply::json(R"({"result":"1","bean":{"updateUrl":"https://updates.example/t.7z"}})"));
    QCOMPARE(finish(startChild(eventWaitMs, false)), exitWindowShown);
}

void tst_QtSingleApplication::secondStartExitsAndWaitingFirstRaisesNothing()
{
    // The first instance waits for its version answer, which the test holds
    // back; a second start meanwhile only hands over its message.
    m_service.onAction("softwareVersionController", "checkSoftwareVersion",
                       m_held.handler(R"({"result":"0"})"));
    QProcess *first = startChild(eventWaitMs, true);
    // Its check has gone out, so it holds the single-instance channel.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestCount(), 1, eventWaitMs);

    QCOMPARE(finish(startChild(eventWaitMs, false)), 0);
    QCOMPARE(m_service.requestCount(), 1); // the second start asked nothing
    QVERIFY(waitForLine(first, "message raise_window_noop"));
    QVERIFY(!m_output.value(first).split('\n').contains("window"));

    // The first carries on to its window once its answer comes.
    m_held.release();
    QVERIFY(waitForLine(first, "window"));
    first->closeWriteChannel();
    QCOMPARE(finish(first), exitWindowShown);
}

void tst_QtSingleApplication::startSheetIsTheLoginWindowsPartOfTheWhole()
{
    // The start sheet names its files; each must still exist, and it must be
    // those files in the order the whole sheet joins them.
    const QStringList startNames{QStringLiteral("account.qss"), QStringLiteral("app.qss"),
                                 QStringLiteral("hub.qss"), QStringLiteral("login.qss")};
    const QDir dir(QStringLiteral(":/style/"));
    QByteArray expected;
    QByteArray whole;
    int found = 0;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        whole += text;
        if (startNames.contains(name)) {
            expected += text;
            ++found;
        }
    }
    QCOMPARE(found, startNames.size());
    const QString start = QtSingleApplication::applicationStyleSheet(true);
    QCOMPARE(start, QString::fromUtf8(expected));
    QVERIFY(start.contains(QStringLiteral("WigLogin")));
    QVERIFY(start.contains(QStringLiteral("mainwindowtitle")));
    QCOMPARE(QtSingleApplication::applicationStyleSheet(false), QString::fromUtf8(whole));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runStartup(argc, argv);
    QApplication app(argc, argv);
    tst_QtSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QtSingleApplication.moc"
