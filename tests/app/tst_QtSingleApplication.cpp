#include "FakeService.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "network/net/ServerSetting.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

// Start-up is exercised in child processes (one application object per
// process): this test program runs itself again as the application.
namespace {

const char childVariable[] = "TORVALE_TEST_STARTUP";
constexpr int childWaitMs = 600;
// Exit codes of a child that got as far as the main window.
constexpr int exitWindowShown = 3;

// Runs the real start-up against the fake service named in the environment.
int runStartup(int &argc, char **argv)
{
    // The addresses are read when the version-check object is made, with
    // the application object.
    const QString base = qEnvironmentVariable("TORVALE_TEST_BASE");
    ServerSetting::useBases(base, base, base, base);
    TestEnv::Sandbox sandbox;
    QtSingleApplication app(qEnvironmentVariable("TORVALE_TEST_APPID"), argc, argv);
    QtSingleApplication::versionWaitMs = childWaitMs;
    QtSingleApplication::setUpdaterProgram(qEnvironmentVariable("TORVALE_TEST_UPDATER"));
    if (app.isRunning()) {
        app.sendMessage(QString::fromLatin1(QtSingleApplication::RaiseMessage),
                        QtSingleApplication::RaiseTimeoutMs);
        return 0;
    }
    app.start();
    // Once the window exists the start-up is over; end the child there, or
    // when asked to keep running for a while (the raise check).
    const int lifetimeMs = qEnvironmentVariableIntValue("TORVALE_TEST_LIFETIME");
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&app, lifetimeMs] {
        if (app.mainWindow() && lifetimeMs == 0)
            QCoreApplication::exit(exitWindowShown);
    });
    poll->start(20);
    if (lifetimeMs > 0)
        QTimer::singleShot(lifetimeMs, &app, [&app] {
            QCoreApplication::exit(app.mainWindow() && app.mainWindow()->isVisible() ? exitWindowShown : 4);
        });
    return app.exec();
}

} // namespace

class tst_QtSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void versionAnswers_data();
    void versionAnswers();
    void lateUpdateAnswerIsIgnored();
    void secondStartExitsAndWaitingFirstRaisesNothing();

private:
    QProcess *startChild(int lifetimeMs = 0);
    int finish(QProcess *child, int timeoutMs = 8000);
    QStringList updaterArguments() const;

    FakeService m_service;
    QTemporaryDir m_dir;
    QString m_appId;
};

void tst_QtSingleApplication::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    QVERIFY(m_service.start());
    // A stub updater that writes down how it was called.
    QFile stub(m_dir.filePath("Update"));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/updater-args\"\n");
    stub.close();
    stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
}

void tst_QtSingleApplication::init()
{
    m_appId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QFile::remove(m_dir.filePath("updater-args"));
    m_service.clearRequests();
}

QProcess *tst_QtSingleApplication::startChild(int lifetimeMs)
{
    auto *child = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), "1");
    env.insert("TORVALE_TEST_BASE", m_service.baseUrl());
    env.insert("TORVALE_TEST_APPID", m_appId);
    env.insert("TORVALE_TEST_UPDATER", m_dir.filePath("Update"));
    env.insert("TORVALE_TEST_LIFETIME", QString::number(lifetimeMs));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), QStringList());
    return child;
}

int tst_QtSingleApplication::finish(QProcess *child, int timeoutMs)
{
    if (child->state() != QProcess::NotRunning) {
        QSignalSpy finished(child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
        if (!finished.wait(timeoutMs)) {
            child->kill();
            child->waitForFinished();
            return -1;
        }
    }
    return child->exitCode();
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
    QTest::addColumn<bool>("handsOver");
    const QByteArray https = R"(,"bean":{"updateUrl":"https://updates.example/torvale.7z"}})";
    QTest::newRow("one") << QByteArray(R"({"result":"1")" + https) << true;
    QTest::newRow("zero") << QByteArray(R"({"result":"0")" + https) << false;
    QTest::newRow("01") << QByteArray(R"({"result":"01")" + https) << false;
    QTest::newRow("space one") << QByteArray(R"({"result":" 1")" + https) << false;
    QTest::newRow("empty") << QByteArray(R"({"result":"")" + https) << false;
    QTest::newRow("number one") << QByteArray(R"({"result":1)" + https) << false;
    QTest::newRow("not json") << QByteArray("<html>busy</html>") << false;
    // An update address the program cannot trust is not handed over.
    QTest::newRow("plain http elsewhere")
        << QByteArray(R"({"result":"1","bean":{"updateUrl":"http://evil.example/x.7z"}})") << false;
    QTest::newRow("empty address") << QByteArray(R"({"result":"1","bean":{"updateUrl":""}})") << false;
}

void tst_QtSingleApplication::versionAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, handsOver);
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::json(body));

    const int code = finish(startChild());
    const auto checks = m_service.requestsFor("softwareVersionController", "checkSoftwareVersion");
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().field("version"), QStringLiteral("1.0.0.41"));
    QCOMPARE(checks.first().field("clientType"), QStringLiteral("windows_new"));
    if (handsOver) {
        QCOMPARE(code, 0);
        QTRY_VERIFY(QFile::exists(m_dir.filePath("updater-args")));
        const QString programDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
        QCOMPARE(updaterArguments(), (QStringList{programDir + "/TempData/", programDir + "/",
                                                  "https://updates.example/torvale.7z"}));
    } else {
        QCOMPARE(code, exitWindowShown);
        QTest::qWait(50);
        QVERIFY(!QFile::exists(m_dir.filePath("updater-args")));
    }
}

void tst_QtSingleApplication::lateUpdateAnswerIsIgnored()
{
    FakeService::Reply late =
        FakeService::Reply::json(R"({"result":"1","bean":{"updateUrl":"https://updates.example/t.7z"}})");
    late.delayMs = childWaitMs + 400;
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", late);

    QCOMPARE(finish(startChild(childWaitMs + 900)), exitWindowShown);
    QVERIFY(!QFile::exists(m_dir.filePath("updater-args")));
}

void tst_QtSingleApplication::secondStartExitsAndWaitingFirstRaisesNothing()
{
    // The first instance waits for its version answer (none comes before its
    // own time-out); a second start meanwhile only hands over its message.
    m_service.onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::noAnswer());
    QProcess *first = startChild(childWaitMs + 600);
    QTRY_COMPARE(m_service.requestCount(), 1);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(finish(startChild(), 2000), 0);
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(m_service.requestCount(), 1); // the second start asked nothing
    // The first carries on to its window once its wait is over.
    QCOMPARE(finish(first), exitWindowShown);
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
