#include "TestChildProcess.h"
#include "TestEnv.h"
#include "TipProbe.h"

#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "network/net/ServerSetting.h"
#include "network/net/UserNetOption.h"
#include "signin/DialogWeixinLogin.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <memory>

namespace {

// The views run as in the program: windows without OpenGL.
const bool s_programProcess = [] {
    QtSingleApplication::prepareProcess();
    return true;
}();

constexpr int WebTimeoutMs = 20000;

} // namespace

// The WeChat sign-in dialog on the development service's sign-in page: the
// page's own buttons play the phone that scans the code, and the union
// identifier the page reports signs the user in.
class tst_WeixinDevLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void scanSignsTheUserIn();
    void linkingAsksForAnotherScan();

private:
    // The number of QR codes the service has handed out so far.
    int codesShown();
    // Waits until the page shows a code newer than the first codesBefore and
    // asks the service about it.
    bool waitForNewCode(int codesBefore);
    // Clicks the page's button that simulates a scan by this WeChat account.
    void scanWith(DialogWeixinLogin &dialog, const QString &unionid);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    TestChildProcess m_process;
    QByteArray m_log;
};

void tst_WeixinDevLogin::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    ToolTips::displayMs = 60000;
    m_process.setProgram(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../devservice/torvale-devservice"));
    m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    m_process.start();
    QVERIFY(m_process.waitForStarted(TestEnv::waitMs));
    const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            m_log += m_process.readAllStandardOutput();
            return listening.match(QString::fromUtf8(m_log)).hasMatch();
        },
        TestEnv::waitMs));
    const QString base = listening.match(QString::fromUtf8(m_log)).captured(1);
    ServerSetting::useBases(base, base, base, base);
}

void tst_WeixinDevLogin::cleanupTestCase()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

void tst_WeixinDevLogin::init()
{
    Global::instance();
    TipProbe::clearTip();
}

void tst_WeixinDevLogin::cleanup()
{
    delete Global::instance();
}

int tst_WeixinDevLogin::codesShown()
{
    m_log += m_process.readAllStandardOutput();
    return m_log.count("wxLoginController/createTicket");
}

bool tst_WeixinDevLogin::waitForNewCode(int codesBefore)
{
    return QTest::qWaitFor(
        [&] {
            if (codesShown() <= codesBefore)
                return false;
            const int last = m_log.lastIndexOf("wxLoginController/createTicket");
            return m_log.indexOf("wxLoginController/pollTicket", last) > last;
        },
        WebTimeoutMs);
}

void tst_WeixinDevLogin::scanWith(DialogWeixinLogin &dialog, const QString &unionid)
{
    dialog.findChild<QWebEngineView *>()->page()->runJavaScript(
        QStringLiteral("document.querySelector('button[data-unionid=\"%1\"]').click();").arg(unionid));
}

void tst_WeixinDevLogin::scanSignsTheUserIn()
{
    DialogWeixinLogin dialog;
    QSignalSpy login(&dialog, &DialogWeixinLogin::signalWeixinLogin);
    const int codes = codesShown();
    dialog.show();
    QVERIFY(waitForNewCode(codes));
    scanWith(dialog, QStringLiteral("wx-dev-zhang"));
    QTRY_COMPARE_WITH_TIMEOUT(login.count(), 1, WebTimeoutMs);
    const QString unionid = login.first().at(0).toString();
    QCOMPARE(unionid, QStringLiteral("wx-dev-zhang"));

    // What the login form then does with it.
    UserNetOption account(nullptr);
    QSignalSpy reply(&account, &UserNetOption::signalLoginReply);
    account.weixinLogin(unionid);
    QTRY_COMPARE_WITH_TIMEOUT(reply.count(), 1, WebTimeoutMs);
    QCOMPARE(reply.first().at(0).value<UserNet::LoginReply>().result, 3);
    QCOMPARE(reply.first().at(1).value<UserNet::UserInfo>().realname, QStringLiteral("张明远"));
}

void tst_WeixinDevLogin::linkingAsksForAnotherScan()
{
    DialogWeixinLogin dialog;
    QSignalSpy login(&dialog, &DialogWeixinLogin::signalWeixinLogin);
    QSignalSpy registration(&dialog, &DialogWeixinLogin::signalRegister);
    int codes = codesShown();
    dialog.show();
    QVERIFY(waitForNewCode(codes));

    codes = codesShown();
    scanWith(dialog, QStringLiteral("wx-dev-li"));
    QTRY_COMPARE_WITH_TIMEOUT(TipProbe::tipText(), QStringLiteral("绑定成功,请重新扫码登录"), WebTimeoutMs);
    QCOMPARE(login.count(), 0);
    // The page comes back with a new code; the linked account now signs in.
    QVERIFY(waitForNewCode(codes));
    scanWith(dialog, QStringLiteral("wx-dev-li"));
    QTRY_COMPARE_WITH_TIMEOUT(login.count(), 1, WebTimeoutMs);
    QCOMPARE(login.first().at(0).toString(), QStringLiteral("wx-dev-li"));

    // An unknown WeChat account asks for a registration.
    dialog.close();
    codes = codesShown();
    dialog.show();
    QVERIFY(waitForNewCode(codes));
    scanWith(dialog, QString());
    QTRY_COMPARE_WITH_TIMEOUT(registration.count(), 1, WebTimeoutMs);
    QVERIFY(registration.first().at(0).toString().startsWith(QStringLiteral("wx-dev-")));
}

QTEST_MAIN(tst_WeixinDevLogin)
#include "tst_WeixinDevLogin_web.moc"
