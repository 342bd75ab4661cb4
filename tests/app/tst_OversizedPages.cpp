/*
 * Feeds each list one reply of a hundred thousand records and measures how long the window stalls
 * and how far peak memory grows. A data row holds the route, the prepared reply body and a
 * factory, so the widget is made only inside the test, after the routes are set and the
 * measurements have begun. The test follows the list's NetworkOption children until as many
 * transfers have ended as the service received requests. Then it draws the list, waits a little
 * longer and compares the stall and the growth with their limits. All rows share one fake service,
 * whose routes and requests are cleared at the start of each.
 */
#include "FakeService.h"
#include "StallProbe.h"
#include "TestEnv.h"
#include "TipProbe.h"

#include "advisory/AdvisoryUnitManager.h"
#include "app/MetaTypes.h"
#include "case/WigCaseList.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "document/WigRepository.h"
#include "document/net/KnowledgeDocOption.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigSelvardSquare.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/JsonHead.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "service/WigServiceList.h"
#include "service/WigVideoAdvisoryList.h"
#include "usercenter/WigFeedBack.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QJsonDocument>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Bytes in one MiB. The 64-bit type keeps the byte arithmetic with it in 64 bits.
constexpr qint64 kOversizedMiB = 1024 * 1024;
// The page wrappers below write 100000 out as their totals, so a change here has to be made there
// too.
constexpr int kOversizedRows = 100000;

// One page of count short rows, row(i) giving each, wrapped by wrap.
QByteArray oversizedPage(const std::function<QByteArray(int)> &row,
                         const std::function<QByteArray(const QByteArray &)> &wrap)
{
    QByteArray rows;
    // Room for 64 bytes a row, 6.4 million in all, taken at once so the array does not regrow
    // again and again. Longer rows still fit, as this is only a starting size.
    rows.reserve(kOversizedRows * 64);
    for (int i = 0; i < kOversizedRows; ++i) {
        // The comma goes before each row but the first, which leaves no trailing comma that JSON
        // would reject.
        if (i > 0)
            rows += ',';
        rows += row(i);
    }
    return wrap('[' + rows + ']');
}

QByteArray number(int i)
{
    return QByteArray::number(i);
}

// The knowledge tree: folders of ten folders each, every level nested in
// the one before, kOversizedRows nodes in all.
QByteArray nestedTree()
{
    QByteArray body;
    body.reserve(kOversizedRows * 48);
    // Counts nodes over the whole tree and supplies their numbers, so an id number is never used
    // twice and a parent's is lower than its children's.
    int made = 0;
    // A std::function rather than auto, because the lambda calls itself by name through its
    // reference capture.
    std::function<void(int)> level = [&](int depth) {
        body += '[';
        // Once the count is reached, the levels still open add no nodes but do write their closing
        // brackets, so the text stays valid JSON wherever the limit falls.
        for (int i = 0; i < 10 && made < kOversizedRows; ++i) {
            if (i > 0)
                body += ',';
            const QByteArray id = number(made++);
            body += R"({"id":"k)" + id + R"(","name":"目录)" + id + R"(","isFile":"N","childrenDocList":)";
            // Depth 5 is the last level with nodes. A full root would hold 10 + 100 + 1000 + 10000
            // + 100000 = 111110 nodes below it, more than the 99999 left after the first root.
            if (depth < 5)
                level(depth + 1);
            else
                body += "[]";
            body += '}';
        }
        body += ']';
    };
    // Top-level folders until every node is placed.
    body += '[';
    bool first = true;
    // With 100000 nodes the first root takes them all and this runs once. A higher kOversizedRows,
    // past 111111, would start a second root.
    while (made < kOversizedRows) {
        if (!first)
            body += ',';
        first = false;
        const QByteArray id = number(made++);
        body += R"({"id":"t)" + id + R"(","name":"根)" + id + R"(","isFile":"N","childrenDocList":)";
        level(1);
        body += '}';
    }
    body += ']';
    return body;
}

// Shows a list as the window would.
void shown(QWidget *list)
{
    list->resize(1000, 700);
    list->show();
}

} // namespace

