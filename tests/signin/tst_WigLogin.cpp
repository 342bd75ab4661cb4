/*
 * Drives the login form through its widgets' object names and checks what it shows, sends and
 * stores. init() builds a sandbox, a started fake service and then the form, so a test begins with
 * new ones. A typical test scripts a service reply, fills the fields, clicks, and follows the flow
 * from the service's answer through the IM login to signalLogin. The user info, the last tip and
 * the countdown step live outside the form, so they are reset or put back by hand. Several checks
 * that something did not happen let time pass first, so that a late event is still caught.
 */
#include "FakeService.h"
#include "ImDelivered.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "common/CodeCountdown.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "im/ChatListModel.h"
#include "im/ChatReceivedFiles.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "signin/WigLogin.h"
#include "tests/signin/LoginTestHelpers.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace Control = ImSdkTestControl;
using namespace LoginTestHelpers;

namespace {

const QString kAccount = QStringLiteral("13800000001");
// The & and = are separators in form-encoded text. A password put into such text without escaping
// would reach the service cut off after "pa", and the field comparison would fail.
const QString kPassword = QStringLiteral("pa&ss=w0rd");
// A distinctive text, because one test looks for it as the second argument of TIMLogin and another
// searches the whole debug output for it.
const QString kSig = QStringLiteral("eJw-user-signature-0042");

} // namespace

// The login form against the fake service and the IM stand-in, without a
// keychain service: nothing can be remembered here.
class tst_WigLogin : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, but init() and cleanup() around each test function, and
    // around each single row where a _data slot supplies rows.
    void initTestCase();
    void init();
    void cleanup();

    void emptyInputsShowTipsAndSendNothing_data();
    void emptyInputsShowTipsAndSendNothing();
    void codeCountdown();
    void refusedCodeRequestShowsMessage();
    void passwordLoginCompletesAfterIMAnswer();
    void imLoginFailureStillCompletes_data();
    void imLoginFailureStillCompletes();
    void failedLoginReplies_data();
    void failedLoginReplies();
    void successStopsCountdown();
    void weixinLoginPostsUnionId();
    void rememberWithoutKeychainKeepsNoPassword();
    void codeLoginDoesNotStoreStaleTexts();
    void logoutLogsOutAndClearsFields();
    void secretsNeverReachDebugOutput();

private:
    // findChild() gives null for an unknown name or another widget type, and type() and click()
    // use the result straight away. The names here must therefore match the form's object names
    // exactly.
    template <class T> T *child(const QString &name) { return m_login->findChild<T *>(name); }
    void type(const QString &lineEdit, const QString &text) { child<QLineEdit>(lineEdit)->setText(text); }
    // QPushButton::click() runs the connected slots before it returns, so tests can check
    // immediate effects on the next line. On a disabled button it does nothing.
    void click(const QString &button) { child<QPushButton>(button)->click(); }
    // Logs in with kAccount and kPassword and waits for signalLogin.
    void logIn();

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<WigLogin> m_login;
};

void tst_WigLogin::initTestCase()
{
    // No session bus and no display to start one: no keychain answers.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    // Capturing starts before the first form exists; secretsNeverReachDebugOutput() reads the
    // collected text at the end.
    captureDebugOutput();
    // A full countdown takes 60 ticks, so a step of 10 ms shortens it to about 0.6 s. The setting
    // is static and holds for all the tests that follow.
    CodeCountdown::setStepMs(10);
}

// The order matters: the service must be running before its address is handed on, and the form
// comes last because its constructor already reads and changes stored settings.
void tst_WigLogin::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->start());
    TestEnv::useFakeService(*m_service);
    // The user info is global and survives the form. Without this reset, failedLoginReplies()
    // would find the u1001 of an earlier login where it expects no user.
    Global::instance()->setUserInfo(UserNet::UserInfo());
    ChatReceivedFiles::forgetLoaded();
    Control::reset();
    // Two rows of failedLoginReplies_data() expect the same tip. A tip left over from the first
    // would satisfy the second before its reply had even arrived.
    TipProbe::clearTip();
    m_login = std::make_unique<WigLogin>();
    // isVisible() is true only when the parents are shown too, so the progress label checks need a
    // shown form.
    m_login->show();
}

// Takes things down in the reverse order of use: the form goes while the IM server object and the
// fake service still exist, and the sandbox goes after everything that worked inside it.
void tst_WigLogin::cleanup()
{
    m_login.reset();
    delete ImServer::instance();
    m_service.reset();
    m_sandbox.reset();
}

