/*
 * Checks the application's Global hub together with the windows it drives: tips, the busy
 * indicator and sliding panels, as well as the settings, user data and document clipboard it
 * holds. init() makes a hub before each test and cleanup() deletes it, which takes the tip and
 * indicator windows with it. The tests call the hub's functions and then look up the resulting
 * windows among the application's top-level widgets. One sandbox serves the whole run, so stored
 * settings outlast a single test while the hub's own state does not.
 */
#include "TestEnv.h"
#include "common/DlgProgress.h"
#include "common/Global.h"
#include "common/ToolTips.h"
#include "common/UiUtils.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMovie>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// Returns the first top-level widget of type T, hidden ones included, or null if there is none.
// Being hidden does not remove a window from this list, so a tip that has closed is still found.
template <typename T> T *topLevel()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *found = qobject_cast<T *>(widget))
            return found;
    }
    return nullptr;
}

// Counts hidden windows too. The meta-object must be the very same one, so subclasses do not
// count, unlike with the cast in topLevel().
int topLevelCount(const QMetaObject &type)
{
    int count = 0;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->metaObject() == &type)
            ++count;
    }
    return count;
}

} // namespace

class tst_Global : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installPathInTorvaleScope();
    void installPathIsWrittenOnlyWhenItChanged();
    void oneHubOneTipOneIndicator();
    void userInfoIsCopiedAndLogged();
    void docClipboard();
    void navigationSignalsCrossThreads();

    void tipsBeforeMainRectUseOrigin();
    void tipsSitAThirdOfTheWindowAboveItsCentre();
    void laterTipReplacesEarlier();
    void tipClosesAfterItsTime();
    void heldTipsWaitAndTheLastShowsOnRelease();
    void staticsDoNothingWithoutHub();

    void progressSitsAboveAnchor();

    void slideEnd_data();
    void slideEnd();
    void panelAnimatedTwiceIsListedOnce();
    void hideAndClearSlidPanels();
    void deletedPanelIsSkipped();

private:
    // Made once in initTestCase() and kept until the test object goes, so each new hub finds the
    // install path that an earlier one stored.
    QScopedPointer<TestEnv::Sandbox> m_sandbox;
};

void tst_Global::initTestCase()
{
    // The debug lines this test reads are off unless switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*.debug=true"));
    // Must exist before the first init() makes a hub, because the hub writes its settings and they
    // have to land below the sandbox's root.
    m_sandbox.reset(new TestEnv::Sandbox);
}

void tst_Global::init()
{
    // Some tests change this static value, and it would otherwise stay changed for the tests after
    // them.
    ToolTips::displayMs = 2000;
    Global::instance();
}

void tst_Global::cleanup()
{
    // Also ends the connections made to the hub, including those to lambdas that refer to a test's
    // local variables.
    delete Global::instance();
}

void tst_Global::installPathInTorvaleScope()
{
    // Names organisation and application explicitly, so the test reads that one scope whatever the
    // defaults are.
    QSettings settings(QStringLiteral("Torvale"), QStringLiteral("Torvale"));
    QVERIFY(settings.fileName().startsWith(m_sandbox->root()));
    const QString stored = settings.value(QStringLiteral("InstallPath")).toString();
    // Nothing here writes the value: it is there because init() made a hub.
    QCOMPARE(stored, QCoreApplication::applicationDirPath());
    QVERIFY(stored.startsWith(QLatin1Char('/')));
    QVERIFY(!stored.contains(QLatin1Char('\\')));
}

