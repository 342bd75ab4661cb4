/*
 * Serves small HTML pages from one fake service, lets their script call the bridge over the web
 * channel and counts what comes out as signals of Bridge and of the dialog. A test chooses its
 * page with servePage() before it shows the dialog; the route handler hands out whatever page is
 * current and counts the load. A second fake service plays the foreign origin. init() points the
 * program at the first service again and resets page, counter and request log, and cleanup()
 * deletes Global, so one test's state does not reach the next.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"

#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "signin/Bridge.h"
#include "signin/DialogWeixinLogin.h"
#include "network/net/WebOrigin.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <atomic>
#include <mutex>

namespace {

// The views run as in the program: windows without OpenGL.
const bool s_programProcess = [] {
    // Runs as a static initialiser, so before main() and before the QApplication that QTEST_MAIN
    // creates there.
    QtSingleApplication::prepareProcess();
    return true;
}();

const QString SignInPath = QStringLiteral("/vkq/controller/windows/wxlogin");
// An upper limit, not a delay: the QTRY macros poll and go on as soon as their condition holds.
constexpr int WebTimeoutMs = 20000;

FakeService::Reply html(const QString &body)
{
    // The body is put in as it is, markup and script included. The content type is then set to
    // HTML, because a browser runs the script only in a page it takes for HTML.
    FakeService::Reply reply = FakeService::Reply::text(
        QStringLiteral("<!DOCTYPE html><html><body>%1</body></html>").arg(body).toUtf8());
    reply.contentType = "text/html;charset=UTF-8";
    return reply;
}

// Script that calls the bridge; the page's own copy of the channel script is
// the one the dialog puts in.
QString bridgeCall(const QString &unionid, const QString &result)
{
    // Both values land between single quotes without escaping, so they must not contain a quote or
    // a backslash. With "wx-union-1" and "2" the page runs genUserSig('wx-union-1', '2').
    return QStringLiteral("new QWebChannel(qt.webChannelTransport, function (channel) {"
                          "  channel.objects.bridge.genUserSig('%1', '%2'); });")
        .arg(unionid, result);
}

// A sign-in page that calls the bridge on its first load in the view only.
FakeService::Reply callingOncePage(const QString &unionid, const QString &result)
{
    // sessionStorage outlives a reload in the same view, so a second load finds "called" and stays
    // silent. Without the guard each reload would call again and upset the tests that expect
    // exactly one call.
    return html(QStringLiteral("scan<script>if (!sessionStorage.getItem('called')) {"
                               "  sessionStorage.setItem('called', '1'); %1 }</script>")
                    .arg(bridgeCall(unionid, result)));
}

} // namespace

// Drives the WeChat sign-in dialog against a fake service site in a real web
// view: the page's calls through "bridge" and the origin the page must keep.
class tst_DialogWeixinLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void resultCodes_data();
    void resultCodes();
    void linkedAccountScansAgain();
    void escapeKeepsDialogOpenAndCloseEndsShade();
    void everyOpeningReloadsThePage();
    void serviceOrigin_data();
    void serviceOrigin();
    void pageCannotLeaveTheServiceOrigin();
    void callFromAnotherOriginIsIgnored();

private:
    void servePage(const FakeService::Reply &page);
    QWebEngineView *view(DialogWeixinLogin &dialog) const;
    // Shows the dialog and waits until its page has loaded.
    void showLoaded(DialogWeixinLogin &dialog);

    // One sandbox serves the whole run: made in initTestCase(), deleted in cleanupTestCase().
    TestEnv::Sandbox *m_sandbox = nullptr;
    FakeService m_service;
    // Differs from m_service in its port, which is enough to make it another origin.
    FakeService m_other;
    // Held by servePage() while it writes m_page and by the route handler while it copies it, so a
    // request cannot get a half-written reply.
    std::mutex m_pageMutex;
    FakeService::Reply m_page;
    // Atomic because everyOpeningReloadsThePage() reads it without taking the mutex.
    std::atomic<int> m_pageLoads{0};
};

void tst_DialogWeixinLogin::initTestCase()
{
    m_sandbox = new TestEnv::Sandbox;
    QVERIFY(m_service.start());
    QVERIFY(m_other.start());
    // Registered once for all tests. The handler looks up m_page at each request, so servePage()
    // changes the answer without a new route, and the count goes up when a page is asked for, not
    // when the view has finished it.
    m_service.onPath(SignInPath, [this](const FakeService::Request &) {
        std::lock_guard<std::mutex> lock(m_pageMutex);
        ++m_pageLoads;
        return m_page;
    });
    // Longer than WebTimeoutMs (60000 against 20000), so a tip is still there to be read after the
    // longest wait.
    ToolTips::displayMs = 60000;
}

void tst_DialogWeixinLogin::init()
{
    // Needed before each test and not just once: callFromAnotherOriginIsIgnored() leaves the
    // program pointed at m_other.
    TestEnv::useFakeService(m_service);
    Global::instance();
    TipProbe::clearTip();
    // The default page never calls the bridge; tests that need a call serve their own page or run
    // a script in this one.
    servePage(html(QStringLiteral("scan")));
    m_pageLoads = 0;
    m_other.clearRequests();
}

void tst_DialogWeixinLogin::cleanup()
{
    // The dialogs are locals of the test functions, so they are already destroyed when Global
    // goes.
    delete Global::instance();
}

void tst_DialogWeixinLogin::cleanupTestCase()
{
    delete m_sandbox;
}

void tst_DialogWeixinLogin::servePage(const FakeService::Reply &page)
{
    std::lock_guard<std::mutex> lock(m_pageMutex);
    m_page = page;
}

QWebEngineView *tst_DialogWeixinLogin::view(DialogWeixinLogin &dialog) const
{
    return dialog.findChild<QWebEngineView *>();
}

void tst_DialogWeixinLogin::showLoaded(DialogWeixinLogin &dialog)
{
    // The view must exist before the dialog is shown: the spy is attached first so that no
    // finished load can slip by.
    QSignalSpy loaded(view(dialog), &QWebEngineView::loadFinished);
    dialog.show();
    // A finished load alone proves little. The latest one must have succeeded and the view must be
    // at the sign-in path, so a blank or failed page does not count as loaded.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool() &&
                                 view(dialog)->url().path() == SignInPath,
                             WebTimeoutMs);
}

void tst_DialogWeixinLogin::resultCodes_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("logins");
    QTest::addColumn<int>("registrations");

    // Each row gives the code the page reports and how often the login and the registration signal
    // must then come: "2" gives 1 and 0, "5" gives 0 and 1, "3" gives neither.
    QTest::newRow("bound account logs in") << "2" << 1 << 0;
    QTest::newRow("unknown account registers") << "5" << 0 << 1;
    QTest::newRow("other code is ignored") << "3" << 0 << 0;
}

void tst_DialogWeixinLogin::resultCodes()
{
    QFETCH(QString, result);
    QFETCH(int, logins);
    QFETCH(int, registrations);

    servePage(callingOncePage(QStringLiteral("wx-union-1"), result));
    DialogWeixinLogin dialog;
    // Made after the dialog on purpose. Qt calls directly connected slots in the order of their
    // connection, and the checks below rely on the dialog having handled the call by the time this
    // spy counts it.
    QSignalSpy bridgeCalls(Bridge::instance(), &Bridge::signalGenUserSig);
    QSignalSpy login(&dialog, &DialogWeixinLogin::signalWeixinLogin);
    QSignalSpy registration(&dialog, &DialogWeixinLogin::signalRegister);
    dialog.show();

    // The dialog's slot runs before the spy's, so its answer is known here.
    QTRY_COMPARE_WITH_TIMEOUT(bridgeCalls.count(), 1, WebTimeoutMs);
    QCOMPARE(login.count(), logins);
    QCOMPARE(registration.count(), registrations);
    // first() needs a non-empty list, so the account is compared only in the rows that expect a
    // signal.
    if (logins)
        QCOMPARE(login.first().at(0).toString(), QStringLiteral("wx-union-1"));
    if (registrations)
        QCOMPARE(registration.first().at(0).toString(), QStringLiteral("wx-union-1"));
    // Closing after a login or registration is the login form's business.
    QVERIFY(dialog.isVisible());
    QVERIFY(TipProbe::tipText().isEmpty());
}

void tst_DialogWeixinLogin::linkedAccountScansAgain()
{
    // The page reports "4" on its first load and announces any later load.
    servePage(html(QStringLiteral("scan<script>if (!sessionStorage.getItem('called')) {"
                                  "  sessionStorage.setItem('called', '1'); %1"
                                  "} else { %2 }</script>")
                       .arg(bridgeCall(QStringLiteral("wx-union-4"), QStringLiteral("4")),
                            bridgeCall(QStringLiteral("reloaded"), QStringLiteral("0")))));
    // The second call carries "reloaded" and "0", a result that neither logs in nor registers, so
    // it serves purely as a sign that the page was loaded again.
    DialogWeixinLogin dialog;
    QSignalSpy bridgeCalls(Bridge::instance(), &Bridge::signalGenUserSig);
    QSignalSpy login(&dialog, &DialogWeixinLogin::signalWeixinLogin);
    QSignalSpy registration(&dialog, &DialogWeixinLogin::signalRegister);
    dialog.show();

    QTRY_COMPARE_WITH_TIMEOUT(bridgeCalls.count(), 1, WebTimeoutMs);
    // Can be read without waiting, since the dialog's slot has run before the spy's count reached
    // 1.
    QCOMPARE(TipProbe::tipText(), QStringLiteral("绑定成功,请重新扫码登录"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("info"));
    // A new QR code: the page is loaded again.
    QTRY_COMPARE_WITH_TIMEOUT(bridgeCalls.count(), 2, WebTimeoutMs);
    QCOMPARE(bridgeCalls.last().at(0).toString(), QStringLiteral("reloaded"));
    QVERIFY(dialog.isVisible());
    // Checked last so that it covers both calls, the "4" and the "0" after the reload.
    QCOMPARE(login.count(), 0);
    QCOMPARE(registration.count(), 0);
}

void tst_DialogWeixinLogin::escapeKeepsDialogOpenAndCloseEndsShade()
{
    DialogWeixinLogin dialog;
    QSignalSpy shade(Global::instance(), &Global::signalShadeEffect);
    showLoaded(dialog);
    // The shade count is followed through the test: 1 with true after showing, still 1 after
    // Escape, 2 with false after the close button.
    QCOMPARE(shade.count(), 1);
    QCOMPARE(shade.last().at(0).toBool(), true);

    // QDialog rejects and hides itself on Escape by default, so a dialog that is still visible
    // shows that the key was held back.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(shade.count(), 1);

    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_weixinClose"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(shade.count(), 2);
    QCOMPARE(shade.last().at(0).toBool(), false);
}

void tst_DialogWeixinLogin::everyOpeningReloadsThePage()
{
    DialogWeixinLogin dialog;
    showLoaded(dialog);
    dialog.close();
    // Read only after closing, so that requests of the first showing are not mistaken for the
    // reload.
    const int loads = m_pageLoads;
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(m_pageLoads > loads, WebTimeoutMs);
}

void tst_DialogWeixinLogin::serviceOrigin_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("service");

    const QString base = m_service.baseUrl();
    const QString port = QString::number(m_service.port());
    // An origin is scheme, host and port together. Path, query and letter case in scheme or host
    // do not matter; a change in any one of the three parts does.
    QTest::newRow("sign-in page") << base + SignInPath << true;
    QTest::newRow("other path, query") << base + QStringLiteral("/x?y=1") << true;
    QTest::newRow("upper-case scheme and host") << QStringLiteral("HTTP://127.0.0.1:%1/").arg(port) << true;
    QTest::newRow("other port") << m_other.baseUrl() + SignInPath << false;
    QTest::newRow("https") << QStringLiteral("https://127.0.0.1:%1/").arg(port) << false;
    // The name may lead to the same machine, but origins compare the host as written, so localhost
    // is not 127.0.0.1.
    QTest::newRow("other host") << QStringLiteral("http://localhost:%1/").arg(port) << false;
    // Without a port, http means 80, which is not the port the fake service listens on.
    QTest::newRow("default port") << QStringLiteral("http://127.0.0.1/") << false;
    QTest::newRow("data") << QStringLiteral("data:text/html,hi") << false;
    QTest::newRow("blank") << QStringLiteral("about:blank") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_DialogWeixinLogin::serviceOrigin()
{
    QFETCH(QString, url);
    QFETCH(bool, service);
    QCOMPARE(WebOrigin::isServiceSite(QUrl(url)), service);
}

void tst_DialogWeixinLogin::pageCannotLeaveTheServiceOrigin()
{
    const QString evil = m_other.url(QStringLiteral("/evil"));
    // If this page were ever loaded, its script would report "2", the code that logs in, so an
    // escape would show up as a call, as a login and in the request log.
    m_other.onPath(QStringLiteral("/evil"),
                   html(QStringLiteral("<script>%1</script>")
                            .arg(bridgeCall(QStringLiteral("evil"), QStringLiteral("2")))));
    m_other.onPath(QStringLiteral("/moved"), FakeService::Reply::redirect(evil.toUtf8()));
    // The page tries a new window, a link and a redirect to another origin,
    // then reports back from where it still is.
    servePage(html(QStringLiteral("<a id='link' href='%1'>x</a><script>"
                                  "window.open('%1');"
                                  "document.getElementById('link').click();"
                                  "setTimeout(function () { location.href = '%2'; }, 300);"
                                  "setTimeout(function () { %3 }, 1500);"
                                  "</script>")
                       .arg(evil, m_other.url(QStringLiteral("/moved")),
                            bridgeCall(QStringLiteral("marker"), QStringLiteral("0")))));
    DialogWeixinLogin dialog;
    QSignalSpy bridgeCalls(Bridge::instance(), &Bridge::signalGenUserSig);
    QSignalSpy login(&dialog, &DialogWeixinLogin::signalWeixinLogin);
    dialog.show();

    // The new window and the link are tried at once, the redirect after 300 ms and the marker call
    // after 1500 ms, which leaves the redirect 1200 ms to play out. Timers end with their page, so
    // the marker can arrive only if the sign-in page is still there.
    QTRY_VERIFY_WITH_TIMEOUT(!bridgeCalls.isEmpty(), WebTimeoutMs);
    // The first call has to be the marker; one from the other origin would have come before it.
    QCOMPARE(bridgeCalls.first().at(0).toString(), QStringLiteral("marker"));
    QCOMPARE(login.count(), 0);
    QCOMPARE(view(dialog)->url().path(), SignInPath);
    // The redirect was asked for; its target was never fetched.
    for (const FakeService::Request &request : m_other.requests())
        QVERIFY2(request.path != QLatin1String("/evil"), "a page of another origin was loaded");
}

void tst_DialogWeixinLogin::callFromAnotherOriginIsIgnored()
{
    DialogWeixinLogin dialog;
    QSignalSpy bridgeCalls(Bridge::instance(), &Bridge::signalGenUserSig);
    QSignalSpy login(&dialog, &DialogWeixinLogin::signalWeixinLogin);
    showLoaded(dialog);

    // While the view shows the service's site, a call signs in.
    view(dialog)->page()->runJavaScript(bridgeCall(QStringLiteral("wx-union-2"), QStringLiteral("2")));
    QTRY_COMPARE_WITH_TIMEOUT(bridgeCalls.count(), 1, WebTimeoutMs);
    QCOMPARE(login.count(), 1);

    // Once the service's site is elsewhere, the same page is a stranger.
    TestEnv::useFakeService(m_other);
    view(dialog)->page()->runJavaScript(bridgeCall(QStringLiteral("wx-union-2"), QStringLiteral("2")));
    // The second call does reach Bridge, so its count goes to 2. It is the dialog that drops it,
    // and the login count stays at 1.
    QTRY_COMPARE_WITH_TIMEOUT(bridgeCalls.count(), 2, WebTimeoutMs);
    QCOMPARE(login.count(), 1);
}

QTEST_MAIN(tst_DialogWeixinLogin)
#include "tst_DialogWeixinLogin_web.moc"