// The reply is registered and the spy connected before the click, so neither can come too late. A
// failing QVERIFY returns from this helper only: the test is marked as failed, but the caller runs
// on.
void tst_WigLogin::logIn()
{
    m_service->onAction("loginController", "login",
                        FakeService::Reply::json(acceptedLogin("u1001", "lawyer_zhang", kSig)));
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    type("led_name", kAccount);
    type("led_password", kPassword);
    click("btn_login");
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
}

// page is the index in stackedWidget: 0 for the password page, 1 for the code page. first and
// second go into the two fields of that page, and button is the one pressed afterwards.
void tst_WigLogin::emptyInputsShowTipsAndSendNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");

    QTest::newRow("no account") << 0 << ""
                                << "secret"
                                << "btn_login"
                                << "用户名不能为空";
    QTest::newRow("no password") << 0 << kAccount << ""
                                 << "btn_login"
                                 << "密码不能为空";
    QTest::newRow("code without phone") << 1 << ""
                                        << ""
                                        << "pushButton_getLogCode"
                                        << "手机号不能为空";
    QTest::newRow("code login without phone") << 1 << ""
                                              << "1234"
                                              << "btn_loginCode"
                                              << "手机号不能为空";
    QTest::newRow("code login without code") << 1 << kAccount << ""
                                             << "btn_loginCode"
                                             << "验证码不能为空";
}

void tst_WigLogin::emptyInputsShowTipsAndSendNothing()
{
    QFETCH(int, page);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, button);
    QFETCH(QString, tip);

    // Each page has its own switch button and field names. For "code login without code" this
    // opens page 1, puts 13800000001 into led_teltephone, leaves led_code empty and presses
    // btn_loginCode.
    click(page == 0 ? "pushButton_zhdl" : "pushButton_dtmm");
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentIndex(), page);
    type(page == 0 ? "led_name" : "led_teltephone", first);
    type(page == 0 ? "led_password" : "led_code", second);
    click(button);
    // Compared without waiting, so the form has to check its input within the click itself.
    QCOMPARE(TipProbe::lastTip(), tip);
    QVERIFY(!child<QLabel>("label_logProgress")->isVisible());
    // Gives a request sent by mistake the time to reach the service before the count is taken.
    TestEnv::settle(50);
    QCOMPARE(m_service->requestCount(), 0);
}

void tst_WigLogin::codeCountdown()
{
    m_service->onAction("loginController", "sendCodeByLogin",
                        FakeService::Reply::json(R"({"status":"3","msg":"验证码已发送"})"));
    auto *button = child<QPushButton>("pushButton_getLogCode");
    // The countdown timer is a child of the button, which lets the test find it without access to
    // the form's members.
    auto *timer = button->findChild<QTimer *>();
    QVERIFY(timer);
    QStringList shown;
    // Runs after the form's own tick handler.
    connect(timer, &QTimer::timeout, this, [&] { shown << button->text(); });

    click("pushButton_dtmm");
    type("led_teltephone", kAccount);
    // The second round shows that a finished countdown can start again from 59 and that the button
    // sends another request.
    for (int round = 0; round < 2; ++round) {
        shown.clear();
        click("pushButton_getLogCode");
        // Waiting for the disabled state first is essential: an enabled button may also mean that
        // the countdown has not begun yet.
        QTRY_VERIFY(!button->isEnabled());
        QTRY_VERIFY(button->isEnabled());

        QStringList expected;
        // One entry is recorded per tick: 59S down to 1S makes 59 texts, and the sixtieth tick
        // brings back the normal label.
        for (int second = 59; second >= 1; --second)
            expected << QStringLiteral("%1S").arg(second);
        expected << QStringLiteral("获取验证码");
        QCOMPARE(shown, expected);
        QVERIFY(!timer->isActive());
    }
    const FakeService::Request request = m_service->lastRequest();
    QCOMPARE(request.field("phone"), kAccount);
    // One request per round: the ticks themselves send nothing.
    QCOMPARE(m_service->requestsFor("loginController", "sendCodeByLogin").size(), 2);
}