// Every newer list fed one page of a hundred thousand rows through the
// request layer: the window keeps answering and memory stays bounded.
class tst_OversizedPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hugePageKeepsTheWindowAnswering_data();
    void hugePageKeepsTheWindowAnswering();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    // Held by pointer so that initTestCase() can choose the moment it is created.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

using MakeList = std::function<std::unique_ptr<QWidget>()>;
// Lets a data column carry a factory. A row then stores how to make its list, and no widget exists
// while the other rows are prepared.
Q_DECLARE_METATYPE(MakeList)

void tst_OversizedPages::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and downloads go to the temporary directory, which is removed with the test object.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The work record rows name this same id as their founder.
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

void tst_OversizedPages::cleanupTestCase()
{
    m_service.stop();
}

void tst_OversizedPages::hugePageKeepsTheWindowAnswering_data()
{
    QTest::addColumn<QString>("route"); // "urlId/actId" or a path
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<MakeList>("make");
    QTest::addColumn<QString>("tip");   // what the list tells the user ("": not checked)
    QTest::addColumn<QString>("cards"); // the list view of a list's cards, its rows counted ("": not counted)

    const auto pageOf = [](const char *rowsKey) {
        // Only the pointer to the key is captured, so callers must pass text that outlives the
        // returned function, as the string literals here do. The reply declares a single page, so
        // it announces nothing further to load.
        return [rowsKey](const QByteArray &rows) {
            return R"({"result":true,"res":"1","pageNum":1,"totalPage":1,"total":100000,"totleNum":100000,")" +
                   QByteArray(rowsKey) + R"(":)" + rows + '}';
        };
    };
    // A page inside the reply's "data".
    const auto dataPageOf = [](const QByteArray &rows) {
        return R"({"result":true,"data":{"pageNum":1,"totalPage":1,"totleNum":100000,"list":)" + rows + "}}";
    };

    QTest::newRow("work records") << "lawCaseRecordController/getLawCaseRecordList"
                                  << oversizedPage(
                                         [](int i) {
                                             return R"({"id":"r)" + number(i) + R"(","content":"记录)" +
                                                    number(i) + R"(","founder":"u1001","realname":"张明远"})";
                                         },
                                         pageOf("list"))
                                  << MakeList([] {
                                         auto page = std::make_unique<WigWorkRecordManager>(1, nullptr);
                                         // The case id is set before the page is handed over and
                                         // shown.
                                         page->setLawCaseId(QStringLiteral("c1"));
                                         return page;
                                     })
                                  << QString() << QString();
    QTest::newRow("advisory units") << "advisoryUnitController/getAdvisoryunitList"
                                    << oversizedPage(
                                           [](int i) {
                                               return R"({"advisoryUnitId":"au)" + number(i) +
                                                      R"(","name":"单位)" + number(i) + "\"}";
                                           },
                                           pageOf("list"))
                                    << MakeList([] { return std::make_unique<AdvisoryUnitManager>(nullptr); })
                                    << QString() << QString();
    QTest::newRow("order square") << "/hetong/quorbel/service/serviceInfoList"
                                  << oversizedPage(
                                         [](int i) {
                                             return R"({"id":"s)" + number(i) + R"(","content":"订单)" +
                                                    number(i) + "\"}";
                                         },
                                         dataPageOf)
                                  << MakeList([] {
                                         auto square = std::make_unique<WigSelvardSquare>(nullptr, true);
                                         square->setAutoLoad(true);
                                         return square;
                                     })
                                  << QString() << QString();
    QTest::newRow("consultation library")
        << "/sfj/quorbel/searchAdvisory"
        << oversizedPage(
               [](int i) { return R"({"id":"a)" + number(i) + R"(","content":"咨询)" + number(i) + "\"}"; },
               pageOf("personAdvisoryList"))
        << MakeList([] {
               auto list = std::make_unique<WigServiceList>(nullptr);
               list->search(QString(), false, 0, QString());
               return list;
           })
        << QString() << QString();
    // The feedback page's tabs of the user's own opinions (1) and everybody's (2).
    const QList<QPair<int, QString>> tabs{{2, QStringLiteral("allFeedbackList")},
                                          {1, QStringLiteral("myFeedbackList")}};
    for (const auto &tab : tabs) {
        // Copied out of the pair, because the factory runs long after this loop has ended.
        const int index = tab.first;
        QTest::newRow(tab.first == 2 ? "feedback" : "my feedback")
            << QStringLiteral("userFeedbackController/") + tab.second
            << oversizedPage(
                   [](int i) {
                       return R"({"id":"f)" + number(i) + R"(","content":"意见)" + number(i) + "\"}";
                   },
                   pageOf("list"))
            << MakeList([index] {
                   auto page = std::make_unique<WigFeedBack>(nullptr);
                   // Unlike the other factories this one shows the page itself, since the tab has
                   // to be switched on a visible page. The test's later call of shown() only
                   // repeats the size and the show.
                   shown(page.get());
                   // Showing a tab loads its list.
                   page->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(index);
                   return page;
               })
            << QString() << QString();
    }
    // Besides the limits on stall and memory, this row checks the tip given when the tree is
    // capped.
    QTest::newRow("knowledge tree") << "knowledgeDocController/getAllLawCaseDocList" << nestedTree()
                                    << MakeList([] { return std::make_unique<WigRepository>(nullptr); })
                                    << KnowledgeDocOption::cappedTip() << QString();
    QTest::newRow("cases") << "lawCaseController/getLawCaseList"
                           << oversizedPage(
                                  [](int i) {
                                      return R"({"lawCaseId":"c)" + number(i) + R"(","name":"案件)" +
                                             number(i) + "\"}";
                                  },
                                  pageOf("list"))
                           << MakeList([] {
                                  auto list = std::make_unique<WigCaseList>();
                                  // The category reply that this list waits for is set up in the
                                  // test body, before the factory runs.
                                  list->setCaseManage(QStringLiteral("1"));
                                  return list;
                              })
                           << QString() << QString();
    // Lists of cards, drawn from their records.
    QTest::newRow("video consultations")
        << "/sfj/quorbel/im/videoAdvisoryRecord"
        << oversizedPage(
               [](int i) {
                   return R"({"id":"v)" + number(i) + R"(","personName":"客户)" + number(i) +
                          R"(","advisoryContent":"咨询)" + number(i) + "\"}";
               },
               dataPageOf)
        << MakeList([] {
               auto list = std::make_unique<WigVideoAdvisoryList>(nullptr);
               list->reloadList(0, 0);
               // The cards sit in a view inside the page, so the row names that view and the test
               // counts the rows there.
               return list;
           })
        << QString() << QStringLiteral("listView_videoCards");
    QTest::newRow("lawyer articles") << "/hetong/quorbel/lawyerArticleList"
                                     << oversizedPage(
                                            [](int i) {
                                                return R"({"id":"la)" + number(i) + R"(","title":"文章)" +
                                                       number(i) + R"(","content":"正文)" + number(i) +
                                                       R"(","status":0})";
                                            },
                                            dataPageOf)
                                     << MakeList([] { return std::make_unique<WigLawyerArticle>(nullptr); })
                                     << QString() << QStringLiteral("listView_cards");
}

