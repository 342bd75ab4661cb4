/*
 * Tests the login window around the form: the row of digit boxes for the lawyer count, the two
 * cards that take turns, and the fetching of head pictures. Showing the window sends a
 * getRegisterData request, and its answer feeds both the boxes and the cards, so a test calls
 * serve() before showWindow(). Tests then advance the cards with step() instead of waiting for the
 * timer. One test leaves the fake service aside and logs in through a development service run as a
 * separate process.
 */
#include "FakeService.h"
#include "TestChildProcess.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "im/net/ImServer.h"
#include "network/net/RegisterDataOption.h"
#include "network/net/ServerSetting.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "signin/WigShowRegisterLawyer.h"
#include "signin/WinLogin.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The four texts go in with a single arg() call, so a %1 inside a value is not replaced again.
// They are not escaped for JSON and must contain no quotes or backslashes.
QByteArray lawyer(const QString &id, const QString &name, const QString &office,
                  const QString &headUrl = QString())
{
    return QStringLiteral(R"({"allUserId":"%1","realname":"%2","officename":"%3","headUrl":"%4"})")
        .arg(id, name, office, headUrl)
        .toUtf8();
}

// total is independent of the number of entries: registerData(1234, {}) gives
// {"totalNum":1234,"list":[]}. A comma is put before each entry except the first.
QByteArray registerData(int total, const QList<QByteArray> &lawyers)
{
    QByteArray list;
    for (const QByteArray &entry : lawyers)
        list += (list.isEmpty() ? "" : ",") + entry;
    return "{\"totalNum\":" + QByteArray::number(total) + ",\"list\":[" + list + "]}";
}

} // namespace

// The login window: the lawyer count, the carousel, and a login through the
// development service with its seeded account.
class tst_WinLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countShowsOneBoxPerDigit_data();
    void countShowsOneBoxPerDigit();
    void digitBoxesKeepTheirSizeFromTheStart_data();
    void digitBoxesKeepTheirSizeFromTheStart();
    void emptyListShowsNoCard();
    void carouselTakesTurnsRoundTheList();
    void shorterListStartsAgain();
    void hidingStopsAndShowingRefetches();
    void headPictureCachedOrFetched();
    void seededAccountLogsInThroughTheDevService();
    void loginFormIsStyledOnce();

private:
    void serve(const QByteArray &body);
    // expectedRequests counts all requests since init(), not just new ones: after hiding and
    // showing the window again it is 2.
    void showWindow(int expectedRequests = 1);
    QStringList digits() const;
    // The card that shows name, or null when none does.
    WigShowRegisterLawyer *cardShowing(const QString &name) const;
    void step();

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<WinLogin> m_window;
    // Head pictures a test puts into the cache, listed here so that cleanup() deletes them even
    // when the test stops early.
    QStringList m_cachedFiles;
};

void tst_WinLogin::initTestCase()
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    Global::instance();
}

void tst_WinLogin::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->start());
    TestEnv::useFakeService(*m_service);
    ImSdkTestControl::reset();
    // Built but not shown, so that a test can set the service's answer before the window asks for
    // it.
    m_window = std::make_unique<WinLogin>();
}

void tst_WinLogin::cleanup()
{
    m_window.reset();
    delete ImServer::instance();
    m_service.reset();
    m_sandbox.reset();
    for (const QString &file : qAsConst(m_cachedFiles))
        QFile::remove(file);
    m_cachedFiles.clear();
}

void tst_WinLogin::serve(const QByteArray &body)
{
    m_service->onAction("allUserController", "getRegisterData", FakeService::Reply::text(body));
}

void tst_WinLogin::showWindow(int expectedRequests)
{
    m_window->show();
    QVERIFY(m_service->waitForRequests(expectedRequests));
    const FakeService::Request request = m_service->lastRequest();
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "clientFlag"}));
    QCOMPARE(request.actId(), QStringLiteral("getRegisterData"));
    // Checked for each request the window makes on being shown, including the repeated ones.
    QCOMPARE(request.header("actionId"), QByteArray("0"));
}

// Reads the boxes in layout order, from left to right, and ignores other items in the row. Without
// the layout the loop does not run and the list is empty.
QStringList tst_WinLogin::digits() const
{
    QStringList texts;
    auto *layout = m_window->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_total"));
    for (int i = 0; layout && i < layout->count(); ++i) {
        auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget());
        if (label && label->objectName() == QLatin1String("lawCountNum"))
            texts << label->text();
    }
    return texts;
}

