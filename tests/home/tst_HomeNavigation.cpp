/*
 * Drives the home stack against a fake service and checks which page is current, which requests
 * went out and which navigation signals the Global hub sent. Tests start a move by calling a slot,
 * clicking a tile or button, or emitting the dashboard's own signal. Page changes are checked
 * directly after the trigger, while anything that depends on a reply is waited for. Pages opened a
 * second time must be the same objects, so several tests count the instances. The user is set once
 * for the whole run, while routes, requests and the tip are cleared before each test.
 */
#include "FakeService.h"
#include "RequestFor.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "contacts/WigContactsManager.h"
#include "home/HomePageManger.h"
#include "home/WigHome.h"
#include "home/WigHomeCal.h"
#include "home/WigHomeCase.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The home stack: its pages, the case statistics, the calculator page and
// where a double-clicked dynamic leads.
class tst_HomeNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void everyDashboardShowAsksTheCounters();
    void dynamicsNavigate_data();
    void dynamicsNavigate();
    void refusedDynamicShowsTheMessage();
    void statisticsOpenOnTheTileTab();
    void calculatorPageOpensOnLitigation();

private:
    // Counts the requests recorded since init() last cleared them, so the expected numbers are
    // totals within one test.
    int countRequests() const { return m_service.requestsFor("msgController", "getIndexCount").size(); }
    QVector<FakeService::Request> caseLists() const
    {
        return m_service.requestsFor("lawCaseController", "getLawCaseList");
    }
    // The calculator page has a stacked widget of the same name. It lies inside this one, and
    // findChild() meets the outer widget first, so the result is a page of the home stack.
    static QWidget *current(HomePageManger &stack)
    {
        return stack.findChild<QStackedWidget *>("stackedWidget")->currentWidget();
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_HomeNavigation::initTestCase()
{
    registerMetaTypes();
    // QSignalSpy can store just those argument types that the meta-type system knows. Both enums
    // are read back from recorded signals in dynamicsNavigate(), so they must be registered before
    // a spy is made.
    qRegisterMetaType<Common::ShowCasePage>("Common::ShowCasePage");
    qRegisterMetaType<Common::ShowTaskMsgPage>("Common::ShowTaskMsgPage");
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // Set once, as no test here changes the user; dynamicsNavigate() expects this id in its
    // request.
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1");
    Global::instance()->setUserInfo(me);
}

void tst_HomeNavigation::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // The pages send requests that a test may not care about. These get an empty object, so a test
    // has to route just the replies it needs.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
}

void tst_HomeNavigation::cleanupTestCase()
{
    m_service.stop();
}

// Each return to the dashboard must ask for the counters again: the first show makes 1,
// slotGoHome() makes 2, and the two setCurrentIndex(0) calls bring the total to 4.
void tst_HomeNavigation::everyDashboardShowAsksTheCounters()
{
    HomePageManger stack(nullptr);
    stack.show();
    QTRY_COMPARE(countRequests(), 1);
    // Leaves the dashboard first, so that slotGoHome() is a real return to it.
    stack.slotGocal(0);
    stack.slotGoHome();
    QTRY_COMPARE(countRequests(), 2);
    stack.slotGoContact();
    stack.setCurrentIndex(0);
    stack.slotGoContact();
    // The contacts page has been opened twice by now, yet there must be one instance: the second
    // visit shows the page built by the first.
    QCOMPARE(stack.findChildren<WigContactsManager *>().size(), 1);
    QCOMPARE(current(stack), stack.findChild<WigContactsManager *>());
    stack.setCurrentIndex(0);
    QTRY_COMPARE(countRequests(), 4);
}

// The expected column is a key into the map of spies in dynamicsNavigate(). Module names are
// matched by exact case, so "lawCase" opens a case while "LawCase" leads nowhere, just like an
// unknown name.
void tst_HomeNavigation::dynamicsNavigate_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("expected"); // the hub signal, empty for none

    QTest::newRow("case") << "lawCase"
                          << "case";
    QTest::newRow("work record") << "workRecord"
                                 << "workRecord";
    QTest::newRow("schedule") << "agenda"
                              << "schedule";
    QTest::newRow("task") << "task"
                          << "task";
    QTest::newRow("advisory unit") << "lawUnit"
                                   << "unit";
    QTest::newRow("other case of letters") << "LawCase"
                                           << "";
    QTest::newRow("unknown") << "repository"
                             << "";
}