void tst_Global::installPathIsWrittenOnlyWhenItChanged()
{
    // Every start makes a hub: an unchanged path leaves the settings file as
    // it is (a write replaces the file), a moved installation corrects it.
    const QString file = QSettings().fileName();
    const auto inode = [&file] {
        struct stat info
        {
        };
        // Gives 0 when the file cannot be read, so the check below also proves that the settings
        // file exists before the hub is made again.
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t before = inode();
    QVERIFY(before != 0);
    delete Global::instance();
    Global::instance();
    // A rewritten settings file would be a new file with another inode number; the same number
    // means that the second hub wrote nothing.
    QCOMPARE(inode(), before);

    // QSettings objects for the same file share their values within a process, so the next hub
    // sees this path without an explicit sync().
    QSettings().setValue(QStringLiteral("InstallPath"), QStringLiteral("/opt/elsewhere"));
    delete Global::instance();
    Global::instance();
    QCOMPARE(QSettings().value(QStringLiteral("InstallPath")).toString(),
             QCoreApplication::applicationDirPath());
}

void tst_Global::oneHubOneTipOneIndicator()
{
    QCOMPARE(Global::instance(), Global::instance());
    // The tip window comes with the first tip and the busy wheel with the
    // first wait, each serving every later one.
    QCOMPARE(topLevelCount(ToolTips::staticMetaObject), 0);
    QCOMPARE(topLevelCount(DlgProgress::staticMetaObject), 0);
    Global::showInfoTip(QStringLiteral("保存成功"));
    // A tip of another kind reuses the same window, so the count below stays at 1.
    Global::showErrorTip(QStringLiteral("上传失败"));
    QCOMPARE(topLevelCount(ToolTips::staticMetaObject), 1);
    Global::showProgress(QPoint(10, 10));
    Global::showProgress(QPoint(20, 20));
    QCOMPARE(topLevelCount(DlgProgress::staticMetaObject), 1);

    // Shutdown deletes the companions with the hub; the next hub has its own.
    delete Global::instance();
    QCOMPARE(topLevelCount(ToolTips::staticMetaObject), 0);
    QCOMPARE(topLevelCount(DlgProgress::staticMetaObject), 0);
    Global::instance();
    Global::showInfoTip(QStringLiteral("完成"));
    QCOMPARE(topLevelCount(ToolTips::staticMetaObject), 1);
    Global::showProgress(QPoint(10, 10));
    QCOMPARE(topLevelCount(DlgProgress::staticMetaObject), 1);
    Global::hideProgress();
}

void tst_Global::userInfoIsCopiedAndLogged()
{
    UserNet::UserInfo info;
    info.bindAllUserId = QStringLiteral("b-42");
    info.realname = QStringLiteral("张三");
    // The test fails if this exact line does not arrive, which is why initTestCase() switches the
    // debug output on.
    QTest::ignoreMessage(QtDebugMsg, "bindAllUserId====b-42");
    Global::instance()->setUserInfo(info);
    // Changes only the caller's object. The hub must still hold 张三, so it may not keep a reference
    // to what it was given.
    info.realname = QStringLiteral("changed afterwards");
    QCOMPARE(Global::instance()->userInfo().realname, QStringLiteral("张三"));
    QCOMPARE(Global::instance()->userInfo().bindAllUserId, QStringLiteral("b-42"));
}

void tst_Global::docClipboard()
{
    Global *hub = Global::instance();
    QCOMPARE(hub->docClipboardMode(), -1);
    // Both output arguments start with leftovers, to show that an empty clipboard overwrites them
    // with -1 and an empty string and does not leave them alone.
    int mode = 7;
    QString source = QStringLiteral("stale");
    QVERIFY(hub->docClipboard(mode, source).isEmpty());
    QCOMPARE(mode, -1);
    QVERIFY(source.isEmpty());

    Network::CaseFile folder;
    folder.id = QStringLiteral("f1");
    Network::CaseFile file;
    file.id = QStringLiteral("d2");
    hub->setDocClipboard({folder, file}, 1, QStringLiteral("/案件/证据"));
    QCOMPARE(hub->docClipboardMode(), 1);
    const QVector<Network::CaseFile> held = hub->docClipboard(mode, source);
    QCOMPARE(held.size(), 2);
    // The order of the entries is kept: the file went in second and comes out at index 1.
    QCOMPARE(held.at(1).id, QStringLiteral("d2"));
    QCOMPARE(mode, 1);
    QCOMPARE(source, QStringLiteral("/案件/证据"));

    // A new set replaces the old one: one entry is left, not three, and the mode goes from 1 to 0.
    hub->setDocClipboard({file}, 0, QStringLiteral("/b"));
    QCOMPARE(hub->docClipboardMode(), 0);
    QCOMPARE(hub->docClipboard(mode, source).size(), 1);
}

void tst_Global::navigationSignalsCrossThreads()
{
    // The IM layer emits from its own threads: the page selectors must queue.
    Global *hub = Global::instance();
    QString caseId;
    int casePage = -1;
    int taskPage = -1;
    int friendPage = -1;
    int selvardPage = -1;
    // Queued although sender and receiver share a thread here: the arguments then have to be
    // stored as meta types, just as they are between threads.
    connect(
        hub, &Global::signalGotoCase, this,
        [&](const QString &id, Common::ShowCasePage page) {
            caseId = id;
            casePage = page;
        },
        Qt::QueuedConnection);
    connect(
        hub, &Global::signalGotoTeamTask, this,
        [&](const QString &, Common::ShowTaskMsgPage page, int sub) {
            taskPage = page;
            friendPage = sub;
        },
        Qt::QueuedConnection);
    connect(
        hub, &Global::signalGotoSelvard, this,
        [&](const QString &, Common::ShowSelvardPage page) { selvardPage = page; }, Qt::QueuedConnection);

    emit hub->signalGotoCase(QStringLiteral("c-1"), Common::CasePageDocuments);
    emit hub->signalGotoTeamTask(QString(), Common::TaskMsgPageFriends, Common::FriendPageTeams);
    emit hub->signalGotoSelvard(QStringLiteral("o-9"), Common::SelvardPageEntry);
    // Queued calls to one receiver run in the order they were sent. Once this last one has
    // arrived, the case and task values are in place and need no wait of their own.
    QTRY_COMPARE(selvardPage, 4);
    QCOMPARE(caseId, QStringLiteral("c-1"));
    // These comparisons also pin the numeric values of the page enums, so inserting an entry
    // before one of them fails here.
    QCOMPARE(casePage, 2);
    QCOMPARE(taskPage, 1);
    QCOMPARE(friendPage, 3);
}

void tst_Global::tipsBeforeMainRectUseOrigin()
{
    Global::showInfoTip(QStringLiteral("保存成功"));
    ToolTips *tip = topLevel<ToolTips>();
    QVERIFY(tip->isVisible());
    // No main window: a null rectangle, so the tip's top is at the centre's y.
    QCOMPARE(tip->pos(), QPoint(-(tip->width() / 2), 0));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_msg"))->text(), QStringLiteral("保存成功"));
}

void tst_Global::tipsSitAThirdOfTheWindowAboveItsCentre()
{
    QMainWindow window;
    window.resize(900, 600);
    Global::instance()->setMainWindow(&window);
    // The centre is passed separately and not worked out from the rectangle; centerPoint() returns
    // it as given.
    Global::instance()->setMainRect(QRect(100, 100, 900, 600), QPoint(551, 401));
    QCOMPARE(Global::centerPoint(), QPoint(551, 401));
    QCOMPARE(Global::instance()->mainRect(), QRect(100, 100, 900, 600));
    Global::showWarningTip(QStringLiteral("请选择文件"));
    ToolTips *tip = topLevel<ToolTips>();
    // A third of the height 600 is 200, so the tip's top is at y = 401 - 200 = 201, centred on x =
    // 551.
    QCOMPARE(tip->pos(), QPoint(551 - tip->width() / 2, 401 - 600 / 3));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_msg_icon"))->property("type").toString(),
             QStringLiteral("warning"));

    // The window moved: the tip window follows before its next tip.
    Global::instance()->setMainRect(QRect(200, 100, 900, 600), QPoint(651, 401));
    const int indicatorWidth = topLevel<DlgProgress>()->width();
    // Following the window uses another formula than showing a tip: x is offset by half the busy
    // indicator's width, not the tip's, and y is 401 / 2 + 30 = 230.
    QCOMPARE(tip->pos(), QPoint(651 - indicatorWidth / 2, 401 / 2 + 30));
}