void tst_WigLogin::refusedCodeRequestShowsMessage()
{
    // Status 3 starts the countdown in codeCountdown(). Here status 2 must show the service's own
    // message and leave the button enabled with its normal label.
    m_service->onAction("loginController", "sendCodeByLogin",
                        FakeService::Reply::json(R"({"status":"2","msg":"该手机号尚未注册"})"));
    click("pushButton_dtmm");
    type("led_teltephone", kAccount);
    click("pushButton_getLogCode");
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("该手机号尚未注册"));
    auto *button = child<QPushButton>("pushButton_getLogCode");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("获取验证码"));
}

void tst_WigLogin::passwordLoginCompletesAfterIMAnswer()
{
    m_service->onAction("loginController", "login",
                        FakeService::Reply::json(acceptedLogin("u1001", "lawyer_zhang", kSig)));
    // The IM answer is scripted to come late. That leaves a gap after the service's reply in which
    // the test can look at the half-finished login.
    Control::scriptResult("TIMLogin", 0, 300);
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    type("led_name", kAccount);
    type("led_password", kPassword);
    // Taken before the click, in whole seconds, as the lower bound for the firstUse value checked
    // below.
    const qint64 beforeSignIn = QDateTime::currentSecsSinceEpoch();
    click("btn_login");
    QVERIFY(child<QLabel>("label_logProgress")->isVisible());

    QVERIFY(m_service->waitForRequests(1));
    const FakeService::Request request = m_service->requestsFor("loginController", "login").value(0);
    // QStringList compares element by element, so an added, missing or reordered field fails here.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "account", "password", "version", "clientFlag"}));
    QCOMPARE(request.field("account"), kAccount);
    QCOMPARE(request.field("password"), kPassword);

    // The service has answered and the IM login is under way: not yet done.
    QTRY_COMPARE(Control::callsTo("TIMLogin").size(), size_t(1));
    QCOMPARE(Global::instance()->userInfo().allUserId, QStringLiteral("u1001"));
    QCOMPARE(Global::instance()->userInfo().memberAccount, QStringLiteral("lawyer_zhang"));
    // The user's received files count from the sign-in, before any message can arrive.
    QFile record(QFileInfo(QDir::cleanPath(ChatListModel::chatRecvDir())).path() +
                 QStringLiteral("/chatRecvFiles.json"));
    // cleanPath() drops a trailing slash, so path() gives the parent folder. A receive directory
    // /x/recv/ leads to /x/chatRecvFiles.json beside it, not inside it.
    QVERIFY(record.open(QIODevice::ReadOnly));
    // JSON numbers are read as doubles, which hold whole seconds exactly. A missing firstUse
    // becomes 0 and fails the lower bound.
    const qint64 firstUse = qint64(
        QJsonDocument::fromJson(record.readAll()).object().value(QStringLiteral("firstUse")).toDouble());
    QVERIFY(firstUse >= beforeSignIn);
    QVERIFY(firstUse <= QDateTime::currentSecsSinceEpoch());
    const auto call = Control::callsTo("TIMLogin").front();
    QCOMPARE(QString::fromStdString(call.arguments.at(0)), QStringLiteral("lawyer_zhang"));
    QCOMPARE(QString::fromStdString(call.arguments.at(1)), kSig);
    QCOMPARE(loggedIn.count(), 0);
    QVERIFY(child<QLabel>("label_logProgress")->isVisible());

    // wait() returns true only for an emission that happens from now on. The zero count just
    // checked makes sure the signal has not already passed.
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
    QVERIFY(imDelivered());
    QCOMPARE(loggedIn.count(), 1);
    QVERIFY(!child<QLabel>("label_logProgress")->isVisible());
    QCOMPARE(Control::loggedInUser(), std::string("lawyer_zhang"));
}

// The two ways an IM login can fail: the call is accepted and its result brings 6206 later, or the
// call itself returns 6017. Each has its own tip text.
void tst_WigLogin::imLoginFailureStillCompletes_data()
{
    QTest::addColumn<bool>("refusedAtOnce");
    QTest::addColumn<QString>("tip");
    QTest::newRow("failed later") << false << "即时通信登录失败 code = 6206";
    QTest::newRow("refused at once") << true << "即时通信登录调用失败 code = 6017";
}

