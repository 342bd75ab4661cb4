/*
 * Drives the video consultation widgets against a fake HTTP service, checking both what they show
 * and which requests they send. A test puts canned replies on m_service, builds a widget, works it
 * through child widgets found by object name, and polls with the QTRY macros because replies
 * arrive through the event loop. The service, the sandbox and the signed-in lawyer are set up
 * once, while routes, recorded requests and the tip are cleared before each test function. Request
 * counts in a test therefore start from zero, and the order of steps within a test matters.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "SolidPng.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/WidAddFile.h"
#include "common/WigFile.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "service/WigServiceHome.h"
#include "service/WigVideoAdvisoryDetail.h"
#include "service/WigVideoAdvisoryHome.h"
#include "service/WigVideoAdvisoryItem.h"
#include "service/WigVideoAdvisoryList.h"
#include "service/WigVideoAdvisoryType.h"
#include "service/WigVideoMyCenter.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Prefix of the service paths used here. videoRequests() adds it itself, while onPath() needs the
// full path.
const QString kVideoSite = QStringLiteral("/sfj/quorbel/");

// The number runs through the fields so that a row can be traced to the reply it came from:
// card(200) has the id va200. The content has two lines, and the minute is padded to at least two
// digits, so 1 gives 09:01.
QJsonObject card(int n)
{
    return {{"id", QStringLiteral("va%1").arg(n)},
            {"personName", QStringLiteral("客户%1").arg(n)},
            {"unitName", QStringLiteral("杭州市西湖区")},
            {"advisoryContent", QStringLiteral("第一行%1\n第二行").arg(n)},
            {"created", QStringLiteral("2026-12-15 09:%1").arg(n, 2, 10, QLatin1Char('0'))},
            {"payMoney", n * 10}};
}

// A page reply of `count` cards starting at `first`.
FakeService::Reply page(int pageNum, int totalPage, int first, int count, int delayMs = 0)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(card(first + i));
    // Paging tests steer the list through pageNum and totalPage; totleNum stays 99 whatever the
    // count, and no test here depends on it.
    const QJsonObject data{{"list", list}, {"pageNum", pageNum}, {"totalPage", totalPage}, {"totleNum", 99}};
    FakeService::Reply reply =
        FakeService::Reply::json(QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson());
    // A delay keeps this page outstanding while a test scrolls on or switches to another list.
    reply.delayMs = delayMs;
    return reply;
}

// The rows of a video list, each as a card of its own.
QList<WigVideoAdvisoryItem *> videoCards(QWidget *list)
{
    // Gives one entry per row, in row order. An entry is null if the row's widget is not a
    // WigVideoAdvisoryItem, and the list must have a child named listView_videoCards, since the
    // pointer is used as found.
    QList<WigVideoAdvisoryItem *> cards;
    auto *view = list->findChild<RowWidgetView *>(QStringLiteral("listView_videoCards"));
    for (int row = 0; row < view->rowCount(); ++row)
        cards << qobject_cast<WigVideoAdvisoryItem *>(view->rowWidget(row));
    return cards;
}

// The rows of a video list while each is drawn rather than a widget of its
// own; -1 when the view holds more widgets than the live card.
int drawnVideoRows(QWidget *list)
{
    auto *view = list->findChild<RowWidgetView *>(QStringLiteral("listView_videoCards"));
    // No test expects -1, so a QTRY_COMPARE on the row count also fails when rows become widgets:
    // 8 rows with one widget give 8, 8 rows with two widgets give -1.
    return view->rowWidgetCount() <= 1 ? view->rowCount() : -1;
}

// Wraps the record in a granted answer. Keys a test leaves out are absent from the JSON, so the
// page falls back to its defaults; a record with just an id counts as open for grabbing.
FakeService::Reply detailReply(const QJsonObject &data)
{
    return FakeService::Reply::json(QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson());
}

} // namespace

// Records the files the desktop would open.
class VideoOpenedUrls final : public QObject
{
    Q_OBJECT

public:
    // Grows over the whole run, as init() does not empty it. The attachment test expects exactly
    // one entry, so another test that opens a file would upset that count.
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this by its name as a string, so it must stay a slot taking a QUrl,
    // and a rename has to be repeated in initTestCase().
    void open(const QUrl &url) { urls << url; }
};

// The video consultation pages against the service stand-in: the home with
// its tabs and filter, the paged list and its cards, the detail with
// grabbing and attachments, the lawyer's centre and its type chooser.
class tst_WigVideoAdvisory : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once at the start, init() before each test function and each
    // data row, and cleanupTestCase() once at the end. The slot ending in _data supplies the rows
    // for its namesake and is not a test of its own.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void serviceHomeOpensTheVideoPage();
    void tabsAndFilterPickListAndFinishCode();
    void cardShowsTheRecord();
    void rowsShowTheClientsPictureOnceFetched();
    void pagingAsksOnePageAtATime();
    void firstPageThatFitsAsksTheNext();
    void failedPageIsAskedAgain();
    void latePageOfAnotherTypeIsDropped();
    void detailOffersGrabOnlyWhileOpen_data();
    void detailOffersGrabOnlyWhileOpen();
    void detailIsEmptiedUntilTheReply();
    void grabGrantedOrRefused();
    void attachmentsAreReadOnlyChipsDownloadingIntoOtherFiles();
    void centreLoadsOnEveryShowing();
    void onlineSwitchSendsEachClick();
    void centreSavesWhatIsShown();
    void centreWaitsForAPosition();
    void typeChooserGrid();

private:
    QVector<FakeService::Request> videoRequests(const QString &name) const;
    void slideDetailIn(WigVideoAdvisoryDetail *detail, const QString &id);

    FakeService m_service;
    VideoOpenedUrls m_opened;
    // Holds the network disk cache and the download database, and is deleted with its contents
    // when the test object goes.
    QTemporaryDir m_dir;
    // Held by pointer so that it is built in initTestCase(), once the service is running, and not
    // together with the test object. Being the last member, it is destroyed first.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigVideoAdvisory::initTestCase()
{
    registerMetaTypes();
    // A failed start leaves the function here, and Qt Test then runs none of the test functions,
    // which would otherwise time out one after another.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Both stores go into a fresh temporary directory, so neither starts with entries from an
    // earlier run.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // File links go to m_opened instead of the desktop, so a finished download starts no
    // application. Qt keeps a plain pointer to the handler, hence the matching unset in
    // cleanupTestCase().
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    // Tests depend on these values: b1001 is expected in the requests, u1001 marks a consultation
    // taken by this lawyer, and the real name is a folder in the download path.
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.bindAllUserId = QStringLiteral("b1001");
    me.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(me);
}

void tst_WigVideoAdvisory::init()
{
    // Some routes are lambdas that capture a test's local flag by reference. They must be gone
    // before the next test, or a request could reach a flag that no longer exists.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Paths without a route get an empty object and not an error, so a test needs to register just
    // the replies it cares about.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // The tip outlives the widget that raised it, and a leftover text could satisfy the next
    // test's wait at once.
    TipProbe::clearTip();
}

void tst_WigVideoAdvisory::cleanupTestCase()
{
    // Must happen while m_opened still exists, since Qt would go on calling it for file links.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_service.stop();
}

// Returns a fresh copy on each call, which lets QTRY_COMPARE poll it. Tests read last() as the
// newest request and at(0) as the oldest.
QVector<FakeService::Request> tst_WigVideoAdvisory::videoRequests(const QString &name) const
{
    return m_service.requestsForPath(kVideoSite + name);
}

// Only the id is filled in, so whatever else the detail shows must come from the service's reply
// and not from the record handed over.
void tst_WigVideoAdvisory::slideDetailIn(WigVideoAdvisoryDetail *detail, const QString &id)
{
    PaidVideoDefine::videoAdvisoryInfo info;
    info.id = id;
    detail->requestAdvisoryDetail(info);
}

void tst_WigVideoAdvisory::serviceHomeOpensTheVideoPage()
{
    WigServiceHome home(nullptr);
    home.resize(700, 500);
    home.show();
    auto *tab = home.findChild<QToolButton *>("toolButton_spzx");
    // The program keeps the tab out of sight; what it opens still works.
    QVERIFY(!tab->isVisible());
    QCOMPARE(tab->text(), QStringLiteral("视频咨询"));
    // click() works on a button that is not visible, whereas a simulated mouse click needs a
    // widget on screen.
    tab->click();
    // Checked first because the comparison below would also hold if both sides were null.
    QVERIFY(home.videoHome());
    QCOMPARE(home.findChild<QStackedWidget *>("stackedWidget")->currentWidget(), home.videoHome());
}

// The filter's index is not the code that is sent: index 0 sends finish 0, index 1 sends 2 and
// index 2 sends 1. The tab picks the path, im/videoAdvisoryRecord for the square and
// im/lawyerVideoRecord for the lawyer's own.
void tst_WigVideoAdvisory::tabsAndFilterPickListAndFinishCode()
{
    WigVideoAdvisoryHome home(nullptr);
    home.resize(600, 500);
    home.show();
    for (const char *tab :
         {"toolButton_videoSquare", "toolButton_my_videoAdvisory", "toolButton_videoMyCenter"})
        QVERIFY(!home.findChild<QToolButton *>(tab)->isChecked());
    // Leaves time for an unwanted request to arrive; counting straight after show() would prove
    // little.
    TestEnv::settle(50);
    QCOMPARE(m_service.requestCount(), 0);

    auto *filter = home.findChild<QComboBox *>("comboBox");
    // Before any tab, the filter loads the lawyer's own consultations.
    filter->setCurrentIndex(1);
    QTRY_COMPARE(videoRequests("im/lawyerVideoRecord").size(), 1);
    QCOMPARE(videoRequests("im/lawyerVideoRecord").last().field("finish"), QStringLiteral("2"));
    QCOMPARE(videoRequests("im/lawyerVideoRecord").last().field("pageNum"), QStringLiteral("1"));
    QCOMPARE(videoRequests("im/lawyerVideoRecord").last().field("bindAllUserId"), QStringLiteral("b1001"));

    // No tab is checked yet, so this change also asks for the lawyer's own list. That is the
    // second of the three im/lawyerVideoRecord requests counted at the end; the third comes from
    // clicking that list's tab.
    filter->setCurrentIndex(2);
    home.findChild<QToolButton *>("toolButton_videoSquare")->click();
    QTRY_COMPARE(videoRequests("im/videoAdvisoryRecord").size(), 1);
    QCOMPARE(videoRequests("im/videoAdvisoryRecord").last().field("finish"), QStringLiteral("1"));
    filter->setCurrentIndex(0);
    QTRY_COMPARE(videoRequests("im/videoAdvisoryRecord").size(), 2);
    QCOMPARE(videoRequests("im/videoAdvisoryRecord").last().field("finish"), QStringLiteral("0"));

    home.findChild<QToolButton *>("toolButton_videoMyCenter")->click();
    QVERIFY(!filter->isVisible());
    QCOMPARE(home.findChild<QStackedWidget *>("stackedWidget")->currentWidget(), home.myCenter());
    home.findChild<QToolButton *>("toolButton_my_videoAdvisory")->click();
    QVERIFY(filter->isVisible());
    QCOMPARE(home.findChild<QStackedWidget *>("stackedWidget")->currentWidget(), home.list());
    QTRY_COMPARE(videoRequests("im/lawyerVideoRecord").size(), 3);
}

void tst_WigVideoAdvisory::cardShowsTheRecord()
{
    // The price of 0 and the two-line content are the edge cases: zero must appear as an amount
    // and not as a blank, and the text after the line break must be left out.
    PaidVideoDefine::videoAdvisoryInfo info;
    info.personName = QStringLiteral("刘海燕");
    info.unitName = QStringLiteral("杭州市西湖区");
    info.advisoryContent = QStringLiteral("丈夫长期不回家\n第二行不显示");
    info.created = QStringLiteral("2026-12-15 09:30");
    info.payMoney = 0;
    WigVideoAdvisoryItem item(nullptr);
    item.resize(474, 123);
    item.setInfo(info);
    item.show();
    QCOMPARE(item.findChild<QLabel *>("label_name")->text(), info.personName);
    QCOMPARE(item.findChild<QLabel *>("label_service_area")->text(), info.unitName);
    QCOMPARE(item.findChild<QLabel *>("label_videoPayMoney")->text(), QStringLiteral("￥0"));
    QCOMPARE(item.findChild<QLabel *>("label_service_time")->text(), info.created);
    QCOMPARE(item.findChild<QLabel *>("label_squareitem_content")->text(), QStringLiteral("丈夫长期不回家"));

    QSignalSpy clicked(&item, &WigVideoAdvisoryItem::SigItemClicked);
    auto *frame = item.findChild<QFrame *>("frame_service_item");
    // The right button goes first, while the count is still zero. QTest delivers the click before
    // returning, so no waiting is needed, and the click lands on the inner frame, not on the item
    // itself.
    QTest::mouseClick(frame, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(frame, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void tst_WigVideoAdvisory::rowsShowTheClientsPictureOnceFetched()
{
    m_service.serveFile(QStringLiteral("/heads/vp1.png"), solidPng(Qt::red, 40));
    // A picture already cached for this person would make the download unnecessary, and the count
    // of one request at the end would fail.
    QFile::remove(PersonAvatar::cachePath(QStringLiteral("vp1")));
    QJsonObject withPicture = card(1);
    // Only the first card gets a person id and a picture address; the second has neither and shows
    // what a client without a picture looks like.
    withPicture.insert("personInfoId", "vp1");
    withPicture.insert("headimageUrl", m_service.url(QStringLiteral("/heads/vp1.png")));
    const QJsonObject data{{"list", QJsonArray{withPicture, card(2)}}, {"pageNum", 1}, {"totalPage", 1}};
    m_service.onPath(
        kVideoSite + "im/videoAdvisoryRecord",
        FakeService::Reply::json(QJsonDocument(QJsonObject{{"result", true}, {"data", data}}).toJson()));
    WigVideoAdvisoryList list(nullptr);
    list.resize(480, 400);
    list.show();
    list.reloadList(0, 0);
    auto *view = list.findChild<RowWidgetView *>(QStringLiteral("listView_videoCards"));
    QTRY_COMPARE(view->rowCount(), 2);
    // The rows are drawn with the picture once it is in the cache.
    const auto redPixels = [view] {
        // Drawn rows have no labels to inspect, so the view is rendered to an image and its pure
        // red pixels are counted.
        const QImage drawn = view->grab().toImage();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                count += drawn.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        }
        return count;
    };
    // Polled because the picture arrives after the rows. The limit is below the area of a 15 by 15
    // square (225 pixels), so blended edge pixels may be missed without failing the test.
    QTRY_VERIFY(redPixels() > 200);
    // A card of the row shows it too; the other client keeps the default head.
    const auto cards = videoCards(&list);
    // The pixel at 13, 13 lies in from the corner, away from the edge of the head.
    QCOMPARE(cards.at(0)
                 ->findChild<QLabel *>("label_service_head")
                 ->pixmap(Qt::ReturnByValue)
                 .toImage()
                 .pixelColor(13, 13),
             QColor(Qt::red));
    QVERIFY(cards.at(1)
                ->findChild<QLabel *>("label_service_head")
                ->pixmap(Qt::ReturnByValue)
                .toImage()
                .pixelColor(13, 13) != QColor(Qt::red));
    // Fetched once; a list filled again from the cache fetches nothing.
    list.reloadList(0, 0);
    // The second list request and its rows are awaited first, then the pause gives a repeated
    // picture download the chance to show up before the count.
    QTRY_COMPARE(videoRequests("im/videoAdvisoryRecord").size(), 2);
    QTRY_COMPARE(view->rowCount(), 2);
    TestEnv::settle();
    QCOMPARE(m_service.requestsForPath(QStringLiteral("/heads/vp1.png")).size(), 1);
}

// Three pages of eight cards, numbered from 100, 200 and 300. Each step scrolls to the end and
// checks both the number of requests and the number of rows.
void tst_WigVideoAdvisory::pagingAsksOnePageAtATime()
{
    m_service.onPath(kVideoSite + "im/videoAdvisoryRecord", [](const FakeService::Request &request) {
        const int n = request.field("pageNum").toInt();
        // Page 2 is held back for 300 ms, so the extra scrolling below happens while it is still
        // outstanding.
        return page(n, 3, n * 100, 8, n == 2 ? 300 : 0);
    });
    WigVideoAdvisoryList list(nullptr);
    list.resize(480, 300);
    list.show();
    QSignalSpy opened(&list, &WigVideoAdvisoryList::SigGotoVideoAdvisoryDetail);
    list.reloadList(0, 0);
    QTRY_COMPARE(drawnVideoRows(&list), 8);
    auto *bar = list.findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
    // Eight rows must overflow the 300 pixel height, otherwise there is no end to scroll to. The
    // range is updated after the rows are added, hence the wait.
    QTRY_VERIFY(bar->maximum() > 0);
    // Reaches the end twice. Going back to 0 in between is needed, because setting a scroll bar to
    // the value it already has emits no signal.
    bar->setValue(bar->maximum());
    bar->setValue(0);
    bar->setValue(bar->maximum());
    // Page 2 is out: scrolling again asks nothing more.
    QTRY_COMPARE(videoRequests("im/videoAdvisoryRecord").size(), 2);
    QCOMPARE(videoRequests("im/videoAdvisoryRecord").last().field("pageNum"), QStringLiteral("2"));
    QTRY_COMPARE(drawnVideoRows(&list), 16);
    // Waits until the new rows have extended the range. Before that the bar already stands at its
    // maximum, and the next setValue() would change nothing and ask for nothing.
    QTRY_VERIFY(bar->value() < bar->maximum());
    bar->setValue(bar->maximum());
    QTRY_COMPARE(drawnVideoRows(&list), 24);
    QCOMPARE(videoRequests("im/videoAdvisoryRecord").last().field("pageNum"), QStringLiteral("3"));
    // Page 3 of 3: the end asks nothing and shows no busy indicator.
    QTRY_VERIFY(bar->value() < bar->maximum());
    bar->setValue(bar->maximum());
    TestEnv::settle();
    QCOMPARE(videoRequests("im/videoAdvisoryRecord").size(), 3);
    QVERIFY(!TipProbe::busyIndicatorVisible());

    // Cards keep the order of the pages; a click hands on the card's record.
    const auto cards = videoCards(&list);
    // The last card is the eighth of page 3, with the id va307.
    QTest::mouseClick(cards.last()->findChild<QFrame *>("frame_service_item"), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().value<PaidVideoDefine::videoAdvisoryInfo>().id, cards.last()->info().id);
}

// One card per page in a 600 pixel high list leaves nothing to scroll, so the list has to ask for
// page 2 by itself or the user could never reach it.
void tst_WigVideoAdvisory::firstPageThatFitsAsksTheNext()
{
    m_service.onPath(kVideoSite + "im/lawyerVideoRecord", [](const FakeService::Request &request) {
        const int n = request.field("pageNum").toInt();
        return page(n, 2, n * 100, 1);
    });
    WigVideoAdvisoryList list(nullptr);
    list.resize(480, 600);
    list.show();
    // The first argument chooses the path, 1 for im/lawyerVideoRecord and 0 for
    // im/videoAdvisoryRecord. The second is sent unchanged as finish, so it is the code and not
    // the filter's index.
    list.reloadList(1, 2);
    QTRY_COMPARE(videoCards(&list).size(), 2);
    QCOMPARE(videoRequests("im/lawyerVideoRecord").size(), 2);
    QCOMPARE(videoRequests("im/lawyerVideoRecord").last().field("pageNum"), QStringLiteral("2"));
    QCOMPARE(videoRequests("im/lawyerVideoRecord").last().field("finish"), QStringLiteral("2"));
    // The two cards still do not fill the list, so only reaching page 2 of 2 can stop it from
    // asking on.
    TestEnv::settle();
    QCOMPARE(videoRequests("im/lawyerVideoRecord").size(), 2);
}

void tst_WigVideoAdvisory::failedPageIsAskedAgain()
{
    // Captured by reference in the route, so clearing the flag later makes the same page succeed
    // without registering a new reply.
    bool failing = true;
    m_service.onPath(kVideoSite + "im/videoAdvisoryRecord", [&failing](const FakeService::Request &request) {
        const int n = request.field("pageNum").toInt();
        if (n == 2 && failing)
            return FakeService::Reply::json("{}", 500);
        return page(n, 2, n * 100, 8);
    });
    WigVideoAdvisoryList list(nullptr);
    list.resize(480, 300);
    list.show();
    list.reloadList(0, 0);
    QTRY_COMPARE(drawnVideoRows(&list), 8);
    auto *bar = list.findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("网络错误"));
    QVERIFY(!TipProbe::busyIndicatorVisible());
    failing = false;
    // Moves away from the end first, so that the next line is a real change of value and triggers
    // the retry.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(drawnVideoRows(&list), 16);
    const auto asked = videoRequests("im/videoAdvisoryRecord");
    // Page 1, the failed page 2 and page 2 again. A third request for page 3 would mean that the
    // failure had moved the page counter on and left a gap in the list.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(2).field("pageNum"), QStringLiteral("2"));
}

// The square's answer takes 400 ms and carries va100 to va102; the lawyer's own list answers at
// once with va200. The slow answer thus arrives when the other list is already shown.
void tst_WigVideoAdvisory::latePageOfAnotherTypeIsDropped()
{
    m_service.onPath(kVideoSite + "im/videoAdvisoryRecord",
                     [](const FakeService::Request &) { return page(1, 1, 100, 3, 400); });
    m_service.onPath(kVideoSite + "im/lawyerVideoRecord",
                     [](const FakeService::Request &) { return page(1, 1, 200, 1); });
    AnswerProbe answers(m_service);
    WigVideoAdvisoryHome home(nullptr);
    home.resize(600, 500);
    home.show();
    home.findChild<QToolButton *>("toolButton_videoSquare")->click();
    // The first request must have reached the service before the tab is switched, or there would
    // be no late answer to drop.
    QTRY_COMPARE(videoRequests("im/videoAdvisoryRecord").size(), 1);
    home.findChild<QToolButton *>("toolButton_my_videoAdvisory")->click();
    QTRY_COMPARE(videoCards(home.list()).size(), 1);
    // The right card is already there by now, so the rows are compared again only after the slow
    // answer has come in too.
    QVERIFY(answers.waitForAll());
    const auto cards = videoCards(home.list());
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first()->info().id, QStringLiteral("va200"));
}

void tst_WigVideoAdvisory::detailOffersGrabOnlyWhileOpen_data()
{
    // A consultation can be grabbed when no lawyer holds it and it is not finished. The taken row
    // uses the signed-in lawyer's own id, so even one's own consultation offers no second grab.
    QTest::addColumn<QString>("allUserId");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<bool>("grab");
    QTest::newRow("open") << "" << false << true;
    QTest::newRow("taken") << "u1001" << false << false;
    QTest::newRow("finished") << "" << true << false;
}

void tst_WigVideoAdvisory::detailOffersGrabOnlyWhileOpen()
{
    QFETCH(QString, allUserId);
    QFETCH(bool, finish);
    QFETCH(bool, grab);
    m_service.onPath(kVideoSite + "im/videoAdvisoryInfo", detailReply({{"id", "va1"},
                                                                       {"allUserId", allUserId},
                                                                       {"finish", finish},
                                                                       {"personName", "刘海燕"},
                                                                       {"videoAdvisoryTypeName", "婚姻家庭"},
                                                                       {"videoTimeStr", "12分30秒"},
                                                                       {"advisoryContent", "问题"}}));
    WigVideoAdvisoryDetail detail(nullptr);
    detail.resize(522, 385);
    detail.show();
    slideDetailIn(&detail, "va1");
    // The id changes only when the reply is applied, so the checks below can read the widgets
    // without waiting.
    QTRY_COMPARE(detail.shownAdvisory().id, QStringLiteral("va1"));
    QCOMPARE(videoRequests("im/videoAdvisoryInfo").first().field("videoAdvisoryId"), QStringLiteral("va1"));
    // The grab button and the call duration take turns: exactly one of them is visible in each
    // row. isVisible() also needs the detail itself to be shown, hence the show() above.
    QCOMPARE(detail.findChild<QPushButton *>("pushButton_grabOrder")->isVisible(), grab);
    QCOMPARE(detail.findChild<QFrame *>("frame_videoTime")->isVisible(), !grab);
    QCOMPARE(detail.findChild<QLabel *>("label_service_videoTimeTip")->text(), QStringLiteral("通话时长:"));
    QCOMPARE(detail.findChild<QLabel *>("label_service_videoTime")->text(), QStringLiteral("12分30秒"));
    // Despite its object name, this label carries the consultation type and not an amount.
    QCOMPARE(detail.findChild<QLabel *>("label_service_details_money")->text(), QStringLiteral("婚姻家庭"));
    // The status follows the finish flag alone, so a taken consultation still reads as in
    // progress.
    QCOMPARE(detail.findChild<QLabel *>("label_service_details_status")->text(),
             finish ? QStringLiteral("已结束") : QStringLiteral("进行中"));
    // The reply has no fileList, and the attachment area is then hidden instead of standing empty.
    QVERIFY(!detail.attachmentList()->isVisible());
}

void tst_WigVideoAdvisory::detailIsEmptiedUntilTheReply()
{
    m_service.onPath(kVideoSite + "im/videoAdvisoryInfo", [](const FakeService::Request &request) {
        const QString id = request.field("videoAdvisoryId");
        // The id is echoed as the client's name, so the name label tells which reply is on show.
        FakeService::Reply reply = detailReply({{"id", id}, {"personName", id}});
        reply.delayMs = id == "va2" ? 300 : 0;
        return reply;
    });
    WigVideoAdvisoryDetail detail(nullptr);
    detail.show();
    slideDetailIn(&detail, "va1");
    QTRY_COMPARE(detail.shownAdvisory().id, QStringLiteral("va1"));
    QVERIFY(detail.findChild<QPushButton *>("pushButton_grabOrder")->isVisible());
    slideDetailIn(&detail, "va2");
    // Nothing of the first stays, and no grab names it.
    QCOMPARE(detail.findChild<QLabel *>("label_service_details_name")->text(), QString());
    QVERIFY(!detail.findChild<QPushButton *>("pushButton_grabOrder")->isVisible());
    QTRY_COMPARE(detail.findChild<QLabel *>("label_service_details_name")->text(), QStringLiteral("va2"));

    // A slow answer for an earlier click does not replace a later one.
    m_service.clearRequests();
    AnswerProbe answers(m_service);
    // The answer for va2 takes 300 ms and the one for va3 comes at once, so they arrive in the
    // reverse order of the clicks.
    slideDetailIn(&detail, "va2");
    slideDetailIn(&detail, "va3");
    QTRY_COMPARE(detail.shownAdvisory().id, QStringLiteral("va3"));
    QVERIFY(answers.waitForAll());
    QCOMPARE(detail.shownAdvisory().id, QStringLiteral("va3"));
}

// The refusal is tried first because a granted grab hides the button, which could then not be
// clicked by a user again.
void tst_WigVideoAdvisory::grabGrantedOrRefused()
{
    bool granted = false;
    m_service.onPath(kVideoSite + "im/videoAdvisoryInfo", detailReply({{"id", "va1"}}));
    m_service.onPath(kVideoSite + "im/robbingOrder", [&granted](const FakeService::Request &) {
        return FakeService::Reply::json(granted ? R"({"result":true,"msg":"抢单成功"})"
                                                : R"({"result":false,"msg":"该咨询已被其他律师抢走"})");
    });
    WigVideoAdvisoryDetail detail(nullptr);
    detail.show();
    slideDetailIn(&detail, "va1");
    QTRY_COMPARE(detail.shownAdvisory().id, QStringLiteral("va1"));
    auto *grab = detail.findChild<QPushButton *>("pushButton_grabOrder");
    grab->click();
    // The service's own message is shown as it came, and a refusal is given as info just like a
    // success.
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("该咨询已被其他律师抢走"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("info"));
    QVERIFY(grab->isVisible());

    granted = true;
    TipProbe::clearTip();
    grab->click();
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("抢单成功"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("info"));
    QVERIFY(!grab->isVisible());
    const auto grabs = videoRequests("im/robbingOrder");
    QCOMPARE(grabs.size(), 2);
    QCOMPARE(grabs.last().field("videoAdvisoryId"), QStringLiteral("va1"));
    QCOMPARE(grabs.last().field("bindAllUserId"), QStringLiteral("b1001"));
}

// Checks the chips first, then downloads one by double click and follows it to disk and to the
// desktop handler. The content is not a real image, as it is only compared byte for byte.
void tst_WigVideoAdvisory::attachmentsAreReadOnlyChipsDownloadingIntoOtherFiles()
{
    m_service.serveFile(QStringLiteral("/files/vf1"), QByteArray("png bytes"));
    m_service.onPath(
        kVideoSite + "im/videoAdvisoryInfo",
        detailReply({{"id", "va1"},
                     {"fileList", QJsonArray{QJsonObject{{"id", "vf1"},
                                                         {"allFileId", "other"},
                                                         {"name", "结婚证.png"},
                                                         {"url", m_service.url("/files/vf1")}},
                                             QJsonObject{{"id", "vf2"}, {"name", "说明.docx"}}}}}));
    WigVideoAdvisoryDetail detail(nullptr);
    detail.resize(522, 385);
    detail.show();
    slideDetailIn(&detail, "va1");
    QTRY_COMPARE(detail.attachmentList()->chipCount(), 2);
    QVERIFY(detail.attachmentList()->isVisible());
    const QList<WigFile *> chips{detail.attachmentList()->chipAt(0, 0),
                                 detail.attachmentList()->chipAt(0, 1)};
    for (WigFile *chip : chips) {
        QVERIFY(chip);
        // The first file arrives with a different allFileId and the second with none, yet both
        // chips must carry their own id in that field.
        QCOMPARE(chip->fileInfo().allFileId, chip->fileInfo().id);
        QVERIFY(!chip->findChild<QPushButton *>("pushButton_closeFile")->isVisible());
    }
    WigFile *first = detail.attachmentList()->chipAt(0, 0);
    QTest::mouseDClick(first->findChild<QLabel *>("label_fileName"), Qt::LeftButton);
    // The path is built from the lawyer's real name, the file's id and its name. The pieces are
    // joined without a separator after fileDir(), so that has to end with one.
    const QString target = m_sandbox->fileDir() + QStringLiteral("张明远/otherFile/vf1/结婚证.png");
    QCOMPARE(QDir::cleanPath(first->targetPath()), QDir::cleanPath(target));
    // The file is opened after its download, so once the link arrives the saved bytes can be read.
    QTRY_COMPARE(m_opened.urls.size(), 1);
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("png bytes"));
}

// Building the centre must ask for nothing; the profile is loaded by showing it, and again after
// it was hidden. No route is set, so the fallback reply answers.
void tst_WigVideoAdvisory::centreLoadsOnEveryShowing()
{
    WigVideoMyCenter centre(nullptr);
    TestEnv::settle(50);
    QCOMPARE(videoRequests("videoLawyerInfo").size(), 0);
    centre.show();
    QTRY_COMPARE(videoRequests("videoLawyerInfo").size(), 1);
    centre.hide();
    centre.show();
    QTRY_COMPARE(videoRequests("videoLawyerInfo").size(), 2);
    QCOMPARE(videoRequests("videoLawyerInfo").last().field("bindAllUserId"), QStringLiteral("b1001"));
}

void tst_WigVideoAdvisory::onlineSwitchSendsEachClick()
{
    // Status 2 shows as not online. The switch itself sends just two values, 1 when turned on and
    // 0 when turned off.
    m_service.onPath(kVideoSite + "videoLawyerInfo",
                     FakeService::Reply::json(R"({"result":true,"lawyerInfo":{"lawyerOnlineStatus":2}})"));
    WigVideoMyCenter centre(nullptr);
    centre.show();
    auto *online = centre.findChild<QRadioButton *>("radioButton_videoOnline");
    // The save button becomes enabled once the profile has been applied. Clicking earlier could
    // let the late reply overwrite the switch.
    QTRY_VERIFY(centre.findChild<QPushButton *>("pushButton_videoCenterSave")->isEnabled());
    QVERIFY(!online->isChecked());
    online->click();
    QVERIFY(online->isChecked());
    // A radio button in an exclusive group stays checked when clicked again; this one has to turn
    // off like a switch.
    online->click();
    QVERIFY(!online->isChecked());
    QTRY_COMPARE(videoRequests("updateLawyerOnlineStatus").size(), 2);
    QCOMPARE(videoRequests("updateLawyerOnlineStatus").at(0).field("lawyerOnlineStatus"),
             QStringLiteral("1"));
    QCOMPARE(videoRequests("updateLawyerOnlineStatus").at(1).field("lawyerOnlineStatus"),
             QStringLiteral("0"));
}

// Runs two saves, one accepted after changing address, description and types, and one refused for
// its price. The reply ticks vt2 to begin with.
void tst_WigVideoAdvisory::centreSavesWhatIsShown()
{
    bool refuse = false;
    m_service.onPath(kVideoSite + "videoLawyerInfo", FakeService::Reply::json(R"({"result":true,
        "advisoryTypeIds":["vt2"],
        "advisoryTypeList":[{"advisoryTypeId":"vt1","name":"婚姻家庭"},{"advisoryTypeId":"vt2","name":"劳动纠纷"},
                            {"advisoryTypeId":"vt3","name":"合同纠纷"}],
        "lawyerInfo":{"address":"文三路 90 号","description":"简介","latitude":30.28,"longitude":120.13,
                      "lawyerOnlineStatus":1,"videoMinutePrice":5}})"));
    m_service.onPath(kVideoSite + "updateVideoLawyerInfo", [&refuse](const FakeService::Request &) {
        return FakeService::Reply::json(refuse ? R"({"result":false,"msg":"每分钟价格须为整数"})"
                                               : R"({"result":true})");
    });
    WigVideoMyCenter centre(nullptr);
    centre.resize(611, 495);
    centre.show();
    auto *address = centre.findChild<QLineEdit *>("lineEdit_contractOfficeAddr");
    QTRY_COMPARE(address->text(), QStringLiteral("文三路 90 号"));
    QVERIFY(centre.findChild<QRadioButton *>("radioButton_videoOnline")->isChecked());
    QCOMPARE(centre.findChild<QTextEdit *>("textEdit_video_grjj")->toPlainText(), QStringLiteral("简介"));
    auto *price = centre.findChild<QLineEdit *>("lineEdit_videoMinutePrice");
    QCOMPARE(price->text(), QStringLiteral("5"));

    // A map pick replaces the address and the position.
    centre.OnPosition(118.0, 26.0912345, QStringLiteral("福州市鼓楼区"));
    QCOMPARE(address->text(), QStringLiteral("福州市鼓楼区"));
    centre.findChild<QTextEdit *>("textEdit_video_grjj")->setPlainText(QStringLiteral("新的简介"));
    // The buttons come in the order of the types, so at(0) is vt1. The pointers are used again
    // after the first save, so saving must not rebuild the chooser.
    const auto buttons = centre.typeChooser()->findChildren<QPushButton *>("pushButton_adeptDomain");
    QCOMPARE(buttons.size(), 3);
    buttons.at(0)->click();
    centre.findChild<QPushButton *>("pushButton_videoCenterSave")->click();
    QTRY_COMPARE(videoRequests("updateVideoLawyerInfo").size(), 1);
    const FakeService::Request saved = videoRequests("updateVideoLawyerInfo").first();
    QCOMPARE(saved.field("latitude"), QStringLiteral("26.0912"));
    QCOMPARE(saved.field("longitude"), QStringLiteral("118"));
    QCOMPARE(saved.field("address"), QStringLiteral("福州市鼓楼区"));
    QCOMPARE(saved.field("description"), QStringLiteral("新的简介"));
    // The newly ticked vt1 joins vt2 in a JSON array that follows the order of the types, not the
    // order of the clicks.
    QCOMPARE(saved.field("advisoryTypeId"), QStringLiteral(R"(["vt1","vt2"])"));
    QCOMPARE(saved.field("videoMinutePrice"), QStringLiteral("5"));
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("保存成功"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("info"));

    refuse = true;
    TipProbe::clearTip();
    // The centre does not check the price itself; the text goes out as typed and the service's
    // refusal is shown.
    price->setText(QStringLiteral("五元"));
    for (QPushButton *button : buttons) {
        // A click toggles, so only the checked buttons are clicked; clicking them all would tick
        // vt3.
        if (button->isChecked())
            button->click();
    }
    centre.findChild<QPushButton *>("pushButton_videoCenterSave")->click();
    QTRY_COMPARE(videoRequests("updateVideoLawyerInfo").size(), 2);
    // With no type ticked the field is left out altogether, not sent as an empty array.
    QVERIFY(!videoRequests("updateVideoLawyerInfo").last().hasField("advisoryTypeId"));
    QCOMPARE(videoRequests("updateVideoLawyerInfo").last().field("videoMinutePrice"), QStringLiteral("五元"));
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("每分钟价格须为整数"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    // The refused text stays in the field for the lawyer to correct.
    QCOMPARE(price->text(), QStringLiteral("五元"));
}

void tst_WigVideoAdvisory::centreWaitsForAPosition()
{
    // The result is the text "true" and not the JSON value true, which does not count as granted.
    m_service.onPath(kVideoSite + "videoLawyerInfo", FakeService::Reply::json(R"({"result":"true"})"));
    AnswerProbe answers(m_service);
    WigVideoMyCenter centre(nullptr);
    centre.show();
    auto *save = centre.findChild<QPushButton *>("pushButton_videoCenterSave");
    QTRY_COMPARE(videoRequests("videoLawyerInfo").size(), 1);
    // The reply must have been handled first, or the disabled button might only show that nothing
    // had arrived yet.
    QVERIFY(answers.waitForAll());
    // The profile was not granted: no position is known, so nothing is saved.
    QVERIFY(!save->isEnabled());
    // A position picked on the map is enough to allow saving, and the button follows at once,
    // without another request.
    centre.OnPosition(120.5, 30.5, QStringLiteral("杭州"));
    QVERIFY(save->isEnabled());
}

void tst_WigVideoAdvisory::typeChooserGrid()
{
    QVector<PaidVideoDefine::videoAdvisoryType> types;
    for (const char *id : {"A", "B", "C", "D", "E", "F"}) {
        PaidVideoDefine::videoAdvisoryType type;
        type.advisoryTypeId = QString::fromLatin1(id);
        type.name = QStringLiteral("类型") + type.advisoryTypeId;
        types << type;
    }
    WigVideoAdvisoryType chooser(nullptr);
    chooser.show();
    // The ticked ids are passed as F, B but read back as B, F, because selectedTypeIds() goes by
    // the order of the types.
    chooser.setAdvisoryTypes(types, {"F", "B"});
    auto *grid = chooser.findChild<QGridLayout *>("gridLayout_2");
    // Six types fill rows of four: A to D in row 0, E at (1, 0) and F, with index 5, at (1, 1). A
    // QGridLayout never lowers its row count, so the later fills are checked by count() alone.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->count(), 6);
    QCOMPARE(qobject_cast<QPushButton *>(grid->itemAtPosition(1, 1)->widget())->text(),
             QStringLiteral("类型F"));
    QCOMPARE(chooser.selectedTypeIds(), (QStringList{"B", "F"}));

    // Keeps A and B. Filling the chooser again must replace both the buttons and the earlier
    // ticks.
    types.resize(2);
    chooser.setAdvisoryTypes(types, {"A"});
    QCOMPARE(grid->count(), 2);
    // The layout is emptied at once, but replaced buttons may remain children until the event loop
    // deletes them, so this count is polled.
    QTRY_COMPARE(chooser.findChildren<QPushButton *>("pushButton_adeptDomain").size(), 2);
    QCOMPARE(chooser.selectedTypeIds(), (QStringList{"A"}));

    chooser.setAdvisoryTypes({}, {});
    QCOMPARE(grid->count(), 0);
    QVERIFY(chooser.selectedTypeIds().isEmpty());
}

// Supplies main() with the application object the widgets need. The moc file has to be included
// after it because both Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(tst_WigVideoAdvisory)
#include "tst_WigVideoAdvisory.moc"