void tst_Global::laterTipReplacesEarlier()
{
    // Long enough that the first tip cannot close by itself during the test.
    ToolTips::displayMs = 10000;
    Global::showErrorTip(QStringLiteral("上传失败，请稍后再试"));
    ToolTips *tip = topLevel<ToolTips>();
    const int longWidth = tip->width();
    QTimer *timer = tip->findChild<QTimer *>();
    QVERIFY(timer);
    // Lets the first tip's time run down, so that a timer which was not restarted can be told from
    // a fresh one.
    QTest::qWait(50);
    Global::showInfoTip(QStringLiteral("完成"));

    QCOMPARE(topLevelCount(ToolTips::staticMetaObject), 1);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_msg"))->text(), QStringLiteral("完成"));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_msg_icon"))->property("type").toString(),
             QStringLiteral("info"));
    // The window shrinks to the shorter text, and the next check shows that it is centred again
    // with the new width.
    QVERIFY(tip->width() < longWidth);
    QCOMPARE(tip->pos().x(), -(tip->width() / 2));
    // The later tip's time starts again.
    QVERIFY(timer->isActive());
    // Without a restart at most about 9950 ms would be left after the 50 ms wait; more than 9960
    // means that the time began anew.
    QVERIFY(timer->remainingTime() > 10000 - 40);
}

