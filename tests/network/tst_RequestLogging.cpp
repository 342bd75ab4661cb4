/*
 * Drives the login window and the network options against a fake service while a message handler
 * records every line logged, then searches that record. The handler replaces the usual output and
 * fills one list under a mutex; init empties the list last, so a test sees only what was logged
 * after its own set-up. Each test sets the logging rules it needs, acts, waits for the signal that
 * ends the exchange, and only then reads the list. The same made-up secrets go into both the
 * requests and the canned replies, so a leak from either side is found by plain text search.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "common/CodeCountdown.h"
#include "common/Global.h"
#include "im/net/ImServer.h"
#include "network/net/FileNetOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/LogMask.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNetDefine.h"
#include "network/net/UserNetOption.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "signin/WigLogin.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace Control = ImSdkTestControl;

namespace {

const QString kPassword = QStringLiteral("pa&ss=w0rd-SECRET");
// Short and all digits, so no other test data that gets logged, such as a phone number or a size,
// may contain this run of digits, or the search for it would fail without a leak.
const QString kCode = QStringLiteral("654321");
const QString kSig = QStringLiteral("eJw-SIG-SECRET-0042");
const QString kUnionid = QStringLiteral("wx-UNION-SECRET-77");
const QString kStoredHash = QStringLiteral("HASH-SECRET-98765");
const QString kToken = QStringLiteral("TOKEN-SECRET-abc");

// One logged message, with category and type kept apart from the text because the tests filter on
// them.
struct Line
{
    QString category;
    QtMsgType type;
    QString text;
};

// Guards s_lines: Qt calls the message handler on whichever thread logs, while the tests read on
// the main one.
QMutex s_mutex;
QVector<Line> s_lines;

// Nothing is passed on to an earlier handler, so captured messages are not printed; that is why
// the checks hand the text to QVERIFY2.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&s_mutex);
    s_lines.append({QString::fromLatin1(context.category ? context.category : "default"), type, message});
}

// Returns a copy, so callers walk the lines without holding the lock, and a message logged
// meanwhile cannot block on it.
QVector<Line> captured()
{
    QMutexLocker lock(&s_mutex);
    return s_lines;
}

// Puts the category before each text, so one search covers both: a message of torvale.net becomes
// "torvale.net reply ...".
QString capturedText()
{
    QStringList texts;
    for (const Line &line : captured())
        texts << line.category + QLatin1Char(' ') + line.text;
    return texts.join(QLatin1Char('\n'));
}

QByteArray loginReply()
{
    // The four values go in through a single arg call, which replaces all the markers in one pass;
    // a value holding a percent sign and a digit would not be filled in again.
    return QStringLiteral(R"({"result":3,"msg":"ok","userSig":"%1","token":"%2",)"
                          R"("bean":{"allUserId":"u1","realname":"张明远","memberAccount":"lawyer_zhang",)"
                          R"("password":"%3","unionid":"%4"}})")
        .arg(kSig, kToken, kStoredHash, kUnionid)
        .toUtf8();
}

} // namespace

// What the logs show of whole logins: with every category switched on, no
// password, code, signature, unionid or token; with no rules, nothing from
// the request layer at all.
class tst_RequestLogging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secretsStayOutOfEveryCategory_data();
    void secretsStayOutOfEveryCategory();
    void largeBodyLoggedBySizeAlone_data();
    void largeBodyLoggedBySizeAlone();
    void silentWithoutRules();

private:
    // Finds a widget by object name and exact kind. The name must exist in the window: findChild
    // gives null otherwise, and type and click use the result directly.
    template <class T> T *child(const QString &name) { return m_login->findChild<T *>(name); }
    void type(const QString &lineEdit, const QString &text) { child<QLineEdit>(lineEdit)->setText(text); }
    void click(const QString &button) { child<QPushButton>(button)->click(); }
    void passwordLogin();

    // Members are destroyed in reverse order, so the window goes before the service and the
    // sandbox, the same order as in cleanup.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<WigLogin> m_login;
};

void tst_RequestLogging::initTestCase()
{
    // No keychain answers: nothing is remembered.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    CodeCountdown::setStepMs(10);
    // Cache and transfer data go to the temporary directory, which is removed with the test
    // object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    qInstallMessageHandler(capture);
}

void tst_RequestLogging::init()
{
    // The service must be running and set as the target before the window is created.
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->start());
    TestEnv::useFakeService(*m_service);
    for (const char *actId : {"login", "phoneCodeLogin", "weixinLogin"})
        m_service->onAction("loginController", actId, FakeService::Reply::json(loginReply()));
    m_service->onAction("loginController", "sendCodeByLogin", FakeService::Reply::json(R"({"status":"3"})"));
    m_service->onAction(
        "registerController", "register",
        FakeService::Reply::json(R"({"result":1,"msg":"ok","token":")" + kToken.toUtf8() + "\"}"));
    m_service->serveFile("/files/a.bin", "content");
    Global::instance()->setUserInfo(UserNet::UserInfo());
    Control::reset();
    m_login = std::make_unique<WigLogin>();
    m_login->show();
    QMutexLocker lock(&s_mutex);
    s_lines.clear();
}

void tst_RequestLogging::cleanup()
{
    // Repeated here because a failed check returns from the test early, before it resets the rules
    // itself.
    QLoggingCategory::setFilterRules(QString());
    m_login.reset();
    delete ImServer::instance();
    m_service.reset();
    m_sandbox.reset();
}

void tst_RequestLogging::passwordLogin()
{
    // The spy is made before the click, so the signal cannot come unseen.
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    type("led_name", QStringLiteral("13800000001"));
    type("led_password", kPassword);
    click("btn_login");
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
    QVERIFY(Control::waitForIdle());
}

void tst_RequestLogging::secretsStayOutOfEveryCategory_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("password") << "password";
    QTest::newRow("phone code") << "code";
    QTest::newRow("WeChat") << "wechat";
    QTest::newRow("registration") << "register";
    QTest::newRow("download with a signed address") << "download";
}

// Every way is checked against all six secrets, not only those it sends. A row whose name matches
// no branch runs the download.
void tst_RequestLogging::secretsStayOutOfEveryCategory()
{
    QFETCH(QString, way);
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*=true"));
    if (way == QLatin1String("password")) {
        passwordLogin();
    } else if (way == QLatin1String("code")) {
        click("pushButton_dtmm");
        type("led_teltephone", QStringLiteral("13900000003"));
        type("led_code", kCode);
        QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
        click("btn_loginCode");
        QVERIFY(loggedIn.wait(TestEnv::waitMs));
        QVERIFY(Control::waitForIdle());
    } else if (way == QLatin1String("wechat")) {
        QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
        // Called by name through the meta-object; the check fails if no slot takes this name and
        // argument.
        QVERIFY(QMetaObject::invokeMethod(m_login.get(), "slotWeixinLogin", Q_ARG(QString, kUnionid)));
        QVERIFY(loggedIn.wait(TestEnv::waitMs));
        QVERIFY(Control::waitForIdle());
    } else if (way == QLatin1String("register")) {
        UserNetOption api(nullptr);
        QSignalSpy replied(&api, &UserNetOption::signalRegisterReply);
        api.registerUser(QStringLiteral("13800000009"), QStringLiteral("新用户"), kPassword,
                         QStringLiteral("a@b.law"), kCode, QStringLiteral("office-1"), kUnionid);
        QVERIFY(replied.wait(TestEnv::waitMs));
    } else {
        FileNetOption option(nullptr);
        // The end of the transfer is announced by the Global instance, not by the option that
        // started it.
        QSignalSpy finished(Global::instance(), &Global::signalTransferFinished);
        option.downloadFile(QStringLiteral("f1"), QStringLiteral("af1"),
                            m_service->url("/files/a.bin") + QStringLiteral("?token=") + kToken +
                                QStringLiteral("&sign=") + kSig,
                            m_dir.filePath(QStringLiteral("a.bin")), QString());
        QVERIFY(finished.wait(TestEnv::waitMs));
    }
    QLoggingCategory::setFilterRules(QString());

    const QString output = capturedText();
    // The categories were on: the request layer did log.
    QVERIFY2(output.contains(QLatin1String("torvale.net")), qPrintable(output));
    for (const QString &secret : {kPassword, kCode, kSig, kUnionid, kStoredHash, kToken})
        QVERIFY2(!output.contains(secret), qPrintable(secret));
}

void tst_RequestLogging::largeBodyLoggedBySizeAlone_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("shown"); // the body is logged, masked
    QTest::newRow("small") << 4096 << true;
    // The limit itself still counts as loggable; one byte more does not.
    QTest::newRow("at the limit") << LogMask::MaxLoggedBodyBytes << true;
    QTest::newRow("over the limit") << LogMask::MaxLoggedBodyBytes + 1 << false;
    QTest::newRow("a hostile page") << 15 * 1024 * 1024 << false;
}

void tst_RequestLogging::largeBodyLoggedBySizeAlone()
{
    QFETCH(int, size);
    QFETCH(bool, shown);
    // The secret comes first: a prefix of the body would show it.
    const QByteArray head = R"({"result":1,"msg":"ok","token":")" + kToken.toUtf8() + R"(","note":"MARK)";
    const QByteArray tail = "\"}";
    // Pads the body to exactly the size asked for. Head is 62 bytes and tail 2, so the 4096 row
    // gets 4032 filler bytes; a size under 64 would fail the comparison below.
    const QByteArray body = head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    QCOMPARE(body.size(), size);
    m_service->onAction("registerController", "register", FakeService::Reply::json(body));

    QLoggingCategory::setFilterRules(QStringLiteral("torvale.net=true"));
    // The count runs on across rows, so only its growth during this exchange is compared.
    const int parsedBefore = LogMask::bodiesParsedForLog();
    UserNetOption api(nullptr);
    QSignalSpy replied(&api, &UserNetOption::signalRegisterReply);
    api.registerUser(QStringLiteral("13800000009"), QStringLiteral("新用户"), kPassword,
                     QStringLiteral("a@b.law"), kCode, QStringLiteral("office-1"), kUnionid);
    QVERIFY(replied.wait(TestEnv::waitMs));
    QLoggingCategory::setFilterRules(QString());
    // The log read a body within the limit; a larger one only its handler
    // reads.
    const int parsedForLog = LogMask::bodiesParsedForLog() - parsedBefore;
    if (shown)
        QVERIFY(parsedForLog > 0);
    else
        QCOMPARE(parsedForLog, 0);

    // Only reply lines are kept, so the request's own logging cannot satisfy or upset the checks
    // below.
    QStringList replyLines;
    for (const Line &line : captured()) {
        if (line.category == QLatin1String("torvale.net") && line.text.startsWith(QLatin1String("reply ")))
            replyLines << line.text;
    }
    const QString output = replyLines.join(QLatin1Char('\n'));
    // The answer's action and size are always there.
    QVERIFY2(output.contains(QStringLiteral("reply action %1 ").arg(UserNet::ActRegisterUser)),
             qPrintable(output));
    // The leading space makes the number match whole: " 4096 bytes" is not found in "14096 bytes".
    QVERIFY2(output.contains(QStringLiteral(" %1 bytes").arg(size)), qPrintable(output));
    QVERIFY2(!output.contains(kToken), qPrintable(output.left(1000)));
    // A body within the limit is shown masked; of a larger one nothing at all.
    QCOMPARE(output.contains(QLatin1String("MARK")), shown);
    QCOMPARE(output.contains(QLatin1String("\"token\":\"***\"")), shown);
}

// No rules are set here, and cleanup clears those of earlier tests. Categories under torvale. must
// log nothing, not even warnings; other categories may warn, but not write debug or info lines.
void tst_RequestLogging::silentWithoutRules()
{
    passwordLogin();
    for (const Line &line : captured()) {
        QVERIFY2(!line.category.startsWith(QLatin1String("torvale.")), qPrintable(line.text));
        QVERIFY2(line.type != QtDebugMsg && line.type != QtInfoMsg, qPrintable(line.text));
    }
}

QTEST_MAIN(tst_RequestLogging)
#include "tst_RequestLogging.moc"