// Visibility alone is not enough to find the current card, because the outgoing one stays visible
// while it slides away. The name decides between them.
WigShowRegisterLawyer *tst_WinLogin::cardShowing(const QString &name) const
{
    const auto cards = m_window->findChildren<WigShowRegisterLawyer *>();
    for (WigShowRegisterLawyer *card : cards) {
        if (card->isVisible() && card->findChild<QLabel *>(QStringLiteral("label_lsName"))->text() == name)
            return card;
    }
    return nullptr;
}

// Calls the timer's slot by name, which moves the carousel on at once instead of after 3000 ms.
void tst_WinLogin::step()
{
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "slotTimeout"));
}

// A number gives one box per digit. A reply that cannot be parsed, or a total sent as text such as
// "88", counts as 0 and still shows one box.
void tst_WinLogin::countShowsOneBoxPerDigit_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("1234") << registerData(1234, {}) << QStringList{"1", "2", "3", "4"};
    QTest::newRow("zero") << registerData(0, {}) << QStringList{"0"};
    QTest::newRow("not JSON") << QByteArray("<html/>") << QStringList{"0"};
    QTest::newRow("total as text") << QByteArray(R"({"totalNum":"88"})") << QStringList{"0"};
}

void tst_WinLogin::countShowsOneBoxPerDigit()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, boxes);
    serve(body);
    showWindow();
    QTRY_COMPARE(digits(), boxes);

    // A fresh answer rebuilds the row instead of adding to it.
    serve(registerData(57, {}));
    m_window->hide();
    showWindow(2);
    QTRY_COMPARE(digits(), (QStringList{"5", "7"}));
    // Counts the labels left in the window, not just those in the layout. Of the four boxes for
    // 1234 none may survive beside the two for 57; the check waits in case they are deleted later.
    QTRY_COMPARE(m_window->findChildren<QLabel *>(QStringLiteral("lawCountNum")).size(), 2);
}

void tst_WinLogin::digitBoxesKeepTheirSizeFromTheStart_data()
{
    QTest::addColumn<int>("total");
    QTest::newRow("one digit") << 8;
    QTest::newRow("four digits") << 1234;
}

// From the moment the count is handled, before anything else runs, every
// digit box stands in the row at the style sheet's 29 x 38, side by side:
// the row is never drawn with a box missing, squeezed or out of place.
void tst_WinLogin::digitBoxesKeepTheirSizeFromTheStart()
{
    QFETCH(int, total);
    // The size of 29 x 38 comes from the application's own style sheet, so the test needs the real
    // one.
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(true));
    // Takes the style sheet off again however the test ends, since a failing check returns early.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    // The window from init() was built before the style sheet was set, so a new one is built under
    // it.
    m_window.reset();
    m_window = std::make_unique<WinLogin>();
    m_window->resize(817, 620);
    serve(registerData(total, {}));
    // Problems are gathered as text, so the final message can name each bad box with its place and
    // size.
    QStringList seen;
    auto *option = m_window->findChild<RegisterDataOption *>();
    QVERIFY(option);
    // Connected after the window's own handler: runs the moment it returns.
    connect(option, &RegisterDataOption::signalGetRegisterData, this, [this, &seen] {
        auto *row = m_window->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_total"));
        QRect previous;
        for (int i = 0; i < row->count(); ++i) {
            QWidget *box = row->itemAt(i)->widget();
            const QRect at = box->geometry();
            // QRect::right() is left + width - 1. A box at x = 0 with a width of 29 ends at 28, so
            // the next one may start at 29 but not at 28.
            if (!box->isVisible() || at.size() != QSize(29, 38) || (i > 0 && at.left() <= previous.right()))
                seen << QStringLiteral("box %1 %2 at %3,%4 %5x%6")
                            .arg(i)
                            .arg(box->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                            .arg(at.x())
                            .arg(at.y())
                            .arg(at.width())
                            .arg(at.height());
            previous = at;
        }
        // An empty row never enters the loop and would otherwise pass unnoticed.
        if (row->count() == 0)
            seen << QStringLiteral("no boxes");
    });
    showWindow();
    // The boxes and the check above belong to the same signal emission, so once the digits are
    // there, seen is complete. A total of 1234 needs four.
    QTRY_COMPARE(digits().size(), QString::number(total).size());
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QStringLiteral("; "))));
}

