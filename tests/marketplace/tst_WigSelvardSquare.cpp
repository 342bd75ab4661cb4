/*
 * Drives the order square widget and its order cards through Qt Test against a local fake service,
 * and checks both the requests sent and what the widgets show. One set-up step points the network
 * code at that service, and the state is wiped before each test, so a test registers its own
 * routes before it shows a square. Results are read from two sides: the service's request log and
 * the rows of the card list. Replies arrive through the event loop, so expected changes are
 * awaited with the QTRY macros, while the absence of a change is checked after a pause. The card
 * tests skip the list and hand an order straight to a card.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigSelvardSquare.h"
#include "marketplace/WigSelvardSquareItem.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

// The order square and its cards against the fake marketplace service.
class tst_WigSelvardSquare : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests; if it fails, the tests do not run.
    void initTestCase();
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with an empty request log.
    void init();
    void cleanupTestCase();

    void showingLoadsTheOrdersInProgress();
    void modesAndCounts();
    void noOrdersMarksTheListEmpty();
    void scrollingToTheEndAppendsTheNextPage();
    void aFirstPageThatFitsAsksForTheNext();
    void aLostPageIsAskedAgainAndShownOnce_data();
    void aLostPageIsAskedAgainAndShownOnce();
    void aLateReplyOfTheOldFilterIsDropped();
    void cardShowsTheOrder_data();
    void cardShowsTheOrder();
    void cardClickOpensTheOrder();
    void markOrderReadHidesOnlyThatMark();

private:
    // A page reply of count orders numbered from first.
    static QByteArray pageBody(int first, int count, int pageNum, int totalPage, int doing = 0,
                               int finished = 0);
    QVector<FakeService::Request> listRequests() const;
    static QVector<WigSelvardSquareItem *> cards(WigSelvardSquare &square);

    // Shared by all tests and started once; init() removes what the previous test left in it.
    FakeService m_service;
    // Holds the disk cache and the download database, and is deleted with the test object.
    QTemporaryDir m_dir;
    // A pointer, so that the sandbox is built in initTestCase() after the fake service is in use,
    // and not together with the test object.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigSelvardSquare::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The two ids differ on purpose: the card rows further down expect an order to count as the
    // user's own when its allUserId equals bindAllUserId, "b1001".
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_WigSelvardSquare::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A path without a route still gets a successful answer, but one with no data, so side
    // requests of the widgets do not fail a test.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
}

void tst_WigSelvardSquare::cleanupTestCase()
{
    m_service.stop();
}

// Builds the JSON by numbering the orders from first: pageBody(9, 8, 2, 2) gives s9 to s16 with
// percentages 109 to 116, as page 2 of 2. A count of 0 gives an empty list. Every order has read
// 0, which the cards show as new. doing and finished are sent as given and need not match the
// number of orders in the list.
QByteArray tst_WigSelvardSquare::pageBody(int first, int count, int pageNum, int totalPage, int doing,
                                          int finished)
{
    QJsonArray list;
    for (int i = first; i < first + count; ++i)
        list.append(QJsonObject{{"id", QStringLiteral("s%1").arg(i)},
                                {"orderNum", QStringLiteral("N%1").arg(i)},
                                {"serviceType", 2},
                                {"percentage", 100 + i},
                                {"content", QStringLiteral("订单%1").arg(i)},
                                {"read", 0}});
    const QJsonObject data{{"list", list},
                           {"pageNum", pageNum},
                           {"totalPage", totalPage},
                           {"doingNum", doing},
                           {"finishNum", finished}};
    return QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Filters the log by the end of the path, so that the sizes compared in the tests count page
// requests and no other traffic. The order of the log is kept, so last() is the newest page
// request.
QVector<FakeService::Request> tst_WigSelvardSquare::listRequests() const
{
    QVector<FakeService::Request> found;
    for (const FakeService::Request &request : m_service.requests()) {
        if (request.path.endsWith(QLatin1String("/serviceInfoList")) ||
            request.path.endsWith(QLatin1String("/orderList")))
            found << request;
    }
    return found;
}

// Reads the rows afresh on each call, which lets QTRY_COMPARE poll it while pages arrive. A row of
// another type would come back as null, so the size still equals the row count.
QVector<WigSelvardSquareItem *> tst_WigSelvardSquare::cards(WigSelvardSquare &square)
{
    // The rows, each as a card of its own.
    QVector<WigSelvardSquareItem *> found;
    auto *view = square.findChild<RowWidgetView *>(QStringLiteral("listView_orderCards"));
    for (int row = 0; row < view->rowCount(); ++row)
        found << qobject_cast<WigSelvardSquareItem *>(view->rowWidget(row));
    return found;
}

void tst_WigSelvardSquare::showingLoadsTheOrdersInProgress()
{
    m_service.onPath("/hetong/quorbel/service/serviceInfoList",
                     FakeService::Reply::json(pageBody(1, 1, 1, 1)));
    WigSelvardSquare square(nullptr, true);
    // Gives a request sent by the constructor time to reach the log; without the pause the next
    // check would pass too early.
    TestEnv::settle(50);
    QVERIFY(listRequests().isEmpty()); // nothing before the list is shown
    square.show();
    QTRY_COMPARE(listRequests().size(), 1);
    // The first load uses finish "2"; the two buttons clicked below switch the filter to "0" and
    // "1", and each click sends one more request.
    QCOMPARE(listRequests().last().field("finish"), QStringLiteral("2"));
    QCOMPARE(listRequests().last().field("pageNum"), QStringLiteral("1"));
    QTRY_COMPARE(cards(square).size(), 1);

    square.findChild<QToolButton *>("toolButton_order_qb")->click();
    QTRY_COMPARE(listRequests().size(), 2);
    QCOMPARE(listRequests().last().field("finish"), QStringLiteral("0"));
    QVERIFY(square.findChild<QLabel *>("label_qb_num_grad")->property("checked").toBool());
    QVERIFY(!square.findChild<QLabel *>("label_jxz_num_grad")->property("checked").toBool());
    square.findChild<QToolButton *>("toolButton_order_yjs")->click();
    QTRY_COMPARE(listRequests().size(), 3);
    QCOMPARE(listRequests().last().field("finish"), QStringLiteral("1"));
}

void tst_WigSelvardSquare::modesAndCounts()
{
    // Both list paths give the same reply, so any difference between the two widgets below comes
    // from their mode and not from the data.
    m_service.onPath("/hetong/quorbel/service/orderList",
                     FakeService::Reply::json(pageBody(1, 2, 1, 1, 3, 5)));
    m_service.onPath("/hetong/quorbel/service/serviceInfoList",
                     FakeService::Reply::json(pageBody(1, 2, 1, 1, 3, 5)));
    WigSelvardSquare list(nullptr, false);
    // This call loads by itself: the cards are awaited before the widget is shown.
    list.showPackageOrders(QStringLiteral("pk1"));
    QTRY_COMPARE(cards(list).size(), 2);
    QCOMPARE(listRequests().last().field("packageOrderId"), QStringLiteral("pk1"));
    // The total is the sum of the two counts in the reply, 3 + 5 = 8, and not the two cards on the
    // page.
    QCOMPARE(list.findChild<QLabel *>("label_qb_num_grad")->text(), QStringLiteral("8"));
    QCOMPARE(list.findChild<QLabel *>("label_jxz_num_grad")->text(), QStringLiteral("3"));
    QCOMPARE(list.findChild<QLabel *>("label_yjs_num_grad")->text(), QStringLiteral("5"));
    // isVisible() is false for any child of a window that is not shown, so show() has to come
    // before the visibility checks.
    list.show();
    QVERIFY(list.findChild<QWidget *>("frame_fanhui")->isVisible());
    QVERIFY(list.findChild<QLabel *>("label_qb_num_grad")->isVisible());
    QSignalSpy back(&list, &WigSelvardSquare::signalFanhui);
    list.findChild<QPushButton *>("pushButton_fanhui")->click();
    QCOMPARE(back.size(), 1);

    WigSelvardSquare square(nullptr, true);
    square.show();
    QTRY_COMPARE(cards(square).size(), 2);
    QVERIFY(!square.findChild<QWidget *>("frame_fanhui")->isVisible());
    QVERIFY(!square.findChild<QLabel *>("label_qb_num_grad")->isVisible());
}

void tst_WigSelvardSquare::noOrdersMarksTheListEmpty()
{
    m_service.onPath("/hetong/quorbel/service/serviceInfoList",
                     FakeService::Reply::json(pageBody(1, 0, 1, 0)));
    WigSelvardSquare square(nullptr, true);
    square.show();
    QTRY_COMPARE(listRequests().size(), 1);
    auto *background = square.findChild<QWidget *>("frame_square_list_bg");
    // The request is logged before its reply is handled, so the property has to be awaited and not
    // read at once.
    QTRY_VERIFY(background->property("empty").toBool());

    // Registering the same path again replaces the empty reply, and refresh() then has to clear
    // the empty mark as well as add the card.
    m_service.onPath("/hetong/quorbel/service/serviceInfoList",
                     FakeService::Reply::json(pageBody(1, 1, 1, 1)));
    square.refresh();
    QTRY_COMPARE(cards(square).size(), 1);
    QVERIFY(!background->property("empty").toBool());
}

void tst_WigSelvardSquare::scrollingToTheEndAppendsTheNextPage()
{
    // The reply follows the page asked for: page 1 gives s1 to s8 and page 2 gives s9 to s16, with
    // 2 pages in all.
    m_service.onPath("/hetong/quorbel/service/serviceInfoList", [](const FakeService::Request &request) {
        const int page = request.field("pageNum").toInt();
        return FakeService::Reply::json(pageBody((page - 1) * 8 + 1, 8, page, 2));
    });
    WigSelvardSquare square(nullptr, true);
    // A height of 300 is too small for eight cards, so there is something to scroll.
    square.resize(600, 300);
    square.show();
    QTRY_COMPARE(cards(square).size(), 8);
    TestEnv::settle(50);
    QCOMPARE(listRequests().size(), 1); // page 1 does not fit: the list waits for the scroll
    QScrollBar *bar = square.findChild<QScrollArea *>("square_scroll_area")->verticalScrollBar();
    // With a range of 0 the next setValue() would change nothing and no scroll would be reported.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards(square).size(), 16);
    QCOMPARE(listRequests().last().field("pageNum"), QStringLiteral("2"));
    // Page 2 follows page 1.
    QCOMPARE(cards(square).at(8)->orderId(), QStringLiteral("s9"));
    // The last page asks for nothing more.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // Leaves time for an unwanted third request to show up in the log.
    TestEnv::settle();
    QCOMPARE(listRequests().size(), 2);
}

void tst_WigSelvardSquare::aLostPageIsAskedAgainAndShownOnce_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("lost in transport") << QByteArray("{}") << 500;
    // The service answers, but refuses the page: it is no page of orders.
    QTest::newRow("refused") << QByteArray(R"({"result":false,"msg":"busy"})") << 200;
}

void tst_WigSelvardSquare::aLostPageIsAskedAgainAndShownOnce()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    // Counts the requests for page 2. The route handler raises it while the test body polls it,
    // hence the atomic.
    std::atomic<int> secondAsked{0};
    m_service.onPath("/hetong/quorbel/service/serviceInfoList",
                     [&secondAsked, body, status](const FakeService::Request &request) {
                         const int page = request.field("pageNum").toInt();
                         // The page test comes first, so requests for page 1 do not raise the
                         // counter. The first request for page 2 gets the bad reply; the second
                         // makes the counter 2 and falls through to s9 to s16.
                         if (page == 2 && ++secondAsked == 1)
                             return FakeService::Reply::json(body, status);
                         return FakeService::Reply::json(pageBody((page - 1) * 8 + 1, 8, page, 2));
                     });
    AnswerProbe answers(m_service);
    WigSelvardSquare square(nullptr, true);
    square.resize(600, 300);
    square.show();
    QTRY_COMPARE(cards(square).size(), 8);
    QScrollBar *bar = square.findChild<QScrollArea *>("square_scroll_area")->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(secondAsked.load(), 1);
    // Waits until the bad answer has come in; otherwise the check for 8 cards could pass just
    // because nothing had arrived yet.
    QVERIFY(answers.waitForAll());
    QCOMPARE(cards(square).size(), 8);
    // The next scroll asks for the lost page again, not the one after it.
    bar->setValue(0);
    // A scroll bar reports a move only when its value changes, so it has to leave the end first;
    // setting the maximum twice in a row would ask for nothing.
    bar->setValue(bar->maximum());
    QTRY_COMPARE(cards(square).size(), 16);
    QCOMPARE(secondAsked.load(), 2);
    QStringList ids;
    for (WigSelvardSquareItem *card : cards(square))
        ids << card->orderId();
    // The set drops duplicates, so the sizes match only if no order is shown twice; the last id,
    // s16, shows that the page was appended in its place.
    QCOMPARE(ids.size(), QSet<QString>(ids.begin(), ids.end()).size());
    QCOMPARE(ids.last(), QStringLiteral("s16"));
}

void tst_WigSelvardSquare::aFirstPageThatFitsAsksForTheNext()
{
    m_service.onPath("/hetong/quorbel/service/serviceInfoList", [](const FakeService::Request &request) {
        const int page = request.field("pageNum").toInt();
        // One order per page: s1, s2 and s3 on pages 1 to 3.
        return FakeService::Reply::json(pageBody(page, 1, page, 3));
    });
    WigSelvardSquare square(nullptr, true);
    // At a height of 2000 one card cannot fill the view, so no scroll can occur and the list has
    // to ask for pages 2 and 3 by itself.
    square.resize(600, 2000);
    square.show();
    QTRY_COMPARE(cards(square).size(), 3);
    TestEnv::settle();
    // Three requests for three pages: loading stops at totalPage even though the view still has
    // room.
    QCOMPARE(listRequests().size(), 3);
}

void tst_WigSelvardSquare::aLateReplyOfTheOldFilterIsDropped()
{
    m_service.onPath("/hetong/quorbel/service/serviceInfoList", [](const FakeService::Request &request) {
        const bool doing = request.field("finish") == QLatin1String("2");
        // The first filter, finish "2", gets s1 and s2 after 400 ms; any other filter gets s50 at
        // once, so the older request is answered last.
        FakeService::Reply reply = FakeService::Reply::json(pageBody(doing ? 1 : 50, doing ? 2 : 1, 1, 1));
        reply.delayMs = doing ? 400 : 0;
        return reply;
    });
    AnswerProbe answers(m_service);
    WigSelvardSquare square(nullptr, true);
    square.show(); // 进行中, answered late
    // The old request has to be on its way before the filter changes, or there would be no late
    // reply to drop.
    QTRY_COMPARE(listRequests().size(), 1);
    square.findChild<QToolButton *>("toolButton_order_qb")->click();
    QTRY_COMPARE(cards(square).size(), 1);
    // Waits for the delayed reply too. Had it been applied, s1 and s2 would now be in the list
    // instead of, or next to, s50.
    QVERIFY(answers.waitForAll());
    QCOMPARE(cards(square).size(), 1);
    QCOMPARE(cards(square).first()->orderId(), QStringLiteral("s50"));
}

void tst_WigSelvardSquare::cardShowsTheOrder_data()
{
    // Each row pairs an order's JSON with what its card shows. Fields left out take their
    // defaults: without percentage the price reads ￥0, and without read the order counts as new.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("package");
    QTest::addColumn<QString>("badge"); // "" hidden
    QTest::addColumn<bool>("grab");
    QTest::addColumn<bool>("newMark");
    QTest::newRow("open phone") << QByteArray(R"({"percentage":120,"model":1,"serviceType":2,"read":0})")
                                << "￥120" << false << "" << true << true;
    // An own order that is finished carries the "WinTheBid" badge; the next row, own and not
    // finished, carries "Commissioned".
    QTest::newRow("own finished") << QByteArray(
                                         R"({"allUserId":"b1001","finish":true,"serviceType":1,"read":1})")
                                  << "￥0" << false << "WinTheBid" << false << false;
    QTest::newRow("own open") << QByteArray(R"({"allUserId":"b1001","serviceType":8,"model":1,"read":1})")
                              << "￥0" << false << "Commissioned" << true << false;
    QTest::newRow("own refused") << QByteArray(R"({"allUserId":"b1001","status":3})") << "￥0" << false << ""
                                 << false << true;
    // finish is true here as well, yet status 6 leaves the badge hidden, as status 3 does in the
    // row above.
    QTest::newRow("own status 6") << QByteArray(R"({"allUserId":"b1001","status":6,"finish":true})") << "￥0"
                                  << false << "" << false << true;
    // Finished, but under another user's id: the badge is for own orders.
    QTest::newRow("another's") << QByteArray(R"({"allUserId":"b1003","finish":true})") << "￥0" << false << ""
                               << false << true;
    // The price text is still set to ￥9, but its label is hidden and the package icon takes over.
    QTest::newRow("package") << QByteArray(R"({"packageOrderId":"pk1","percentage":9})") << "￥9" << true
                             << "" << false << true;
    // Here the grab icon is expected, and in the next row it is not. Both rows have model 1; they
    // differ in lawyerType, 1 against 0, and also in serviceType, 6 against 3.
    QTest::newRow("open contract lawyerType 1") << QByteArray(R"({"model":1,"serviceType":6,"lawyerType":1})")
                                                << "￥0" << false << "" << true << true;
    QTest::newRow("open contract lawyerType 0") << QByteArray(R"({"model":1,"serviceType":3,"lawyerType":0})")
                                                << "￥0" << false << "" << false << true;
    // With model 0 the grab icon stays hidden, although the same serviceType 8 shows it with model
    // 1 in "own open".
    QTest::newRow("addressed video") << QByteArray(R"({"model":0,"serviceType":8})") << "￥0" << false << ""
                                     << false << true;
}

void tst_WigSelvardSquare::cardShowsTheOrder()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, price);
    QFETCH(bool, package);
    QFETCH(QString, badge);
    QFETCH(bool, grab);
    QFETCH(bool, newMark);
    QWidget host;
    // The host owns the card and deletes it when the test ends.
    auto *card = new WigSelvardSquareItem(&host, true);
    SelvardNet::ServiceInfo info = SelvardNet::parseServiceInfo(QJsonDocument::fromJson(json).object());
    // Two lines go in and the card is expected to show the first alone.
    info.content = QStringLiteral("第一行\n第二行");
    card->setServiceInfo(info);
    host.resize(700, 200);
    host.show();
    const auto label = [card](const char *name) {
        return card->findChild<QLabel *>(name);
    };
    QCOMPARE(label("label_squareitem_price")->text(), price);
    QCOMPARE(label("label_squareitem_price")->isVisible(), !package);
    QCOMPARE(label("label_packge_icon")->isVisible(), package);
    QCOMPARE(label("label_squareitem_content")->text(), QStringLiteral("第一行"));
    QCOMPARE(label("label_item_win_bid")->isVisible(), !badge.isEmpty());
    // The badge's property is compared only when a badge is expected, so a hidden label may hold
    // any value.
    if (!badge.isEmpty())
        QCOMPARE(label("label_item_win_bid")->property("showProperty").toString(), badge);
    QCOMPARE(label("label_qiang_icon")->isVisible(), grab);
    QCOMPARE(label("label_new_mak")->isVisible(), newMark);
}

void tst_WigSelvardSquare::cardClickOpensTheOrder()
{
    QWidget host;
    auto *card = new WigSelvardSquareItem(&host, true);
    SelvardNet::ServiceInfo info;
    info.id = QStringLiteral("s7");
    info.serviceType = 6;
    card->setServiceInfo(info);
    host.show();
    QCOMPARE(card->findChild<QLabel *>("label_type_image")->property("showProperty").toString(),
             QStringLiteral("ContractReview"));
    // The signal comes from the shared SelvardGlobal object and not from the card, so that is what
    // the spy watches. Its arguments are the order id and a bool, false here.
    QSignalSpy open(SelvardGlobal::instance(), &SelvardGlobal::signalShowSquareInfo);
    QTest::mouseClick(card, Qt::LeftButton);
    // mouseClick() delivers the events before it returns, so the count can be read without
    // waiting.
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first(), (QList<QVariant>{QStringLiteral("s7"), false}));

    // A card of the flow page shows its order but opens nothing.
    SelvardNet::ServiceDetail detail;
    // read 0 would show the new mark on a list card; after setServiceDetail() it has to stay
    // hidden.
    detail.read = 0;
    card->setServiceDetail(detail);
    QVERIFY(!card->findChild<QLabel *>("label_new_mak")->isVisible());
    QTest::mouseClick(card, Qt::LeftButton);
    // The spy keeps the first click's signal, so a count still at 1 means the second click sent
    // none.
    QCOMPARE(open.size(), 1);
}

void tst_WigSelvardSquare::markOrderReadHidesOnlyThatMark()
{
    m_service.onPath("/hetong/quorbel/service/serviceInfoList",
                     FakeService::Reply::json(pageBody(1, 3, 1, 1)));
    WigSelvardSquare square(nullptr, true);
    square.resize(600, 800);
    square.show();
    QTRY_COMPARE(cards(square).size(), 3);
    // An id that is not in the list must change nothing; the checks on the first and third cards
    // cover this call too.
    square.markOrderRead(QStringLiteral("nothing"));
    square.markOrderRead(QStringLiteral("s2"));
    const auto marked = [](WigSelvardSquareItem *card) {
        return card->findChild<QLabel *>("label_new_mak")->isVisible();
    };
    QVERIFY(marked(cards(square).at(0)));
    QVERIFY(!marked(cards(square).at(1)));
    QVERIFY(marked(cards(square).at(2)));
}

// Supplies main() with an application object and runs the private slots. The .moc include after it
// is needed because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_WigSelvardSquare)
#include "tst_WigSelvardSquare.moc"