void tst_HomeNavigation::dynamicsNavigate()
{
    QFETCH(QString, module);
    QFETCH(QString, expected);
    // The service keeps this handler after the test has returned, until init() clears the routes.
    // The module is therefore captured by value, not by reference.
    m_service.onAction("msgController", "getDynamicModule", [module](const FakeService::Request &) {
        return FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"module", module}, {"moduleId", "id9"}, {"status", 1}}).toJson());
    });
    HomePageManger stack(nullptr);
    Global *hub = Global::instance();
    // All five spies must exist before the signal is emitted, because a spy records nothing from
    // before its creation.
    QSignalSpy cases(hub, &Global::signalGotoCase);
    QSignalSpy records(hub, &Global::signalGotoWorkRecord);
    QSignalSpy schedules(hub, &Global::signalGotoSchedule);
    QSignalSpy tasks(hub, &Global::signalGotoTeamTask);
    QSignalSpy units(hub, &Global::signalGotoAdvisoryUnit);
    // Emits the dashboard's signal directly, so no list entry has to be loaded and double-clicked.
    emit stack.findChild<WigHome *>()->signalGetDynamicModule("dy1");
    FakeService::Request request;
    QVERIFY(waitForRequest(m_service, request, "msgController", "getDynamicModule"));
    QCOMPARE(request.field("dynamicId"), QStringLiteral("dy1"));
    QCOMPARE(request.field("allUserId"), QStringLiteral("u1"));
    const QMap<QString, QSignalSpy *> spies{{"case", &cases},
                                            {"workRecord", &records},
                                            {"schedule", &schedules},
                                            {"task", &tasks},
                                            {"unit", &units}};
    // An expected signal can be waited for, but the absence of one cannot, so those rows pause for
    // 200 ms to give a wrong signal time to appear.
    if (!expected.isEmpty())
        QTRY_COMPARE(spies.value(expected)->count(), 1);
    else
        TestEnv::settle(200);
    // Checks the other targets as well: for "task" that spy must have 1 and the remaining four 0.
    // With an empty expectation no key matches, so all five must have 0.
    for (auto it = spies.cbegin(); it != spies.cend(); ++it)
        QCOMPARE(it.value()->count(), it.key() == expected ? 1 : 0);
    if (expected.isEmpty())
        return;
    const QList<QVariant> arguments = spies.value(expected)->first();
    QCOMPARE(arguments.first().toString(), QStringLiteral("id9"));
    // The case and task signals carry more than the id: the page to open and, for a task, a
    // further number that must be 0.
    if (expected == QLatin1String("case"))
        QCOMPARE(arguments.at(1).value<Common::ShowCasePage>(), Common::CasePageDetails);
    if (expected == QLatin1String("task")) {
        QCOMPARE(arguments.at(1).value<Common::ShowTaskMsgPage>(), Common::TaskMsgPageTask);
        QCOMPARE(arguments.at(2).toInt(), 0);
    }
}

// The module is "lawCase", which does navigate in dynamicsNavigate() when the status is 1. Here
// the status is 0, so the message must appear as a tip and the dashboard must stay.
void tst_HomeNavigation::refusedDynamicShowsTheMessage()
{
    m_service.onAction("msgController", "getDynamicModule",
                       FakeService::Reply::json(
                           R"({"module":"lawCase","moduleId":"c9","status":0,"msg":"该案件已被删除"})"));
    HomePageManger stack(nullptr);
    stack.show();
    QSignalSpy cases(Global::instance(), &Global::signalGotoCase);
    emit stack.findChild<WigHome *>()->signalGetDynamicModule("dy1");
    // The tip is the sign that the reply has been handled. Checking the spy before it could pass
    // too early.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("该案件已被删除"));
    QCOMPARE(cases.count(), 0);
    QCOMPARE(current(stack), stack.findChild<WigHome *>());
}