void tst_OversizedPages::hugePageKeepsTheWindowAnswering()
{
    QFETCH(QString, route);
    QFETCH(QByteArray, body);
    QFETCH(MakeList, make);
    QFETCH(QString, tip);
    QFETCH(QString, cards);
    // The service is shared by all data rows, so the routes and requests of the row before must
    // go, or they would distort the request count that settled() relies on.
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    // The case list asks for its cases once it knows its categories.
    m_service.onAction(QStringLiteral("lawCaseTagController"), QStringLiteral("getLawCaseTagList"),
                       FakeService::Reply::json(R"({"list":[{"tagId":"t1","name":"全部"}]})"));
    // Counts only the requests for the big page, which tells its arrival apart from the smaller
    // replies.
    int answered = 0;
    const FakeService::Reply reply = FakeService::Reply::json(body);
    const auto count = [reply, &answered](const FakeService::Request &) {
        ++answered;
        return reply;
    };
    // A leading slash marks a plain path. Otherwise the text is cut at its first slash:
    // "lawCaseController/getLawCaseList" gives the urlId "lawCaseController" and the actId
    // "getLawCaseList".
    if (route.startsWith(QLatin1Char('/')))
        m_service.onPath(route, count);
    else
        m_service.onAction(route.section(QLatin1Char('/'), 0, 0), route.section(QLatin1Char('/'), 1), count);
    // The allowance depends on this row's body, and it is worked out before the memory mark and
    // the probe, so that neither includes the cost.
    const qint64 allowedStallMs = StallProbe::allowedStallCpuMs(body);
    QVERIFY(allowedStallMs > 0);

    // Taken when the body and the reply already exist, so the growth measured later leaves them
    // out and starts from the list's own work.
    const qint64 before = PeakMemory::reset();
    // Created before the list, so a stall while the list is being built counts as well.
    StallProbe probe;
    std::unique_ptr<QWidget> list = make();
    // Every request the list made has its answer read and shown once the
    // server-API objects reported as many ends as the service had requests
    // (objects the list makes later are followed as they appear).
    int finished = 0;
    // Remembers which objects are connected. settled() runs many times, and a second connection to
    // the same object would count each of its ends twice.
    QSet<NetworkOption *> followed;
    // Not a pure check: each call also connects the objects that have appeared since the last one,
    // so it has to be called repeatedly while the list works.
    const auto settled = [&] {
        for (NetworkOption *option : list->findChildren<NetworkOption *>()) {
            if (!followed.contains(option)) {
                followed.insert(option);
                connect(option, &NetworkOption::signalTransferFinished, this, [&finished] { ++finished; });
            }
        }
        // Both halves are needed. When the case list has only its categories, one request has
        // ended out of one, yet the page has not even been asked for; answered is still 0 and
        // keeps the wait going.
        return answered > 0 && finished >= m_service.requestCount();
    };
    // Called for its connections alone, so requests begun in the factory are followed before the
    // test next waits for events.
    settled();
    shown(list.get());
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    // Text for a timeout: how many transfers ended and which requests the service saw, which shows
    // what the wait was stuck on.
    const auto asked = [this, &finished] {
        QStringList names;
        for (const FakeService::Request &request : m_service.requests())
            names << (request.urlId().isEmpty() ? request.path : request.urlId() + '/' + request.actId());
        return QStringLiteral("%1 ended of: %2").arg(finished).arg(names.join(QLatin1Char(' ')));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(settled(), qPrintable(asked()), 60000);
    // Drawn as the user would see it, and a while for what follows a page.
    list->grab();
    TestEnv::settle(300);
    // Checked again because the list may have sent another request during the pause, and that one
    // must have ended too.
    QVERIFY(settled());
    if (!tip.isEmpty())
        QCOMPARE(TipProbe::lastTip(), tip);
    if (!cards.isEmpty()) {
        auto *view = list->findChild<RowWidgetView *>(cards);
        QVERIFY(view);
        // The reply holds 100000 records, yet the view must stop at the page limit of the JSON
        // rules.
        QCOMPARE(view->rowCount(), JsonRules::MaxPageRows);
    }

    // An empty text means the longest stall stayed within the allowance; otherwise it is the
    // failure message.
    const QString stall = probe.fault(allowedStallMs);
    QVERIFY2(stall.isEmpty(), qPrintable(stall));
    // Measured at the peak, so memory taken while reading the reply and released afterwards still
    // counts.
    const qint64 growth = PeakMemory::peak() - before;
    qInfo("longest stall %lld ms of work, %lld ms held, %lld ms on the clock (allowed %lld ms of work), %lld "
          "MiB more",
          probe.longestStallCpuMs(), probe.longestStallHeldMs(), probe.longestStallMs(), allowedStallMs,
          growth / kOversizedMiB);
    QVERIFY2(growth < 200 * kOversizedMiB,
             qPrintable(QStringLiteral("%1 MiB more").arg(growth / kOversizedMiB)));
}

QTEST_MAIN(tst_OversizedPages)
#include "tst_OversizedPages.moc"