// The service login has already succeeded by then, so an IM error only adds a tip: logIn() must
// still see signalLogin, and the user info must still be set.
void tst_WigLogin::imLoginFailureStillCompletes()
{
    QFETCH(bool, refusedAtOnce);
    QFETCH(QString, tip);
    if (refusedAtOnce)
        Control::scriptReturn("TIMLogin", 6017);
    else
        Control::scriptResult("TIMLogin", 6206, 20);

    logIn();
    QVERIFY(imDelivered());
    QCOMPARE(m_login->findChild<QLabel *>("label_logProgress")->isVisible(), false);
    QCOMPARE(TipProbe::lastTip(), tip);
    QCOMPARE(Global::instance()->userInfo().allUserId, QStringLiteral("u1001"));
}

// Without a usable result the form shows its general connection tip, even when the reply carries a
// msg, as in "no result". Once a result is there, as the text "3" or the number 2, the service's
// msg is shown instead.
void tst_WigLogin::failedLoginReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("tip");
    QTest::newRow("not JSON") << QByteArray("<html>bad gateway</html>") << "服务器连接失败";
    QTest::newRow("no result") << QByteArray(R"({"msg":"ignored"})") << "服务器连接失败";
    QTest::newRow("result 3 as text")
        << QByteArray(R"({"result":"3","msg":"登录状态异常"})") << "登录状态异常";
    QTest::newRow("refused") << QByteArray(R"({"result":2,"msg":"账号或密码错误"})") << "账号或密码错误";
}

void tst_WigLogin::failedLoginReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, tip);
    m_service->onAction("loginController", "login", FakeService::Reply::text(body));
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    type("led_name", kAccount);
    type("led_password", kPassword);
    click("btn_login");
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    QVERIFY(!child<QLabel>("label_logProgress")->isVisible());
    // The tip may come before other effects of the reply, so a wrongly emitted signalLogin or a
    // TIMLogin call gets time to appear.
    TestEnv::settle(50);
    QCOMPARE(loggedIn.count(), 0);
    QVERIFY(Control::callsTo("TIMLogin").empty());
    QCOMPARE(Global::instance()->userInfo().allUserId, QString());
    // The form stays as it was, ready for another try.
    QCOMPARE(child<QLineEdit>("led_password")->text(), kPassword);
}

void tst_WigLogin::successStopsCountdown()
{
    m_service->onAction("loginController", "sendCodeByLogin", FakeService::Reply::json(R"({"status":"3"})"));
    m_service->onAction("loginController", "phoneCodeLogin",
                        FakeService::Reply::json(acceptedLogin("u1003", "lawyer_wang", kSig)));
    // With steps of 1000 ms the countdown needs a minute. At 10 ms it would run out by itself in
    // about 0.6 s, and the enabled button would prove nothing about the login.
    CodeCountdown::setStepMs(1000);
    click("pushButton_dtmm");
    type("led_teltephone", "13900000003");
    click("pushButton_getLogCode");
    auto *button = child<QPushButton>("pushButton_getLogCode");
    QTRY_VERIFY(!button->isEnabled());

    type("led_code", "123456");
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    click("btn_loginCode");
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
    // The step outlives this test, so the short value goes back for the ones that follow.
    CodeCountdown::setStepMs(10);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("获取验证码"));
    QVERIFY(!child<QPushButton>("pushButton_getLogCode")->findChild<QTimer *>()->isActive());

    const FakeService::Request request = m_service->requestsFor("loginController", "phoneCodeLogin").value(0);
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "phone", "code", "version", "clientFlag"}));
    QCOMPARE(request.field("code"), QStringLiteral("123456"));
    // The IM login takes the member account from the service's reply, not the phone number typed
    // into the form.
    QCOMPARE(QString::fromStdString(Control::callsTo("TIMLogin").at(0).arguments.at(0)),
             QStringLiteral("lawyer_wang"));
}

void tst_WigLogin::weixinLoginPostsUnionId()
{
    m_service->onAction("loginController", "weixinLogin",
                        FakeService::Reply::json(acceptedLogin("u1001", "lawyer_zhang", kSig)));
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    // The slot is called by name, and invokeMethod() returns false when no slot matches the name
    // and argument. In the same thread the call runs at once, so the progress label can be checked
    // on the next line.
    QVERIFY(QMetaObject::invokeMethod(m_login.get(), "slotWeixinLogin", Q_ARG(QString, "wx-union-1")));
    QVERIFY(child<QLabel>("label_logProgress")->isVisible());
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
    QCOMPARE(m_service->requestsFor("loginController", "weixinLogin").value(0).field("unionid"),
             QStringLiteral("wx-union-1"));
}