void tst_HomeNavigation::statisticsOpenOnTheTileTab()
{
    // The three counters differ, so each text checked below can have come from just one of them: 0
    // for new, 7 for current and 2 for closed cases.
    m_service.onAction(
        "msgController", "getIndexCount",
        FakeService::Reply::json(R"({"monthNewCaseCnt":0,"doingCaseCnt":7,"monthDoneCaseCnt":2})"));
    // The case list asks for its categories before its cases.
    m_service.onAction("lawCaseTagController", "getLawCaseTagList",
                       FakeService::Reply::json(R"({"list":[{"tagId":"t1","name":"全部"}]})"));
    HomePageManger stack(nullptr);
    stack.resize(1000, 700);
    stack.show();
    auto *home = stack.findChild<WigHome *>();
    // The page opened by the click must state the 7 at once, so the reply with the counters has to
    // arrive before the tile is clicked.
    QTRY_COMPARE(home->findChild<QLabel *>("lb_incase")->text(), QStringLiteral("7"));
    // The tile is looked up as a plain QWidget, which has no click(), so a mouse event is sent to
    // it.
    QTest::mouseClick(home->findChild<QWidget *>("widget_zaiban"), Qt::LeftButton);
    auto *page = stack.findChild<WigHomeCase *>();
    QVERIFY(page);
    QCOMPARE(current(stack), page);
    QCOMPARE(page->findChild<QLabel *>("label_text")->text(), QStringLiteral("在办案件共 7 个"));
    QVERIFY(page->findChild<QToolButton *>("toolButton_inCase")->isChecked());
    // The list loads the stored filter as it is shown.
    QTRY_VERIFY(!caseLists().isEmpty());
    // This tile filters by status and leaves the parameter empty. The next one does the reverse,
    // so changing tiles must also clear the field that the earlier filter used.
    QCOMPARE(caseLists().last().field("status"), QStringLiteral("2101"));
    QCOMPARE(caseLists().last().field("parameter"), QString());

    // Back on the dashboard, the first tile opens the page again.
    page->findChild<QPushButton *>("pushButton_fanhui")->click();
    QCOMPARE(current(stack), home);
    QTest::mouseClick(home->findChild<QWidget *>("widget_xinshou"), Qt::LeftButton);
    // The second tile must reuse the page object, so the pointer page stays valid for the checks
    // that follow.
    QCOMPARE(stack.findChildren<WigHomeCase *>().size(), 1);
    const QDate today = QDate::currentDate();
    QCOMPARE(page->findChild<QLabel *>("label_text")->text(),
             QStringLiteral("%1年%2月 本月新收案件共 0 个").arg(today.year()).arg(today.month()));
    // The request of the first tile is still in the list. Polling the last entry waits until the
    // new filter's request has been added behind it.
    QTRY_COMPARE(caseLists().last().field("parameter"), QStringLiteral("newCase"));
    QCOMPARE(caseLists().last().field("status"), QString());

    // A tab on the page asks for its list at once.
    m_service.clearRequests();
    // With the recorded requests cleared just before, exactly one list request must follow this
    // click.
    page->findChild<QToolButton *>("toolButton_endCase")->click();
    // The text changes with the click itself, with the 2 that the dashboard already received,
    // while the request has to be waited for.
    QCOMPARE(page->findChild<QLabel *>("label_text")->text(),
             QStringLiteral("%1年%2月 本月结案共 2 个").arg(today.year()).arg(today.month()));
    QTRY_COMPARE(caseLists().size(), 1);
    QCOMPARE(caseLists().first().field("parameter"), QStringLiteral("monthDoneCase"));
}

// Opens the calculators, switches the tab, goes back and opens them again. The page must start on
// litigation both times.
void tst_HomeNavigation::calculatorPageOpensOnLitigation()
{
    HomePageManger stack(nullptr);
    stack.show();
    auto *home = stack.findChild<WigHome *>();
    home->findChild<QPushButton *>("btn_calculator")->click();
    auto *calculators = stack.findChild<WigHomeCal *>();
    QVERIFY(calculators);
    QCOMPARE(current(stack), calculators);
    auto *tabs = calculators->findChild<QStackedWidget *>("stackedWidget");
    QVERIFY(calculators->findChild<QRadioButton *>("btn_litigation")->isChecked());
    QCOMPARE(tabs->currentIndex(), 0);
    // Moves away from tab 0, so that finding tab 0 after the second opening shows a real reset.
    calculators->findChild<QRadioButton *>("btn_interest1")->click();
    QCOMPARE(tabs->currentIndex(), 2);

    QSignalSpy home_(calculators, &WigHomeCal::signalGoHome);
    calculators->findChild<QPushButton *>("pushButton_fanhui")->click();
    QCOMPARE(home_.count(), 1);
    QCOMPARE(current(stack), home);
    home->findChild<QPushButton *>("btn_calculator")->click();
    // The page is the same object as before, so its return to the first tab is done on opening,
    // not by building it anew.
    QCOMPARE(stack.findChildren<WigHomeCal *>().size(), 1);
    QVERIFY(calculators->findChild<QRadioButton *>("btn_litigation")->isChecked());
    QCOMPARE(tabs->currentIndex(), 0);
}

QTEST_MAIN(tst_HomeNavigation)
#include "tst_HomeNavigation.moc"
