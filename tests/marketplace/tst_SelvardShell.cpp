/*
 * Runs the real marketplace widgets against a FakeService that returns canned JSON and records the
 * requests it gets. Some tests drive SelvardManager, the root that switches between the join
 * wizard and the shell; others drive WigSelvard, the shell that opens orders and shows unread
 * counts. A test sets its routes first, then calls a slot or emits a signal on the Global or
 * SelvardGlobal hub, and polls until the request or widget appears. Service, directories and user
 * are set up once, while routes and recorded requests are reset before each test.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/SelvardManager.h"
#include "marketplace/WigContractAdvisBench.h"
#include "marketplace/WigFinishedPage.h"
#include "marketplace/WigJionHomePage.h"
#include "marketplace/WigJionUploadContract.h"
#include "marketplace/WigOrderDetails.h"
#include "marketplace/WigOrderflow.h"
#include "marketplace/WigSelvard.h"
#include "marketplace/WigSelvardBench.h"
#include "marketplace/WigSelvardSquare.h"
#include "marketplace/WigSelvardSquareItem.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The marketplace root and shell: the join check, the review push, the
// unread counts and on which page an order opens.
class tst_SelvardShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void joinStatusChoosesThePage_data();
    void joinStatusChoosesThePage();
    void aFailedCheckChangesNothing();
    void reviewPush();
    void unreadCounts();
    void orderRouting_data();
    void orderRouting();
    void openingAnOrderMarksItReadAndCountsAgain();
    void aFailedOrderOpensNothing();
    void pagesFromOtherModules();
    void anOpenPanelCoversTheShellAfterAResize();

private:
    // The result flag is separate from the other values, so a test can send a refused answer that
    // still carries data.
    void answerCheck(int status, int grade, const QString &option, bool result = true);
    void answerOrder(const QJsonObject &bean, bool result = true);
    int requestsTo(const QString &path) const;

    // Members are destroyed in reverse order: the sandbox goes first, then the temporary
    // directory, and the service last.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// A failed check in here makes Qt Test skip all the tests, so none runs without the fake service.
void tst_SelvardShell::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and file database go into the temporary directory, which keeps the run away from the
    // user's own data.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    // Ownership of an order is decided by this id, not by allUserId: the routing rows for the
    // user's own orders carry b1001.
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

// Also runs before every data row. Clearing the requests lets each row count from zero, and the
// fallback gives a bare success to paths the test does not route.
void tst_SelvardShell::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
}

void tst_SelvardShell::cleanupTestCase()
{
    m_service.stop();
}

void tst_SelvardShell::answerCheck(int status, int grade, const QString &option, bool result)
{
    const QJsonObject body{
        {"result", result}, {"status", status}, {"lawyerGrade", grade}, {"option", option}};
    m_service.onPath("/hetong/quorbel/checkHetongLawyer",
                     FakeService::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void tst_SelvardShell::answerOrder(const QJsonObject &bean, bool result)
{
    // The result flag sits at the top level and the order under data.serviceInfoBean, the nesting
    // the shell expects from orderInfo.
    const QJsonObject body{{"result", result}, {"data", QJsonObject{{"serviceInfoBean", bean}}}};
    m_service.onPath("/hetong/quorbel/service/orderInfo",
                     FakeService::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

// Takes the path without its common prefix and counts the requests recorded since init() last
// cleared them.
int tst_SelvardShell::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(QStringLiteral("/hetong/quorbel/") + path).size();
}

void tst_SelvardShell::joinStatusChoosesThePage_data()
{
    // Only status 1 leads to the shell. Statuses 2 and 3 also report entering, but they show the
    // wizard's result page, and 0 and 4 start the wizard from its first step.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("enters");
    QTest::newRow("not applied") << 0 << false;
    QTest::newRow("joined") << 1 << true;
    QTest::newRow("under review") << 2 << true;
    QTest::newRow("rejected") << 3 << true;
    QTest::newRow("withdrawn") << 4 << false;
}

void tst_SelvardShell::joinStatusChoosesThePage()
{
    QFETCH(int, status);
    QFETCH(bool, enters);
    answerCheck(status, 1, QStringLiteral("资料不全"));
    SelvardManager root;
    root.resize(900, 600);
    root.show();
    // The spy must exist before the check starts, or the signal could be missed.
    QSignalSpy enter(&root, &SelvardManager::signalEnterSelvard);
    root.slotGotoStep();
    QVERIFY(enter.wait(TestEnv::waitMs));
    QCOMPARE(enter.first().first().toBool(), enters);
    // Every row sends grade 1, so the label is expected each time. isVisibleTo ignores whether the
    // shell itself is on screen, which it is not while the wizard is the current page.
    QVERIFY(root.shell()->workbench()->findChild<QLabel *>("label_selvardVip")->isVisibleTo(root.shell()));
    if (status == 1) {
        QCOMPARE(root.currentPage(), root.shell());
        QVERIFY(root.shell()->findChild<QToolButton *>("toolButton_wdgzt")->isChecked());
        QCOMPARE(root.shell()->findChild<QStackedWidget *>("stackedWidget")->currentWidget(),
                 root.shell()->workbench());
        // The wizard is created on demand, so a joined lawyer never gets one.
        QVERIFY(!root.wizard());
    } else {
        QCOMPARE(root.currentPage(), root.wizard());
        if (status == 2 || status == 3) {
            QCOMPARE(root.wizard()->step(), 3);
            // The result page counts from one lower than the status: 2 (under review) shows index
            // 1, and 3 (rejected) shows index 2.
            QCOMPARE(root.wizard()->finishedPage()->currentStatusIndex(), status - 1);
        } else {
            QCOMPARE(root.wizard()->step(), 0);
        }
    }
}

void tst_SelvardShell::aFailedCheckChangesNothing()
{
    answerCheck(0, 0, QString(), false);
    SelvardManager root;
    QSignalSpy enter(&root, &SelvardManager::signalEnterSelvard);
    AnswerProbe answers(m_service);
    root.slotGotoStep();
    QTRY_COMPARE(requestsTo("checkHetongLawyer"), 1);
    // Waits for the answer before checking that nothing happened. Otherwise the empty spy would
    // pass simply because the reply had not arrived yet.
    QVERIFY(answers.waitForAll());
    QCOMPARE(enter.size(), 0);
    QCOMPARE(root.currentPage(), root.shell());
    // The wizard asks for a new check through the hub.
    emit SelvardGlobal::instance()->signalGotoStep();
    // A refused answer must not block later checks, so the hub signal has to raise the count from
    // 1 to 2.
    QTRY_COMPARE(requestsTo("checkHetongLawyer"), 2);
}

void tst_SelvardShell::reviewPush()
{
    // The push needs no request of its own, so the page is compared right after the emit, without
    // polling.
    SelvardManager root;
    emit Global::instance()->signalHetongLawyerCheckResult(false, QStringLiteral("资料不全"));
    QCOMPARE(root.currentPage(), root.wizard());
    // The same index that status 3 gives in the join check, so a pushed rejection and a queried
    // one end on the same page.
    QCOMPARE(root.wizard()->finishedPage()->currentStatusIndex(), 2);
    QCOMPARE(root.wizard()->finishedPage()->findChild<QLabel *>("label_7")->text(),
             QStringLiteral("审核不通过：资料不全"));

    // Approval after a rejection must leave the wizard that is already open and land on the
    // workbench.
    emit Global::instance()->signalHetongLawyerCheckResult(true, QString());
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("恭喜你已经成为Selvard入驻律师"));
    QCOMPARE(root.currentPage(), root.shell());
    QCOMPARE(root.shell()->findChild<QStackedWidget *>("stackedWidget")->currentWidget(),
             root.shell()->workbench());
}

void tst_SelvardShell::unreadCounts()
{
    // The counts are used although result is false. unReadNum1 belongs to the square's label and
    // unReadNum2 to the workbench's; 1234 is shown in full, and a zero hides its label.
    m_service.onPath(
        "/hetong/quorbel/service/unReadNum",
        FakeService::Reply::json(R"({"result":false,"data":{"unReadNum1":1234,"unReadNum2":0}})"));
    WigSelvard shell(nullptr);
    shell.show();
    auto *square = shell.findChild<QLabel *>("label_msgallCount");
    auto *bench = shell.findChild<QLabel *>("label_msgallCount_gzt");
    QTRY_VERIFY(square->isVisible());
    QCOMPARE(square->text(), QStringLiteral("1234"));
    QVERIFY(!bench->isVisible());
    // The shell asks once by itself when it opens; the second request comes only from the hub
    // signal below.
    QCOMPARE(requestsTo("service/unReadNum"), 1);

    // Swaps which count is zero, so one label has to appear and the other has to disappear.
    m_service.onPath("/hetong/quorbel/service/unReadNum",
                     FakeService::Reply::json(R"({"result":true,"data":{"unReadNum1":0,"unReadNum2":2}})"));
    emit Global::instance()->signalUpdateUnReadOrder();
    QTRY_VERIFY(bench->isVisible());
    QCOMPARE(bench->text(), QStringLiteral("2"));
    QVERIFY(!square->isVisible());
    QCOMPARE(requestsTo("service/unReadNum"), 2);
}

void tst_SelvardShell::orderRouting_data()
{
    // The flow page needs four things at once: bOrderMsg false, the user's own bound id, a
    // lawCaseId, and serviceType 3 or 6. The first two rows meet them all, and each later row
    // breaks exactly one and expects the detail page.
    QTest::addColumn<QByteArray>("bean");
    QTest::addColumn<bool>("bOrderMsg");
    QTest::addColumn<bool>("flow");
    QTest::newRow("own review with case")
        << QByteArray(R"({"id":"s1","allUserId":"b1001","serviceType":6,"lawCaseId":"c1"})") << false << true;
    QTest::newRow("own drafting with case")
        << QByteArray(R"({"id":"s1","allUserId":"b1001","serviceType":3,"lawCaseId":"c1"})") << false << true;
    QTest::newRow("asked for the detail")
        << QByteArray(R"({"id":"s1","allUserId":"b1001","serviceType":6,"lawCaseId":"c1"})") << true << false;
    QTest::newRow("another lawyer's")
        << QByteArray(R"({"id":"s1","allUserId":"b1003","serviceType":3,"lawCaseId":"c1"})") << false
        << false;
    QTest::newRow("no case yet") << QByteArray(R"({"id":"s1","allUserId":"b1001","serviceType":3})") << false
                                 << false;
    QTest::newRow("phone") << QByteArray(
                                  R"({"id":"s1","allUserId":"b1001","serviceType":2,"lawCaseId":"c1"})")
                           << false << false;
}

void tst_SelvardShell::orderRouting()
{
    QFETCH(QByteArray, bean);
    QFETCH(bool, bOrderMsg);
    QFETCH(bool, flow);
    answerOrder(QJsonDocument::fromJson(bean).object());
    WigSelvard shell(nullptr);
    shell.resize(800, 600);
    shell.show();
    emit SelvardGlobal::instance()->signalShowSquareInfo(QStringLiteral("s1"), bOrderMsg);
    // Held as a plain QWidget so both page types share the checks below. The assignment sits
    // inside the polling macro, so the lookup is repeated until the page has been created.
    QWidget *opened = nullptr;
    QTRY_VERIFY((opened = flow ? static_cast<QWidget *>(shell.findChild<WigOrderflow *>())
                               : static_cast<QWidget *>(shell.findChild<WigOrderDetails *>())));
    QTRY_VERIFY(opened->isVisible());
    // The page slides in, so its final geometry is polled for instead of compared at once.
    QTRY_COMPARE(opened->geometry(), shell.rect());
    // The page that was not chosen must not even be created.
    QVERIFY(flow ? !shell.findChild<WigOrderDetails *>() : !shell.findChild<WigOrderflow *>());
    if (flow)
        QCOMPARE(shell.findChild<WigOrderflow *>()->orderInfo().serviceInfoBean.id, QStringLiteral("s1"));

    // Back: the page slides out and hides.
    QMetaObject::invokeMethod(opened, "signalReturn");
    // signalReturn is invoked by name because the pointer is a plain QWidget. The page hides only
    // after sliding out, hence the polling.
    QTRY_VERIFY(!opened->isVisible());

    // The flag lasts for one opening: the same order from the square goes by its kind again.
    emit SelvardGlobal::instance()->signalShowSquareInfo(QStringLiteral("s1"), false);
    // Opening the same order again sends a new request; the first answer is not reused.
    QTRY_COMPARE(requestsTo("service/orderInfo"), 2);
    // Only the row that set the flag needs this. Its order is the user's own, of type 6 and with a
    // case, so without the flag it must now open the flow page.
    if (bOrderMsg)
        QTRY_VERIFY(shell.findChild<WigOrderflow *>());
}

void tst_SelvardShell::openingAnOrderMarksItReadAndCountsAgain()
{
    m_service.onPath(
        "/hetong/quorbel/service/orderList",
        FakeService::Reply::json(
            R"({"result":true,"data":{"list":[{"id":"s5","read":0}],"pageNum":1,"totalPage":1}})"));
    answerOrder(QJsonObject{{"id", "s5"}, {"serviceType", 1}});
    WigSelvard shell(nullptr);
    shell.show();
    // Creates only the workbench's order list. The square stays null until an order is opened,
    // which is checked both before and after gotoPage.
    WigSelvardSquare *benchList = shell.workbench()->ensureOrderList();
    benchList->show();
    auto *orders = benchList->findChild<RowWidgetView *>(QStringLiteral("listView_orderCards"));
    QTRY_COMPARE(orders->rowCount(), 1);
    auto *card = qobject_cast<WigSelvardSquareItem *>(orders->rowWidget(0));
    // "read":0 in the list answer is what puts the new mark on the card.
    QVERIFY(card->findChild<QLabel *>("label_new_mak")->isVisibleTo(card));
    QVERIFY(!shell.square());
    // Lets the shell's opening count request arrive first, so the increase checked at the end can
    // come only from opening the order.
    QTRY_COMPARE(requestsTo("service/unReadNum"), 1);
    const int counted = requestsTo("service/unReadNum");

    shell.gotoPage(QStringLiteral("s5"), Common::SelvardPageOrderMessage);
    QTRY_VERIFY(shell.findChild<WigOrderDetails *>());
    QVERIFY(shell.square()); // created, not shown
    QVERIFY(shell.findChild<QStackedWidget *>("stackedWidget")->currentWidget() != shell.square());
    // The card belongs to the workbench's list although the order was opened through gotoPage, so
    // the read state has to reach lists that did not start the opening.
    QVERIFY(!card->findChild<QLabel *>("label_new_mak")->isVisibleTo(card));
    QTRY_COMPARE(requestsTo("service/unReadNum"), counted + 1);
}

void tst_SelvardShell::aFailedOrderOpensNothing()
{
    answerOrder(QJsonObject{{"id", "s1"}}, false);
    WigSelvard shell(nullptr);
    shell.show();
    QTRY_COMPARE(requestsTo("service/unReadNum"), 1);
    // Baseline taken after the opening count. A refused order must leave it unchanged, while a
    // successful one adds a request.
    const int counted = requestsTo("service/unReadNum");
    AnswerProbe answers(m_service);
    shell.gotoPage(QStringLiteral("s1"), Common::SelvardPageOrder);
    QTRY_COMPARE(requestsTo("service/orderInfo"), 1);
    // The checks for absence below mean something only after the refused answer has come back.
    QVERIFY(answers.waitForAll());
    QVERIFY(!shell.findChild<WigOrderDetails *>());
    QVERIFY(!shell.square());
    QCOMPARE(requestsTo("service/unReadNum"), counted);
}

void tst_SelvardShell::pagesFromOtherModules()
{
    // The refused answer carries a usable unit id on purpose: here result decides, unlike with the
    // unread counts, and no bench may be created.
    m_service.onPath(
        "/hetong/quorbel/service/adviserPackageOrderIndex",
        FakeService::Reply::json(R"({"result":false,"advisoryUnitInfo":{"advisoryUnitId":"au1"}})"));
    AnswerProbe answers(m_service);
    SelvardManager root;
    root.show();
    root.gotoPage(QStringLiteral("pk1"), Common::SelvardPagePackageOrder);
    QTRY_COMPARE(requestsTo("service/adviserPackageOrderIndex"), 1);
    QVERIFY(answers.waitForAll());
    QVERIFY(!root.findChild<WigContractAdvisBench *>());

    m_service.onPath(
        "/hetong/quorbel/service/adviserPackageOrderIndex",
        FakeService::Reply::json(R"({"result":true,"advisoryUnitInfo":{"advisoryUnitId":"au1"}})"));
    root.gotoPage(QStringLiteral("pk1"), Common::SelvardPagePackageOrder);
    QTRY_VERIFY(root.findChild<WigContractAdvisBench *>());
    auto *bench = root.findChild<WigContractAdvisBench *>();
    // The unit id comes from the answer and the package order id from the gotoPage argument; the
    // bench needs both.
    QCOMPARE(bench->advisoryUnitId(), QStringLiteral("au1"));
    QCOMPARE(bench->packageOrderId(), QStringLiteral("pk1"));

    // The workbench page needs no id; it opens the contracts panel over the whole shell.
    root.gotoPage(QString(), Common::SelvardPageWorkBench);
    QVERIFY(root.shell()->workbench()->contractsPanel());
    QTRY_COMPARE(root.shell()->workbench()->contractsPanel()->geometry(), root.shell()->rect());
    root.gotoPage(QStringLiteral("s9"), Common::SelvardPageOrder);
    QTRY_COMPARE(requestsTo("service/orderInfo"), 1);
    // Checks that the id given to gotoPage travels in the serviceId field.
    for (const FakeService::Request &request : m_service.requests()) {
        if (request.path.endsWith(QLatin1String("/orderInfo")))
            QCOMPARE(request.field("serviceId"), QStringLiteral("s9"));
    }
    // Neither the entry page nor the number cast into the enum may load an order, even with an id
    // given. Settling first gives a stray request time to show up in the count, which must stay at
    // 1.
    root.gotoPage(QStringLiteral("x"), Common::SelvardPageEntry);
    root.gotoPage(QStringLiteral("x"), static_cast<Common::ShowSelvardPage>(5));
    TestEnv::settle();
    QCOMPARE(requestsTo("service/orderInfo"), 1);
}

void tst_SelvardShell::anOpenPanelCoversTheShellAfterAResize()
{
    WigSelvard shell(nullptr);
    shell.resize(800, 600);
    shell.show();
    shell.slotShowPersonalHomePage();
    // Looked up by object name. value(0) gives null when nothing matches, so the next check fails
    // cleanly instead of the test crashing.
    QWidget *panel = shell.findChildren<QWidget *>("WigPersonalHomePageSet").value(0);
    QVERIFY(panel);
    QTRY_COMPARE(panel->geometry(), shell.rect());
    shell.resize(1000, 700);
    // Compared without polling: the panel must follow within the shell's own resize, not through
    // another slide.
    QCOMPARE(panel->geometry(), QRect(0, 0, 1000, 700));
    shell.showWorkbench();
    QVERIFY(!panel->isVisible());
}

// Widgets need a full QApplication, unlike the reader tests, which run without a GUI.
QTEST_MAIN(tst_SelvardShell)
#include "tst_SelvardShell.moc"