void tst_WinLogin::emptyListShowsNoCard()
{
    serve(registerData(0, {}));
    showWindow();
    QTRY_COMPARE(digits(), QStringList{"0"});
    // A turn of the carousel must cope with a list that has nothing to show.
    step();
    const auto cards = m_window->findChildren<WigShowRegisterLawyer *>();
    // The window has two cards whatever the length of the list; with no entries both stay hidden.
    QCOMPARE(cards.size(), 2);
    for (WigShowRegisterLawyer *card : cards)
        QVERIFY(!card->isVisible());
}

void tst_WinLogin::carouselTakesTurnsRoundTheList()
{
    serve(registerData(
        3, {lawyer("a", "甲律师", "甲所"), lawyer("b", "乙律师", "乙所"), lawyer("c", "丙律师", "丙所")}));
    showWindow();
    QTRY_VERIFY(cardShowing("甲律师"));
    WigShowRegisterLawyer *previous = cardShowing("甲律师");
    QCOMPARE(previous->findChild<QLabel *>("label_lsLawOffice")->text(), QStringLiteral("甲所"));
    QCOMPARE(previous, m_window->findChildren<WigShowRegisterLawyer *>().first());

    // Wraps round after the third lawyer and goes one step further. Two cards share three names,
    // so 甲律师 appears first on one card and the next time on the other.
    for (const QString &name : QStringList{"乙律师", "丙律师", "甲律师", "乙律师"}) {
        step();
        WigShowRegisterLawyer *incoming = cardShowing(name);
        QVERIFY2(incoming, qPrintable(name));
        QVERIFY(incoming != previous);
        // The outgoing card slides out but stays shown while it moves.
        QVERIFY(previous->isVisible());
        previous = incoming;
    }
}

void tst_WinLogin::shorterListStartsAgain()
{
    serve(registerData(
        3, {lawyer("a", "甲律师", "甲所"), lawyer("b", "乙律师", "乙所"), lawyer("c", "丙律师", "丙所")}));
    showWindow();
    QTRY_VERIFY(cardShowing("甲律师"));
    step(); // 乙律师 on display; the next step would show the third entry

    // The position reached in the old list lies beyond the single entry of the new one, so the
    // window has to start again from the beginning.
    serve(registerData(1, {lawyer("d", "丁律师", "丁所")}));
    m_window->hide();
    showWindow(2);
    QTRY_VERIFY(cardShowing("丁律师"));
}

void tst_WinLogin::hidingStopsAndShowingRefetches()
{
    serve(registerData(2, {lawyer("a", "甲律师", "甲所"), lawyer("b", "乙律师", "乙所")}));
    showWindow();
    // Only direct children are searched, because the login form inside the window has a timer of
    // its own for the code countdown.
    auto *timer = m_window->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(timer);
    QTRY_VERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 3000);

    m_window->hide();
    // Checked right after hide(): the timer has to stop as part of hiding.
    QVERIFY(!timer->isActive());
    showWindow(2);
    QTRY_VERIFY(timer->isActive());
    // The new answer shows the next lawyer at once.
    QTRY_VERIFY(cardShowing("乙律师"));
}

void tst_WinLogin::headPictureCachedOrFetched()
{
    // The cache names a picture after the lawyer's id, so these names match the ids in the list
    // below.
    const QString cached = cacheDir(DIR_HEAD_IMAGE) + QStringLiteral("tst-winlogin-cached.png");
    const QString fetched = cacheDir(DIR_HEAD_IMAGE) + QStringLiteral("tst-winlogin-fetched.png");
    m_cachedFiles << cached << fetched;
    // A copy left by an earlier run would make the wait for the fetched file succeed at once.
    QFile::remove(fetched);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(cached));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The cached picture is served as well, so an unneeded request for it would succeed and be
    // recorded among the paths.
    m_service->serveFile("/heads/cached.png", png);
    m_service->serveFile("/heads/fetched.png", png);

    // The third id contains path steps. Used unchanged as a file name, it would lead out of the
    // picture folder.
    serve(registerData(
        2, {lawyer("tst-winlogin-cached", "甲律师", "甲所", m_service->url("/heads/cached.png")),
            lawyer("tst-winlogin-fetched", "乙律师", "乙所", m_service->url("/heads/fetched.png")),
            lawyer("../../escape", "丙律师", "丙所", m_service->url("/heads/fetched.png"))}));
    showWindow();
    QTRY_VERIFY(cardShowing("甲律师"));
    step();
    QTRY_VERIFY(QFile::exists(fetched));
    step();
    QTRY_VERIFY(cardShowing("丙律师"));
    // Gives the third picture time to be fetched and written before the test looks for stray
    // files.
    TestEnv::settle(200);

    QStringList paths;
    for (const FakeService::Request &request : m_service->requests())
        paths << request.path;
    QVERIFY(!paths.contains(QStringLiteral("/heads/cached.png")));
    QVERIFY(paths.contains(QStringLiteral("/heads/fetched.png")));
    // A service identifier never names a file outside the cache.
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/escape.png")));
    QVERIFY(!QFile::exists(cacheDir(QString()) + QStringLiteral("../escape.png")));
    // Registers the plain name inside the cache folder for removal too, in case the third picture
    // was stored under it.
    m_cachedFiles << cacheDir(DIR_HEAD_IMAGE) + QStringLiteral("escape.png");
}