void tst_Global::tipClosesAfterItsTime()
{
    ToolTips::displayMs = 30;
    Global::showInfoTip(QStringLiteral("保存成功"));
    ToolTips *tip = topLevel<ToolTips>();
    QVERIFY(tip->isVisible());
    QTRY_VERIFY(!tip->isVisible());
}

void tst_Global::heldTipsWaitAndTheLastShowsOnRelease()
{
    Global::holdTips();
    // Two tips of different kinds are held; the second takes the first one's place, so the error
    // tip is never seen.
    Global::showErrorTip(QStringLiteral("网络错误"));
    Global::showWarningTip(QStringLiteral("请求服务器失败"));
    QCOMPARE(topLevelCount(ToolTips::staticMetaObject), 0);

    // Released once the main window is placed: centred on it, the last tip.
    QMainWindow window;
    window.resize(900, 600);
    Global::instance()->setMainWindow(&window);
    // Has to come before releaseTips(): the held tip is placed on release and would otherwise sit
    // at the origin.
    Global::instance()->setMainRect(QRect(100, 100, 900, 600), QPoint(551, 401));
    Global::releaseTips();
    ToolTips *tip = topLevel<ToolTips>();
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_msg"))->text(), QStringLiteral("请求服务器失败"));
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("label_msg_icon"))->property("type").toString(),
             QStringLiteral("warning"));
    // Same place as for a tip shown directly: y = 401 - 200 = 201.
    QCOMPARE(tip->pos(), QPoint(551 - tip->width() / 2, 401 - 600 / 3));

    // Once released, tips show at once, and a second release repeats nothing.
    tip->hide();
    // The held tip was used up by the first release, so the hidden window stays hidden.
    Global::releaseTips();
    QVERIFY(!tip->isVisible());
    Global::showInfoTip(QStringLiteral("保存成功"));
    QVERIFY(tip->isVisible());

    // A hub made anew holds nothing.
    Global::holdTips();
    delete Global::instance();
    Global::instance();
    Global::showInfoTip(QStringLiteral("完成"));
    QVERIFY(topLevel<ToolTips>()->isVisible());
}

void tst_Global::staticsDoNothingWithoutHub()
{
    // The static functions must not bring the hub back: with none alive they return without making
    // a window, as the two counts show.
    delete Global::instance();
    Global::showInfoTip(QStringLiteral("nobody sees this"));
    Global::showProgress(QPoint(10, 10));
    Global::hideProgress();
    QCOMPARE(topLevelCount(ToolTips::staticMetaObject), 0);
    QCOMPARE(topLevelCount(DlgProgress::staticMetaObject), 0);
    // Puts a hub back, so that the test ends in the state init() set up.
    Global::instance();
}

void tst_Global::progressSitsAboveAnchor()
{
    Global::showProgress(Global::centerPoint());
    DlgProgress *indicator = topLevel<DlgProgress>();
    QVERIFY(indicator);
    // 60 is the size before scaling, so the expected value follows the screen's density.
    QCOMPARE(indicator->size(), QSize(scaleByDpi(60), scaleByDpi(60)));
    QMovie *movie = indicator->findChild<QLabel *>(QStringLiteral("label"))->movie();
    QVERIFY(movie);
    QVERIFY(movie->isValid());
    // The anchor is the middle of the indicator's bottom edge. With no main rectangle set it is
    // (0, 0), so the whole indicator lies above the origin.
    QCOMPARE(indicator->pos(), QPoint(-(indicator->width() / 2), -indicator->height()));
    QVERIFY(indicator->isVisible());
    QCOMPARE(movie->state(), QMovie::Running);

    Global::showProgress(QPoint(301, 400));
    // For an indicator 60 pixels wide and high this is (301 - 30, 400 - 60) = (271, 340).
    QCOMPARE(indicator->pos(), QPoint(301 - indicator->width() / 2, 400 - indicator->height()));

    Global::hideProgress();
    QVERIFY(!indicator->isVisible());
    // Hiding also stops the movie, so it does not keep running unseen.
    QCOMPARE(movie->state(), QMovie::NotRunning);
}

