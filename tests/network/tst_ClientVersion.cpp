/*
 * Checks the version field in the start-up check and in three kinds of login, as a local fake
 * service receives them. main() sets up the fixture by hand because order matters: the service has
 * to listen and its address be set before the application object exists. The test object borrows
 * both from main().
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "network/net/ServerSetting.h"
#include "network/net/UserNetOption.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

// This program is built against a configuration with TORVALE_VERSION
// "9.9.9.99" (tests/CMakeLists.txt): the start-up's version check and every
// login send the version the build was configured with.
class tst_ClientVersion : public QObject
{
    Q_OBJECT

public:
    // Both pointers stay owned by main(), whose locals outlive the test run.
    tst_ClientVersion(FakeService *service, QtSingleApplication *app) : m_service(service), m_app(app) {}

private slots:
    void startUpCheckSendsTheBuildVersion();
    void loginsSendTheBuildVersion();

private:
    FakeService *m_service;
    QtSingleApplication *m_app;
};

void tst_ClientVersion::startUpCheckSendsTheBuildVersion()
{
    // The request is recorded though it gets no reply, and the request is what this test looks at.
    m_service->onAction("softwareVersionController", "checkSoftwareVersion", FakeService::Reply::noAnswer());
    m_app->start();
    QTRY_COMPARE(m_service->requestsFor("softwareVersionController", "checkSoftwareVersion").size(), 1);
    QCOMPARE(
        m_service->requestsFor("softwareVersionController", "checkSoftwareVersion").first().field("version"),
        QStringLiteral("9.9.9.99"));
}

void tst_ClientVersion::loginsSendTheBuildVersion()
{
    for (const char *actId : {"login", "phoneCodeLogin", "weixinLogin"})
        m_service->onAction("loginController", actId, FakeService::Reply::json(R"({"result":0})"));
    UserNetOption api(nullptr);
    QSignalSpy replies(&api, &UserNetOption::signalLoginReply);
    api.login(QStringLiteral("13800000001"), QStringLiteral("pw"));
    api.phoneCodeLogin(QStringLiteral("13800000001"), QStringLiteral("123456"));
    api.weixinLogin(QStringLiteral("wx"));
    // Waits for the three replies, by which time each login request has reached the service.
    QTRY_COMPARE(replies.size(), 3);
    // value(0) yields an empty request when none was recorded, so a missing login fails the
    // comparison instead of reading past the end.
    for (const char *actId : {"login", "phoneCodeLogin", "weixinLogin"})
        QCOMPARE(m_service->requestsFor("loginController", actId).value(0).field("version"),
                 QStringLiteral("9.9.9.99"));
}

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while the application is constructed, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The version-check object takes the addresses when the application is made.
    FakeService service;
    if (!service.start())
        return 1;
    ServerSetting::useBases(service.baseUrl(), service.baseUrl(), service.baseUrl(), service.baseUrl());
    TestEnv::Sandbox sandbox;
    // A fresh id for each run keeps another running instance from being taken for this one.
    QtSingleApplication app(QUuid::createUuid().toString(QUuid::WithoutBraces), argc, argv);
    // No main window: the check's answer never comes within the test.
    QtSingleApplication::versionWaitMs = 600000;
    tst_ClientVersion test(&service, &app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ClientVersion.moc"
