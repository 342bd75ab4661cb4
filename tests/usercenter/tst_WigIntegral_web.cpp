/*
 * Runs a dialog with a real web engine view against pages from a local service and checks its
 * address, its history, the server it stays on and that it cannot be dragged. The pages differ by
 * their titles, so a test waits for a title to learn that a load is finished. The routes are set
 * once for all tests and the recorded requests are not cleared between them. The last test swaps
 * in a separate service process and then sets the address back.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "app/QtSingleApplication.h"
#include "common/Global.h"
#include "common/WebPageFactory.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"
#include "tests/devservice/DevServiceProcess.h"
#include "usercenter/WigIntegral.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace {

// The views run as in the program: windows without OpenGL.
const bool s_programProcess = [] {
    // A namespace-scope constant is initialised before main runs, so this takes effect before
    // QTEST_MAIN creates the application object. Calling it from a test would be too late for
    // that.
    QtSingleApplication::prepareProcess();
    return true;
}();

// Long enough for the engine's first start, which takes far more time than the load of a small
// page.
constexpr int WebTimeoutMs = 20000;

// The body is empty because only the title is read. The charset is given both in the page and in
// the content type.
FakeService::Reply page(const QString &title)
{
    FakeService::Reply reply = FakeService::Reply::text(
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body></body></html>")
            .arg(title)
            .toUtf8());
    reply.contentType = "text/html;charset=UTF-8";
    return reply;
}

} // namespace

// The points page in a real web view: its address, the history's back
// button, the origin it keeps to, and a dialog that stays where it is.
class tst_WigIntegral : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadsTheUsersPointsPage();
    void backStepsTheHistory();
    void keepsToThePointsServer();
    void draggingDoesNotMoveIt();
    void developmentServicePage();

private:
    static QWebEngineView *view(WigIntegral &dialog) { return dialog.findChild<QWebEngineView *>(); }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// The points address is set from the running service, so start has to come first. The address and
// these routes serve every test in the class.
void tst_WigIntegral::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    ServerSetting::usePointsBase(m_service.baseUrl());
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(me);
    m_service.onPath("/vkq/spread/spread/index", page("points"));
    m_service.onPath("/vkq/spread/spread/rule", page("rule"));
    m_service.onPath("/elsewhere", page("elsewhere"));
}

void tst_WigIntegral::cleanupTestCase()
{
    m_service.stop();
}

void tst_WigIntegral::loadsTheUsersPointsPage()
{
    WigIntegral dialog(nullptr);
    dialog.show();
    QVERIFY(view(dialog));
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("points"), WebTimeoutMs);
    // The signed-in user's id is added to the address as userId, taken from the user set in
    // initTestCase.
    QCOMPARE(view(dialog)->url(), QUrl(m_service.baseUrl() + "/vkq/spread/spread/index?userId=u1001"));
    QCOMPARE(WigIntegral::pointsUrl("a b&c").query(QUrl::FullyDecoded), QStringLiteral("userId=a b&c"));
    QCOMPARE(view(dialog)->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(dialog.findChild<QPushButton *>("pushButton_fanhui")->isVisible());
}

// Back on the first page must neither close the dialog nor disturb the history; back on the second
// page returns to the first.
void tst_WigIntegral::backStepsTheHistory()
{
    WigIntegral dialog(nullptr);
    dialog.show();
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("points"), WebTimeoutMs);
    auto *back = dialog.findChild<QPushButton *>("pushButton_fanhui");
    // On the first page of the history the button does nothing: once the
    // next page has loaded, the history holds the points page and that page.
    back->click();
    dialog.page()->load(QUrl(m_service.baseUrl() + "/vkq/spread/spread/rule?userId=u1001"));
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("rule"), WebTimeoutMs);
    QVERIFY(dialog.isVisible());
    // Two entries, points and rule: the click made on the first page left nothing behind.
    QCOMPARE(view(dialog)->history()->count(), 2);
    QCOMPARE(view(dialog)->history()->itemAt(0).title(), QStringLiteral("points"));
    back->click();
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("points"), WebTimeoutMs);
}

// The first half checks the rule by itself: the path is free, but another port, scheme or host
// each makes the address a foreign one. The second half checks that the view really obeys it.
void tst_WigIntegral::keepsToThePointsServer()
{
    const QUrl base(m_service.baseUrl());
    QVERIFY(WigIntegral::isPointsPage(QUrl(m_service.baseUrl() + "/vkq/anything")));
    QUrl otherPort = base;
    otherPort.setPort(base.port() + 1);
    QVERIFY(!WigIntegral::isPointsPage(otherPort));
    QUrl https = base;
    https.setScheme("https");
    QVERIFY(!WigIntegral::isPointsPage(https));
    QUrl otherHost = base;
    otherHost.setHost("127.0.0.2");
    QVERIFY(!WigIntegral::isPointsPage(otherHost));

    WigIntegral dialog(nullptr);
    dialog.show();
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("points"), WebTimeoutMs);
    otherHost.setPath("/elsewhere");
    dialog.page()->load(otherHost);
    // A page of the points server loads after it; the other host's never did.
    dialog.page()->load(QUrl(m_service.baseUrl() + "/vkq/spread/spread/rule?userId=u1001"));
    QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("rule"), WebTimeoutMs);
    QCOMPARE(m_service.requestsForPath(QStringLiteral("/elsewhere")).size(), 0);
    QWebEngineHistory *history = view(dialog)->history();
    // Only points and rule are in the history, so the refused address did not become an entry that
    // back could lead to.
    QCOMPARE(history->count(), 2);
    for (const QWebEngineHistoryItem &item : history->items())
        QVERIFY(item.url().host() != otherHost.host());
}

// Press, move and release cover 55 pixels each way, from 5,5 to 60,60; a window that followed the
// mouse would end up at another position.
void tst_WigIntegral::draggingDoesNotMoveIt()
{
    WigIntegral dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, TestEnv::waitMs));
    const QPoint before = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand so that the move carries the pressed left button, which is what makes it a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPoint(60, 60), dialog.mapToGlobal(QPoint(60, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(dialog.pos(), before);
}

// The page here comes from a service process of its own, so the points address is pointed at it
// for the length of this test.
void tst_WigIntegral::developmentServicePage()
{
    // The development service's own page for 张明遠; set TORVALE_SHOT_DIR to
    // keep a picture of the dialog.
    DevServiceProcess service;
    QVERIFY2(service.start(), qPrintable(service.errorString()));
    ServerSetting::usePointsBase(service.baseUrl());
    {
        WigIntegral dialog(nullptr);
        dialog.show();
        QTRY_COMPARE_WITH_TIMEOUT(view(dialog)->title(), QStringLiteral("积分"), WebTimeoutMs);
        QTest::qWait(500);
        const QString shots = qEnvironmentVariable("TORVALE_SHOT_DIR");
        // The style sheet is applied for the picture alone; the pause after it lets the restyled
        // dialog be drawn before it is grabbed.
        if (!shots.isEmpty()) {
            QFile style(":/style/userCenter.qss");
            if (style.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
            QTest::qWait(300);
            dialog.grab().save(shots + "/integral.png");
            qApp->setStyleSheet(QString());
        }
    }
    // The address is global to the process, so it is returned to the shared service here.
    ServerSetting::usePointsBase(m_service.baseUrl());
}

QTEST_MAIN(tst_WigIntegral)
#include "tst_WigIntegral_web.moc"