void tst_Global::slideEnd_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QRect>("end");
    QTest::addColumn<bool>("visibleAfter");
    // The direction alone decides what happens at the end: moving left or down leaves the panel
    // shown, moving right or up hides it. Here x goes from 100 to 0, which is left.
    QTest::newRow("left, sliding in") << QRect(100, 0, 50, 40) << QRect(0, 0, 50, 40) << true;
    QTest::newRow("right, sliding out") << QRect(0, 0, 50, 40) << QRect(100, 0, 50, 40) << false;
    QTest::newRow("up, sliding out") << QRect(0, 100, 50, 40) << QRect(0, 0, 50, 40) << false;
    QTest::newRow("down, sliding in") << QRect(0, 0, 50, 40) << QRect(0, 100, 50, 40) << true;
}

void tst_Global::slideEnd()
{
    QFETCH(QRect, start);
    QFETCH(QRect, end);
    QFETCH(bool, visibleAfter);
    QWidget area;
    area.resize(300, 300);
    area.show();
    auto *panel = new QWidget(&area);
    panel->hide();

    Global::instance()->animateGeometry(panel, start, end, 20);
    // The panel was hidden before the call, so animateGeometry() shows it at the start, even for a
    // slide that ends hidden.
    QVERIFY(!panel->isHidden());
    QTRY_COMPARE(panel->geometry(), end);
    // The last geometry is set before the animation reports its end, so the hiding may still be
    // due when the wait above returns.
    QCoreApplication::processEvents();
    QCOMPARE(!panel->isHidden(), visibleAfter);
}

void tst_Global::panelAnimatedTwiceIsListedOnce()
{
    QWidget area;
    auto *first = new QWidget(&area);
    auto *second = new QWidget(&area);
    Global *hub = Global::instance();
    hub->animateGeometry(first, QRect(100, 0, 10, 10), QRect(0, 0, 10, 10), 10);
    QTRY_COMPARE(first->geometry(), QRect(0, 0, 10, 10));
    hub->animateGeometry(second, QRect(100, 0, 10, 10), QRect(0, 0, 10, 10), 10);
    QTRY_COMPARE(second->geometry(), QRect(0, 0, 10, 10));
    hub->animateGeometry(first, QRect(0, 0, 10, 10), QRect(100, 0, 10, 10), 10);
    // The area is never shown, so isVisible() would be false throughout; isHidden() tells whether
    // the panel itself was hidden.
    QTRY_VERIFY(first->isHidden());

    // The second slide of the first panel neither adds an entry nor moves the old one behind the
    // other panel.
    QCOMPARE(hub->slidPanels(), (QVector<QWidget *>{first, second}));
}

void tst_Global::hideAndClearSlidPanels()
{
    QWidget area;
    // Needed for the isVisible() checks: a child counts as visible only while its parent is shown.
    area.show();
    auto *first = new QWidget(&area);
    auto *second = new QWidget(&area);
    Global *hub = Global::instance();
    hub->animateGeometry(first, QRect(100, 0, 10, 10), QRect(0, 0, 10, 10), 10);
    QTRY_COMPARE(first->geometry(), QRect(0, 0, 10, 10));
    hub->animateGeometry(second, QRect(100, 0, 10, 10), QRect(0, 0, 10, 10), 10);
    QTRY_COMPARE(second->geometry(), QRect(0, 0, 10, 10));
    QVERIFY(first->isVisible() && second->isVisible());

    hub->hideSlidPanels();
    QVERIFY(first->isHidden() && second->isHidden());

    first->show();
    // Clearing forgets the panels without hiding them, so the next hideSlidPanels() leaves the
    // first one visible.
    hub->clearSlidPanels();
    QVERIFY(hub->slidPanels().isEmpty());
    hub->hideSlidPanels();
    QVERIFY(first->isVisible());
}

void tst_Global::deletedPanelIsSkipped()
{
    QWidget area;
    auto *panel = new QWidget(&area);
    Global *hub = Global::instance();
    hub->animateGeometry(panel, QRect(0, 0, 10, 10), QRect(100, 0, 10, 10), 10);
    delete panel;
    // Longer than the 10 ms slide, so its end passes while the panel is already gone.
    QTest::qWait(40);
    hub->hideSlidPanels();
    // The entry is kept but reads as null after the panel's deletion, so anyone walking through
    // slidPanels() has to expect null pointers.
    QCOMPARE(hub->slidPanels(), QVector<QWidget *>{nullptr});
}

QTEST_MAIN(tst_Global)
#include "tst_Global.moc"
