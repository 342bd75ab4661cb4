/*
 * Runs the bench of a package order, and its package detail page alone, against a fake service
 * whose routes each test sets up for itself. Setting a package on the bench sends the index and
 * the order list requests; the tests then compare the recorded requests with the ids given and the
 * widgets with the canned replies. Replies arrive asynchronously, so results are polled for, and
 * where nothing may change the test first waits for the answers to come in. Routes and recorded
 * requests are cleared before each test, while user, settings and directories are set once for the
 * whole run.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "LookFaults.h"
#include "SheetProbe.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "advisory/WigAdvisoryUnitBaseInfo.h"
#include "advisory/WigAdvisoryUnitMember.h"
#include "app/MetaTypes.h"
#include "common/Constants.h"
#include "common/Global.h"
#include "contacts/DlgAddPerson.h"
#include "im/WigBenchChatList.h"
#include "marketplace/BacklogOrdersModel.h"
#include "marketplace/PackageContentModel.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigContractAdvisBench.h"
#include "marketplace/WigPackageInfo.h"
#include "marketplace/WigSelvardSquare.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QAtomicInt>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <memory>

// The bench of one package order and its package detail, against the fake
// marketplace service.
class tst_WigContractAdvisBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void openingAPackageLoadsItsUnitAndOrders();
    void aLateReplyOfTheOtherTabIsDropped();
    void panelsSlideInAndBack();
    void enterpriseLawyers();
    void theMemberGuideShowsOnce();
    void packageDetail();
    void headerSitsLeftOverItsRows();

private:
    QVector<FakeService::Request> requestsTo(const QString &path) const;
    // Static, so that route handlers can build their reply without holding on to the test object.
    static QByteArray orderPage(const QStringList &ids);

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigContractAdvisBench::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The two ids differ on purpose of the checks below: the requests must carry u1001 as
    // allUserId, and b1001 there would fail them.
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
    // The guide has its own test; elsewhere it has been seen.
    QSettings().setValue(KEY_NEW_GUID_UNIT_MEMBER, true);
}

void tst_WigContractAdvisBench::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A request without a route of its own still gets a successful reply, though one without data.
    // Each test therefore routes only the calls whose content it looks at.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
}

void tst_WigContractAdvisBench::cleanupTestCase()
{
    m_service.stop();
}

// Takes the path relative to the marketplace prefix, for example "service/orderList". The result
// is a copy in order of arrival, so first() and last() are the oldest and the newest request since
// init().
QVector<FakeService::Request> tst_WigContractAdvisBench::requestsTo(const QString &path) const
{
    return m_service.requestsForPath(QStringLiteral("/hetong/quorbel/") + path);
}

// Builds page 1 of 1 with one order per id, all of package pk1. The number of ids becomes the
// number of rows expected in the table.
QByteArray tst_WigContractAdvisBench::orderPage(const QStringList &ids)
{
    QJsonArray list;
    for (const QString &id : ids)
        list.append(QJsonObject{
            {"id", id}, {"serviceTypeStr", QStringLiteral("合同审核")}, {"packageOrderId", "pk1"}});
    const QJsonObject body{{"result", true},
                           {"data", QJsonObject{{"list", list}, {"pageNum", 1}, {"totalPage", 1}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Follows one bench through four stages that build on each other: opening a package, switching to
// the finished orders, a failed index and an overlong unit name. The request counts run on from
// stage to stage.
void tst_WigContractAdvisBench::openingAPackageLoadsItsUnitAndOrders()
{
    // Not const, since the last stage swaps the unit's name and serves the same index again.
    QJsonObject index{
        {"result", true},
        {"advisoryUnitBean",
         QJsonObject{{"advisoryUnitId", "au3001"}, {"name", QStringLiteral("浙江志强建设")}}},
        {"memberList", QJsonArray{QJsonObject{{"allUserId", "u1002"}, {"memberAccount", "lawyer_li"}},
                                  QJsonObject{{"allUserId", "u1003"}, {"memberAccount", "lawyer_wang"}}}},
        {"teamInfo", QJsonObject{{"groupId", "@TGS#chat6001"}, {"name", QStringLiteral("服务群")}}}};
    m_service.onAction("lawCaseServiceController", "getLegalAdviserPackageIndex",
                       FakeService::Reply::json(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    // The two lists differ in length, so the row count tells which one is shown: two rows for
    // finish "2", one row for any other value.
    m_service.onPath("/hetong/quorbel/service/orderList", [](const FakeService::Request &request) {
        return FakeService::Reply::json(
            request.field("finish") == QLatin1String("2") ? orderPage({"s1", "s2"}) : orderPage({"s9"}));
    });
    WigContractAdvisBench bench(nullptr);
    bench.resize(1000, 700);
    bench.show();
    bench.setAdvisoryPackage(QStringLiteral("au3001"), QStringLiteral("pk1"));
    QTRY_COMPARE(m_service.requestsFor("lawCaseServiceController", "getLegalAdviserPackageIndex").size(), 1);
    const FakeService::Request indexRequest =
        m_service.requestsFor("lawCaseServiceController", "getLegalAdviserPackageIndex").first();
    QCOMPARE(indexRequest.field("allUserId"), QStringLiteral("u1001"));
    QCOMPARE(indexRequest.field("advisoryUnitId"), QStringLiteral("au3001"));
    // The same call that asked for the index also asks for the orders, starting with finish "2"
    // before any button has been clicked.
    QTRY_COMPARE(requestsTo("service/orderList").size(), 1);
    const FakeService::Request orders = requestsTo("service/orderList").first();
    QCOMPARE(orders.field("finish"), QStringLiteral("2"));
    QCOMPARE(orders.field("pageNum"), QStringLiteral("1"));
    QCOMPARE(orders.field("packageOrderId"), QStringLiteral("pk1"));
    QTRY_COMPARE(bench.findChild<QLabel *>("label_benchUnitName")->text(), QStringLiteral("浙江志强建设"));
    QTRY_COMPARE(bench.model()->rowCount(), 2);

    bench.findChild<QToolButton *>("toolButton_finished")->click();
    QTRY_COMPARE(requestsTo("service/orderList").size(), 2);
    QCOMPARE(requestsTo("service/orderList").last().field("finish"), QStringLiteral("1"));
    QTRY_COMPARE(bench.model()->rowCount(), 1);
    QSignalSpy open(SelvardGlobal::instance(), &SelvardGlobal::signalShowSquareInfo);
    // The slot is called by name, so the test needs no access to it. A misspelt name or another
    // argument type would not compile-fail but leave the spy empty, which the next check catches.
    QMetaObject::invokeMethod(&bench, "on_tableView_doubleClicked",
                              Q_ARG(QModelIndex, bench.model()->index(0, 1)));
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first().at(0).toString(), QStringLiteral("s9"));
    // The row comes from the finished list, and for it the second argument is false.
    QCOMPARE(open.first().at(1).toBool(), false);

    // A failed index changes nothing.
    m_service.onAction("lawCaseServiceController", "getLegalAdviserPackageIndex",
                       FakeService::Reply::json(R"({"result":false,"advisoryUnitBean":{"name":"x"}})"));
    AnswerProbe answers(m_service);
    // The ids are the ones already set; the count of 2 shows that the index is asked for again all
    // the same.
    bench.setAdvisoryPackage(QStringLiteral("au3001"), QStringLiteral("pk1"));
    QTRY_COMPARE(m_service.requestsFor("lawCaseServiceController", "getLegalAdviserPackageIndex").size(), 2);
    // The count proves only that the request reached the service. A label compared before the
    // answer was handled would be unchanged in any case, so the answers are awaited first.
    QVERIFY(answers.waitForAll());
    QCOMPARE(bench.findChild<QLabel *>("label_benchUnitName")->text(), QStringLiteral("浙江志强建设"));

    // A long name ends in an ellipsis, whole as its tip, and does not widen
    // the bench.
    const QString longName = QStringLiteral("浙江志强建设集团股份有限公司").repeated(8);
    index["advisoryUnitBean"] = QJsonObject{{"advisoryUnitId", "au3001"}, {"name", longName}};
    m_service.onAction("lawCaseServiceController", "getLegalAdviserPackageIndex",
                       FakeService::Reply::json(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    // Taken while the short name is still shown, as the measure for the width after the long one.
    const int least = bench.minimumSizeHint().width();
    bench.setAdvisoryPackage(QStringLiteral("au3001"), QStringLiteral("pk1"));
    QLabel *name = bench.findChild<QLabel *>("label_benchUnitName");
    QTRY_COMPARE(m_service.requestsFor("lawCaseServiceController", "getLegalAdviserPackageIndex").size(), 3);
    QVERIFY(answers.waitForAll());
    QCOMPARE(bench.minimumSizeHint().width(), least);
    QVERIFY(!LookFaults::cutsItsText(name));
    // 0x2026 is the single ellipsis character, not three dots. The text is printed on failure to
    // show where it was cut.
    QVERIFY2(name->text().endsWith(QChar(0x2026)), qPrintable(name->text()));
    QCOMPARE(name->toolTip(), longName);
}

// Makes the reply to the first tab arrive after that of the second. The first order request is
// held for 400 ms; meanwhile the finished tab is opened and answered at once, and the late reply
// must then leave the table alone.
void tst_WigContractAdvisBench::aLateReplyOfTheOtherTabIsDropped()
{
    // Shared and atomic because the handler runs apart from the test's own code. It holds its own
    // copy of the pointer, so the counter stays valid while the route outlives this function,
    // until the next init() clears it.
    auto calls = std::make_shared<QAtomicInt>(0);
    m_service.onPath("/hetong/quorbel/service/orderList", [calls](const FakeService::Request &request) {
        // fetchAndAddOrdered returns the value before the addition, so only the first request sees
        // 0 and sleeps.
        if (calls->fetchAndAddOrdered(1) == 0)
            QThread::msleep(400);
        return FakeService::Reply::json(
            request.field("finish") == QLatin1String("2") ? orderPage({"s1", "s2"}) : orderPage({"s9"}));
    });
    AnswerProbe answers(m_service);
    WigContractAdvisBench bench(nullptr);
    bench.setAdvisoryPackage(QStringLiteral("au3001"), QStringLiteral("pk1"));
    // The click must wait until the first request is being handled; otherwise the request of the
    // finished tab might be the one that is delayed.
    QTRY_COMPARE(calls->loadAcquire(), 1);
    bench.findChild<QToolButton *>("toolButton_finished")->click();
    QTRY_COMPARE(bench.model()->rowCount(), 1);
    QVERIFY(answers.waitForAll());
    // One row is the finished list alone. If the late reply were taken, its two orders would make
    // 2 rows by replacing the list or 3 by adding to it.
    QCOMPARE(bench.model()->rowCount(), 1);
    QCOMPARE(bench.model()->orderAt(0).id, QStringLiteral("s9"));
}

// Opens each of the four panels by its button and sends it back by its own signal, then counts the
// requests this caused. The last part checks which panels a change of package closes.
void tst_WigContractAdvisBench::panelsSlideInAndBack()
{
    m_service.onPath("/hetong/quorbel/service/orderList", FakeService::Reply::json(orderPage({"s1"})));
    WigContractAdvisBench bench(nullptr);
    bench.resize(1000, 700);
    bench.show();
    bench.setAdvisoryPackage(QStringLiteral("au3001"), QStringLiteral("pk1"));
    // Button names are paired with the panels they bring in. The loop runs through all four, so
    // the counts after it are sums over four openings.
    const std::pair<const char *, QWidget *> panels[] = {{"pushButton_benchKhxq", bench.detailPanel()},
                                                         {"pushButton_benchKhcy", bench.memberPanel()},
                                                         {"pushButton_benchkTcxq", bench.packagePanel()},
                                                         {"pushButton_serviceMore", bench.orderListPanel()}};
    for (const auto &[button, panel] : panels) {
        QVERIFY(!panel->isVisible());
        bench.findChild<QPushButton *>(button)->click();
        // The panel slides, so its geometry is polled until it covers the bench exactly.
        QTRY_COMPARE(panel->geometry(), bench.rect());
        QVERIFY(panel->isVisible());
        // The array holds plain QWidget pointers, so the signal is raised by name through the
        // meta-object.
        QMetaObject::invokeMethod(panel, "signalFanhui");
        // Going back is animated as well: the panel stays visible for a while after the signal.
        QTRY_VERIFY(!panel->isVisible());
    }
    // Four panels have been opened, yet the unit's data was asked for just once, with the id given
    // to the bench.
    QCOMPARE(m_service.requestsFor("advisoryUnitController", "getAdvisoryUnitInfo").size(), 1);
    QCOMPARE(m_service.requestsFor("advisoryUnitController", "getAdvisoryUnitInfo")
                 .first()
                 .field("advisoryUnitId"),
             QStringLiteral("au3001"));
    QTRY_COMPARE(requestsTo("service/adviserPackageOrderContent").size(), 1);
    QCOMPARE(requestsTo("service/adviserPackageOrderContent").first().field("packageOrderId"),
             QStringLiteral("pk1"));
    // The order list loads the package's orders once it is asked to, not when shown.
    const auto listRequests = requestsTo("service/orderList");
    // One request came from the bench when the package was set, the other from the order list
    // panel when its button was clicked.
    QCOMPARE(listRequests.size(), 2);
    QCOMPARE(listRequests.last().field("packageOrderId"), QStringLiteral("pk1"));

    // A new package hides the unit's panels but leaves the package detail open.
    bench.findChild<QPushButton *>("pushButton_benchKhxq")->click();
    bench.findChild<QPushButton *>("pushButton_benchkTcxq")->click();
    QTRY_VERIFY(bench.packagePanel()->isVisible());
    bench.setAdvisoryPackage(QStringLiteral("au3002"), QStringLiteral("pk2"));
    // Checked without polling: the unit's panel has to be gone as soon as setAdvisoryPackage
    // returns, without a slide.
    QVERIFY(!bench.detailPanel()->isVisible());
    QVERIFY(bench.packagePanel()->isVisible());
}

// Covers the lawyer picker from the request for the current lawyers to the update, first accepted
// and then refused. The test emits the picker's signal itself instead of choosing people in the
// dialog.
void tst_WigContractAdvisBench::enterpriseLawyers()
{
    m_service.onAction(
        "advisoryUnitController", "getAdvisoryUnitLawyer",
        FakeService::Reply::json(
            R"({"result":true,"list":[{"allUserId":"u1001","realname":"张明远"},{"allUserId":"u1003","realname":"王浩然"}]})"));
    WigContractAdvisBench bench(nullptr);
    bench.setAdvisoryPackage(QStringLiteral("au3001"), QStringLiteral("pk1"));
    bench.findChild<QPushButton *>("pushButton_benchqyls")->click();
    // The picker is null until the click has led to one being made, so the pointer is fetched only
    // after this wait.
    QTRY_VERIFY(bench.lawyerPicker());
    DlgAddPerson *picker = bench.lawyerPicker();
    QTRY_VERIFY(picker->isVisible());
    const auto asked = m_service.requestsFor("advisoryUnitController", "getAdvisoryUnitLawyer");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().field("allUserId"), QStringLiteral("u1001"));
    QCOMPARE(asked.first().field("advisoryUnitId"), QStringLiteral("au3001"));

    Network::LawyerInfo wang;
    wang.allUserId = QStringLiteral("u1003");
    Network::LawyerInfo li;
    li.allUserId = QStringLiteral("u1002");
    m_service.onAction("advisoryUnitController", "updateAdvisoryUnitLawyer",
                       FakeService::Reply::json(R"({"result":true})"));
    // Wang is given before Li, and the request must keep that order.
    emit picker->signalChossePerson({wang, li});
    QTRY_COMPARE(m_service.requestsFor("advisoryUnitController", "updateAdvisoryUnitLawyer").size(), 1);
    const FakeService::Request update =
        m_service.requestsFor("advisoryUnitController", "updateAdvisoryUnitLawyer").first();
    // The ids travel as JSON text inside one form field, so the field is parsed before it is
    // compared. The extra parentheses keep the comma in the braces from splitting the macro's
    // arguments.
    QCOMPARE(QJsonDocument::fromJson(update.field("userIds").toUtf8()).array(),
             (QJsonArray{"u1003", "u1002"}));
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改成功"));

    m_service.onAction("advisoryUnitController", "updateAdvisoryUnitLawyer",
                       FakeService::Reply::json(R"({"result":false})"));
    // Choosing nobody is not skipped: a second update goes out, with an empty list of ids.
    emit picker->signalChossePerson({});
    QTRY_COMPARE(m_service.requestsFor("advisoryUnitController", "updateAdvisoryUnitLawyer").size(), 2);
    QCOMPARE(
        QJsonDocument::fromJson(m_service.requestsFor("advisoryUnitController", "updateAdvisoryUnitLawyer")
                                    .last()
                                    .field("userIds")
                                    .toUtf8())
            .array(),
        QJsonArray());
    // The tip of the first update was another text, so this one can only come from the refused
    // update.
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("修改失败"));
    picker->close();
}

void tst_WigContractAdvisBench::theMemberGuideShowsOnce()
{
    // initTestCase() marked the guide as seen, so the mark has to be taken back before a bench is
    // shown.
    QSettings().setValue(KEY_NEW_GUID_UNIT_MEMBER, false);
    QSignalSpy guide(Global::instance(), &Global::signalNewGuidRect);
    WigContractAdvisBench bench(nullptr);
    bench.resize(1000, 700);
    bench.show();
    QTRY_COMPARE(guide.size(), 1);
    QCOMPARE(guide.first().at(2).toInt(), 2);
    QVERIFY(!qvariant_cast<QPixmap>(guide.first().at(0)).isNull());
    // The bench sets the mark itself. That also restores the state the other tests rely on.
    QVERIFY(QSettings().value(KEY_NEW_GUID_UNIT_MEMBER).toBool());
    // Neither showing the same bench again nor showing a second one may raise the guide. Events
    // are processed for a while before the count, so that a late signal would still be caught.
    bench.hide();
    bench.show();
    WigContractAdvisBench second(nullptr);
    second.show();
    TestEnv::settle();
    QCOMPARE(guide.size(), 1);
}

// Tests the detail page without a bench around it: labels and table from one good reply, then a
// failed reply for another package that must leave both as they are.
void tst_WigContractAdvisBench::packageDetail()
{
    // Holds the cases that are easy to get wrong: a price of 0, and an unlimited service whose
    // number is 0 while its effectiveQuantity is 3.
    const QJsonObject content{
        {"unitName", QStringLiteral("浙江志强建设")},
        {"packageName", QStringLiteral("常年法律顾问")},
        {"price", 0},
        {"startDate", "2026-01-01"},
        {"endDate", "2026-12-31"},
        {"orderContentList", QJsonArray{QJsonObject{{"serviceName", QStringLiteral("合同审查")},
                                                    {"number", 20},
                                                    {"effectiveQuantity", 14}},
                                        QJsonObject{{"serviceName", QStringLiteral("图文咨询")},
                                                    {"number", 0},
                                                    {"effectiveQuantity", 3},
                                                    {"unlimited", true}}}}};
    m_service.onPath(
        "/hetong/quorbel/service/adviserPackageOrderContent",
        FakeService::Reply::json(
            QJsonDocument(QJsonObject{{"result", true}, {"data", content}}).toJson(QJsonDocument::Compact)));
    WigPackageInfo page(nullptr);
    page.setPackageOrderId(QStringLiteral("pk1"));
    QTRY_COMPARE(page.model()->rowCount(), 2);
    QCOMPARE(requestsTo("service/adviserPackageOrderContent").first().field("packageOrderId"),
             QStringLiteral("pk1"));
    const auto label = [&page](const char *name) {
        return page.findChild<QLabel *>(name)->text();
    };
    QCOMPARE(label("label_UnitName"), QStringLiteral("浙江志强建设"));
    QCOMPARE(label("label_packageName"), QStringLiteral("常年法律顾问"));
    // A price of 0 is shown as an amount and not left blank.
    QCOMPARE(label("label_packagePrice"), QStringLiteral("￥0"));
    QCOMPARE(label("label_packageStartDate"), QStringLiteral("2026-01-01"));
    QCOMPARE(label("label_packageEndDate"), QStringLiteral("2026-12-31"));
    PackageContentModel *model = page.model();
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("序号"));
    // Column 0 gives the row index counted from 0, so the two services are numbered 0 and 1.
    QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole), QVariant(0));
    QCOMPARE(model->data(model->index(1, 0), Qt::DisplayRole), QVariant(1));
    QCOMPARE(model->data(model->index(0, 2), Qt::DisplayRole), QVariant(20));
    // The unlimited flag takes precedence over the number: the text replaces the 0. Column 3 still
    // shows the plain quantity, 3.
    QCOMPARE(model->data(model->index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("无限次数"));
    QCOMPARE(model->data(model->index(1, 3), Qt::DisplayRole), QVariant(3));

    // A failed reply keeps the package shown.
    m_service.onPath("/hetong/quorbel/service/adviserPackageOrderContent",
                     FakeService::Reply::json(R"({"result":false,"data":{"unitName":"x"}})"));
    AnswerProbe answers(m_service);
    page.setPackageOrderId(QStringLiteral("pk2"));
    QTRY_COMPARE(requestsTo("service/adviserPackageOrderContent").size(), 2);
    QVERIFY(answers.waitForAll());
    // The failed reply does carry a unit name, "x". The old name still standing shows that result
    // is looked at before data.
    QCOMPARE(label("label_UnitName"), QStringLiteral("浙江志强建设"));
    QCOMPARE(model->rowCount(), 2);
}

// The order table's titles start at their sections' left, over the rows'
// left-aligned text.
void tst_WigContractAdvisBench::headerSitsLeftOverItsRows()
{
    // Declared before the bench, so it is destroyed after it and lasts for the bench's whole life.
    const ProgramSheet sheet;
    WigContractAdvisBench bench(nullptr);
    bench.resize(1000, 700);
    bench.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench));
    QHeaderView *header = bench.findChild<QHeaderView *>(QStringLiteral("ContractHeaderView"));
    QTRY_VERIFY(header->isVisible());
    const QImage image = header->grab().toImage();
    // The background colour is read 4 pixels before the right end of the first section, at half
    // height, where a left-aligned title leaves the header empty.
    const QColor face(image.pixel(header->sectionSize(0) - 4, image.height() / 2));
    int ink = -1;
    // The break leaves only the inner loop; the condition ink < 0 then ends the outer one at the
    // leftmost column found.
    for (int x = 0; x < header->sectionSize(0) && ink < 0; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (QColor(image.pixel(x, y)) != face) {
                ink = x;
                break;
            }
        }
    }
    // An ink of -1 means that nothing was drawn, which must fail too. A title centred in its
    // section would start further right than 20 pixels.
    QVERIFY2(ink >= 0 && ink < 20, qPrintable(QString::number(ink)));
}

QTEST_MAIN(tst_WigContractAdvisBench)
#include "tst_WigContractAdvisBench.moc"