void tst_WinLogin::seededAccountLogsInThroughTheDevService()
{
    TestChildProcess devservice;
    // Port 0 leaves the choice of a free port to the system, so the address has to be read from
    // the program's output.
    devservice.start(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../devservice/torvale-devservice"),
                     {QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY(devservice.waitForStarted(TestEnv::waitMs));
    QString baseUrl;
    QByteArray output;
    QDeadlineTimer deadline(TestEnv::waitMs);
    while (baseUrl.isEmpty() && !deadline.hasExpired()) {
        devservice.waitForReadyRead(100);
        // The output is collected over several reads, since the line with the address need not
        // arrive in one piece.
        output += devservice.readAllStandardOutput();
        baseUrl = QRegularExpression(QStringLiteral("listening on (\\S+)"))
                      .match(QString::fromUtf8(output))
                      .captured(1);
    }
    QVERIFY2(!baseUrl.isEmpty(), output.constData());
    ServerSetting::useBases(baseUrl, baseUrl, baseUrl, baseUrl);

    // A separate window, made after the new addresses are set; the one from init() stays unshown.
    WinLogin window;
    QSignalSpy loggedIn(&window, &WinLogin::signalLogin);
    window.show();
    // The account and password the README names.
    window.findChild<QLineEdit *>("led_name")->setText(QStringLiteral("13800000001"));
    window.findChild<QLineEdit *>("led_password")->setText(QStringLiteral("torvale123"));
    window.findChild<QPushButton *>("btn_login")->click();
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
    QCOMPARE(Global::instance()->userInfo().realname, QStringLiteral("张明远"));
    QCOMPARE(ImSdkTestControl::loggedInUser(), std::string("lawyer_zhang"));
    // The total reported by the development service has a single digit, so there is one box.
    QTRY_COMPARE(window.findChildren<QLabel *>(QStringLiteral("lawCountNum")).size(), 1);

    devservice.kill();
    // kill() does not wait for the process to end, so this does before the object goes out of
    // scope.
    devservice.waitForFinished(5000);
}

// Every widget of the login form is styled for the ancestors it is shown
// under, once: a form moved into its stack after being made elsewhere is
// restyled whole, an eighth of the login window's build.
void tst_WinLogin::loginFormIsStyledOnce()
{
    // Installed on the application, the filter sees the events of every widget and counts only the
    // style changes of led_name. It returns false, so the events still reach their targets.
    struct StyleChanges final : QObject
    {
        int count = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::StyleChange && watched->objectName() == QLatin1String("led_name"))
                ++count;
            return false;
        }
    } changes;
    // The window from init() has a led_name of its own, which this change restyles. The filter is
    // therefore installed only afterwards, and removed again before the sheet is taken off.
    qApp->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid gray; }"));
    qApp->installEventFilter(&changes);
    {
        // Building the window is enough; it is destroyed at the end of this block, while the
        // filter is still in place.
        const WinLogin window;
    }
    qApp->removeEventFilter(&changes);
    qApp->setStyleSheet(QString());
    // A count of zero would mean that the filter never saw the field, which is a different failure
    // from styling it twice.
    QVERIFY(changes.count > 0);
    QCOMPARE(changes.count, 1);
}

QTEST_MAIN(tst_WinLogin)
#include "tst_WinLogin.moc"