void tst_WigLogin::rememberWithoutKeychainKeepsNoPassword()
{
    // Seeds the settings with a readable password and a set remember flag, the state the new form
    // has to clear up.
    QSettings().setValue(KEY_USER_PASSWORD, QStringLiteral("plain-old-password"));
    QSettings().setValue(KEY_SAVE_PASSWORD, true);
    // The new form is complete before the assignment destroys the old one, so for a moment both
    // exist.
    m_login = std::make_unique<WigLogin>();
    // The old plain value is gone as soon as the form exists.
    QVERIFY(!QSettings().contains(KEY_USER_PASSWORD));
    QTRY_COMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), false);
    QCOMPARE(child<QCheckBox>("checkBox_remindPwd")->isChecked(), false);
    QCOMPARE(child<QLineEdit>("led_password")->text(), QString());

    child<QCheckBox>("checkBox_remindPwd")->setChecked(true);
    logIn();
    QTRY_COMPARE(QSettings().value(KEY_USER_NAME).toString(), kAccount);
    // Leaves time for the attempt to store the password to fail before the settings are read.
    TestEnv::settle();
    QSettings settings;
    QCOMPARE(settings.value(KEY_SAVE_PASSWORD).toBool(), false);
    // Goes through all the keys, so the password is also found if it was written under an
    // unexpected name. The failure message gives the key.
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        QVERIFY2(!settings.value(key).toString().contains(kPassword), qPrintable(key));
    QVERIFY(!settings.contains(KEY_USER_PASSWORD));
}

void tst_WigLogin::codeLoginDoesNotStoreStaleTexts()
{
    m_service->onAction("loginController", "phoneCodeLogin",
                        FakeService::Reply::json(acceptedLogin("u1003", "lawyer_wang", kSig)));
    // Both texts contain "stale", so the single search at the end finds either of them. Ticking
    // the box makes the form believe that there is something to remember.
    type("led_name", "stale@example.com");
    type("led_password", "stale-password");
    child<QCheckBox>("checkBox_remindPwd")->setChecked(true);
    click("pushButton_dtmm");
    type("led_teltephone", "13900000003");
    type("led_code", "654321");
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    click("btn_loginCode");
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
    TestEnv::settle();
    QSettings settings;
    QVERIFY(!settings.contains(KEY_USER_NAME));
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        QVERIFY2(!settings.value(key).toString().contains(QLatin1String("stale")), qPrintable(key));
}

void tst_WigLogin::logoutLogsOutAndClearsFields()
{
    logIn();
    type("led_teltephone", "13900000003");
    type("led_code", "1234");
    // Forgets the calls and requests of the login, so the ones checked below can only come from
    // logout().
    Control::clearCalls();
    m_service->clearRequests();

    m_login->logout();
    QVERIFY(m_service->waitForRequests(1));
    const FakeService::Request request = m_service->lastRequest();
    QCOMPARE(request.urlId(), QStringLiteral("accountController"));
    QCOMPARE(request.actId(), QStringLiteral("loginout"));
    // The token sent on logout is the allUserId that logIn() received.
    QCOMPARE(request.field("token"), QStringLiteral("u1001"));
    QTRY_COMPARE(Control::callsTo("TIMLogout").size(), size_t(1));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::loggedInUser(), std::string());

    // Nothing is remembered here, so the password goes too; the account stays.
    QCOMPARE(child<QLineEdit>("led_password")->text(), QString());
    QCOMPARE(child<QLineEdit>("led_teltephone")->text(), QString());
    QCOMPARE(child<QLineEdit>("led_code")->text(), QString());
    QCOMPARE(child<QLineEdit>("led_name")->text(), kAccount);
}

void tst_WigLogin::secretsNeverReachDebugOutput()
{
    // Turns on the logging categories under torvale. With them switched off, the secrets could be
    // missing merely because nothing was logged.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*=true"));
    logIn();
    QVERIFY(Control::waitForIdle());
    QLoggingCategory::setFilterRules(QString());
    const QString output = debugOutput();
    // Shows that the login really was logged and captured; only then do the two searches below
    // mean anything.
    QVERIFY(output.contains(QLatin1String("reply action 601")));
    QVERIFY(!output.contains(kSig));
    QVERIFY(!output.contains(kPassword));
}

// The .moc include has to follow, because a class with Q_OBJECT that is defined in a .cpp file
// needs its generated code in the same file.
QTEST_MAIN(tst_WigLogin)
#include "tst_WigLogin.moc"
