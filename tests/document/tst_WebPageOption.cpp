/*
 * Checks WebPageOption in both directions against a FakeService: the exact form each action posts,
 * and how answers with odd or missing values are read. The request test is driven by a table in
 * which each row holds the call to make and what it must send. The answer tests register a reply,
 * call the option and read the arguments of its signal; the last test calls the reader functions
 * directly, without any request. Routes and records are cleared before each test and each data
 * row.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "document/net/WebPageOption.h"
#include "network/net/NetworkOption.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kController = QStringLiteral("webpageShareController");

using Send = std::function<void(WebPageOption &)>;

QJsonObject object(const char *json)
{
    // Text that is not a JSON object gives an empty object, not an error.
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Needed for a Send to be a test data column. It stands outside the unnamed namespace because the
// macro specialises a template of the global one.
Q_DECLARE_METATYPE(Send)

// The web-page requests against the fake service: the fields each action
// posts, and how the answers are read (Base64 addresses, mistyped keys,
// lists that are no arrays).
class tst_WebPageOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestCarriesExactlyItsFields_data();
    void requestCarriesExactlyItsFields();
    void pageIsReadFromTheTopLevel();
    void catalogueListThatIsNoArrayIsEmpty_data();
    void catalogueListThatIsNoArrayIsEmpty();
    void resultTextTrueCountsWithoutRecord();
    void readersFollowTheRules();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WebPageOption::initTestCase()
{
    // Comes before the spies are made, since they store the page and catalogue types as QVariant.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
}

void tst_WebPageOption::init()
{
    // init() also runs before each data row, so each row starts with no recorded request and can
    // wait for exactly one.
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_WebPageOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_WebPageOption::requestCarriesExactlyItsFields_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("actionId");
    // fields and values belong together by index. They leave out urlId, actId and clientFlag,
    // which the test adds itself.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");

    // The lambda is wrapped in Send, and the action id in QByteArray, because a value must have
    // exactly the type of its column; a plain literal is stored as a QString.
    QTest::newRow("add catalogue") << Send([](WebPageOption &o) {
        o.addWebpageShareCatalog("u1", "我的收藏3");
    }) << "addWebpageShareCatalog" << QByteArray("0")
                                   << QStringList{"userId", "name"} << QStringList{"u1", "我的收藏3"};
    // In a URL-encoded form a bare & would end the value, so this name shows that such a character
    // reaches the service intact.
    QTest::newRow("rename catalogue")
        << Send([](WebPageOption &o) { o.updateWebpageShareCatalog("c1", "A&B"); })
        << "updateWebpageShareCatalog" << QByteArray("2") << QStringList{"id", "name"}
        << QStringList{"c1", "A&B"};
    QTest::newRow("rename page") << Send([](WebPageOption &o) { o.updateWebpageShare("p1", "标题"); })
                                 << "updateWebpageShare" << QByteArray("3") << QStringList{"id", "title"}
                                 << QStringList{"p1", "标题"};
    QTest::newRow("catalogues") << Send([](WebPageOption &o) { o.getWebpageShareCatalogList("u1"); })
                                << "getWebpageShareCatalogList" << QByteArray("4") << QStringList{"userId"}
                                << QStringList{"u1"};
    // The arguments are user, catalogue, page number, title and page size, but the form has
    // another order: 3 must arrive as pageNum and 20 as pageSize. The empty title is still sent.
    QTest::newRow("pages") << Send([](WebPageOption &o) { o.getWebpageShareList("u1", "c9", 3, "", 20); })
                           << "getWebpageShareList" << QByteArray("5")
                           << QStringList{"userId", "title", "pageSize", "pageNum", "catalogId"}
                           << QStringList{"u1", "", "20", "3", "c9"};
    QTest::newRow("delete page") << Send([](WebPageOption &o) { o.delWebpageShare("p1"); })
                                 << "delWebpageShare" << QByteArray("6") << QStringList{"id"}
                                 << QStringList{"p1"};
    // Deleting a catalogue posts the same single field as deleting a page; only the action tells
    // them apart.
    QTest::newRow("delete catalogue")
        << Send([](WebPageOption &o) { o.delWebpageShareCatalog("c1"); }) << "delWebpageShareCatalog"
        << QByteArray("7") << QStringList{"id"} << QStringList{"c1"};
    QTest::newRow("move") << Send([](WebPageOption &o) { o.moveWebpageShare("p1", "c2"); })
                          << "moveWebpageShare" << QByteArray("8") << QStringList{"id", "catalogId"}
                          << QStringList{"p1", "c2"};
    // Same fields as a move, so the action name and id alone decide whether the page stays in its
    // old catalogue.
    QTest::newRow("copy") << Send([](WebPageOption &o) { o.copyWebpageShare("p1", "c2"); })
                          << "copyWebpageShare" << QByteArray("9") << QStringList{"id", "catalogId"}
                          << QStringList{"p1", "c2"};
}

void tst_WebPageOption::requestCarriesExactlyItsFields()
{
    QFETCH(Send, send);
    QFETCH(QString, actId);
    QFETCH(QByteArray, actionId);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    m_service.onAction(kController, actId, FakeService::Reply::json(R"({"result":true})"));
    WebPageOption option(nullptr);
    send(option);
    QTRY_COMPARE(m_service.requests().size(), 1);
    const FakeService::Request request = m_service.requests().first();
    // Compares the whole list, so an additional, missing or reordered field fails the row.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId"} + fields + QStringList{"clientFlag"}));
    QCOMPARE(request.urlId(), kController);
    QCOMPARE(request.actId(), actId);
    QCOMPARE(request.header("actionId"), actionId);
    // Walks both lists by index, which requires each row to give as many values as fields.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(request.field(fields.at(i)), values.at(i));
    // The number the option remembers is the one it sent in the header.
    QCOMPARE(option.lastActionId(), actionId.toInt());
}

// The page data stands beside the list at the top of the answer, without a data object around it.
// The answer mixes good values with mistyped ones to show that each is judged on its own.
void tst_WebPageOption::pageIsReadFromTheTopLevel()
{
    // Encoded as UTF-8 before Base64; the reader has to undo both steps for the non-Latin host
    // name to come back unchanged.
    const QByteArray address = QStringLiteral("https://例子.cn/a?b=1&c=2").toUtf8().toBase64();
    // Of the four list elements, 7 and "x" are no objects. The second object has a number as its
    // address, which must not cost the whole page.
    m_service.onAction(kController, "getWebpageShareList",
                       FakeService::Reply::json(R"({"pageNum":"2","pageSize":20,"totalPage":5,"total":81,)"
                                                R"("list":[7,{"id":"p1","title":"民法典","url":")" +
                                                address +
                                                R"(","catalogId":"c1"},"x",{"id":"p2","url":5}]})"));
    WebPageOption option(nullptr);
    QSignalSpy pages(&option, &WebPageOption::signalGetWebpageShareList);
    option.getWebpageShareList("u1", "c1", 0, "", 20);
    QVERIFY(pages.wait(TestEnv::waitMs));
    const auto page = pages.first().first().value<WebPageNet::WebpageShareList>();
    QCOMPARE(page.pageNum, 0); // sent as text
    QCOMPARE(page.pageSize, 20);
    QCOMPARE(page.totalPage, 5);
    QCOMPARE(page.total, 81);
    // Only the two objects remain, in their original order, so p2 is at index 1.
    QCOMPARE(page.list.size(), 2);
    QCOMPARE(page.list.at(0).url, QStringLiteral("https://例子.cn/a?b=1&c=2"));
    QCOMPARE(page.list.at(0).title, QStringLiteral("民法典"));
    QCOMPARE(page.list.at(1).id, QStringLiteral("p2"));
    // The mistyped address becomes empty, while the id of the same page is kept.
    QVERIFY(page.list.at(1).url.isEmpty());
}

// An object, a text and a body that is no JSON at all: in each case there is no array to read.
void tst_WebPageOption::catalogueListThatIsNoArrayIsEmpty_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("object") << QByteArray(R"({"result":true,"list":{"id":"c1"}})");
    QTest::newRow("string") << QByteArray(R"({"result":true,"list":"c1"})");
    QTest::newRow("no JSON") << QByteArray("<html>busy</html>");
}

void tst_WebPageOption::catalogueListThatIsNoArrayIsEmpty()
{
    QFETCH(QByteArray, body);
    m_service.onAction(kController, "getWebpageShareCatalogList", FakeService::Reply::json(body));
    WebPageOption option(nullptr);
    QSignalSpy catalogues(&option, &WebPageOption::signalGetWebpageShareCatalogList);
    option.getWebpageShareCatalogList("u1");
    // The signal has to come even for an unreadable answer. Without this wait, a list that was
    // never delivered could not be told from an empty one.
    QVERIFY(catalogues.wait(TestEnv::waitMs));
    QVERIFY(catalogues.first().first().value<QVector<WebPageNet::WebpageShareCatalog>>().isEmpty());
}

// Three ways of writing a result, answered to three different actions: the text "true" and the
// value true are success, while the text "1" is not.
void tst_WebPageOption::resultTextTrueCountsWithoutRecord()
{
    m_service.onAction(kController, "addWebpageShareCatalog",
                       FakeService::Reply::json(R"({"result":"true"})"));
    m_service.onAction(kController, "delWebpageShareCatalog", FakeService::Reply::json(R"({"result":"1"})"));
    m_service.onAction(kController, "copyWebpageShare", FakeService::Reply::json(R"({"result":true})"));
    WebPageOption option(nullptr);
    QSignalSpy added(&option, &WebPageOption::signalAddWebpageShareCatalog);
    QSignalSpy deleted(&option, &WebPageOption::signalDelWebpageShareCatalog);
    QSignalSpy copied(&option, &WebPageOption::signalOperationWebpageShare);
    option.addWebpageShareCatalog("u1", "x");
    option.delWebpageShareCatalog("c1");
    option.copyWebpageShare("p1", "c2");
    // The three answers may arrive in any order, so their signals are counted together.
    QTRY_COMPARE(added.size() + deleted.size() + copied.size(), 3);
    QCOMPARE(added.first().at(0).toBool(), true);
    // The answer holds no catalogue, so the signal carries a default one; success does not promise
    // a usable id.
    QVERIFY(added.first().at(1).value<WebPageNet::WebpageShareCatalog>().id.isEmpty());
    QCOMPARE(deleted.first().at(0).toBool(), false);
    QCOMPARE(copied.first().at(0).toBool(), true);
}

void tst_WebPageOption::readersFollowTheRules()
{
    // A numeric id is read as empty and not turned into "7", while the values beside it are still
    // taken.
    const auto share = WebPageOption::readWebpageShare(
        object(R"({"id":7,"title":"t","url":"aHR0cDovL2EuY24v","createDateStr":"2026-03-01"})"));
    QVERIFY(share.id.isEmpty());
    QCOMPARE(share.url, QStringLiteral("http://a.cn/"));
    QCOMPARE(share.createDateStr, QStringLiteral("2026-03-01"));
    // A missing address gives an empty one, not an error.
    QVERIFY(WebPageOption::readWebpageShare(object(R"({"id":"p"})")).url.isEmpty());

    // The list starts with one element on purpose. The final size of 2 shows that the reader
    // replaces old content; appending would give 3.
    QVector<WebPageNet::WebpageShareCatalog> catalogues{WebPageNet::WebpageShareCatalog{}};
    // null and [] are skipped, so c1 moves to index 0 and c2 to index 1.
    WebPageOption::readWebpageShareCatalogArray(
        QJsonDocument::fromJson(R"([null,{"id":"c1","name":"甲","userId":"u1"},[],{"id":"c2"}])").array(),
        catalogues);
    QCOMPARE(catalogues.size(), 2);
    QCOMPARE(catalogues.at(0).name, QStringLiteral("甲"));
    QCOMPARE(catalogues.at(1).id, QStringLiteral("c2"));
}

QTEST_MAIN(tst_WebPageOption)
#include "tst_WebPageOption.moc"
