/*
 * Sends knowledge-document requests to a local fake service and checks both the posted fields and
 * the CaseFile lists that come back in signals. The service, cache folder and database folder are
 * set up once, while routes and recorded requests are wiped before each test. A test therefore
 * registers its replies first, builds its own option object, attaches the spies and only then
 * makes the call, because a spy misses what was emitted before it existed.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "document/net/KnowledgeDocOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using CaseFiles = QVector<Network::CaseFile>;

// The knowledge-document requests against the fake service: the fields
// each posts, and how the bare-array answers are read.
class tst_KnowledgeDocOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestsCarryTheirFields();
    void bodiesThatAreNoArrayGiveEmptyLists_data();
    void bodiesThatAreNoArrayGiveEmptyLists();
    void nestedFoldersAreRead();
    void downloadTwinReturnsItsUserData_data();
    void downloadTwinReturnsItsUserData();

private:
    FakeService m_service;
    // Holds the disk cache and the file database for the run; QTemporaryDir deletes the folder
    // when the test object goes.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_KnowledgeDocOption::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, so the CaseFile list type must be known to
    // Qt's meta-type system before a spy is made.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_KnowledgeDocOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
}

void tst_KnowledgeDocOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_KnowledgeDocOption::requestsCarryTheirFields()
{
    m_service.onAction("knowledgeDocController", "getKnowledgeDocCategory", FakeService::Reply::json("[]"));
    m_service.onAction("knowledgeDocController", "getAllLawCaseDocList", FakeService::Reply::json("[]"));
    KnowledgeDocOption option(nullptr);
    QSignalSpy folder(&option, &KnowledgeDocOption::signalGetKnowledgeDocCategory);
    QSignalSpy download(&option, &KnowledgeDocOption::signalGetKnowledgeDocCategoryDownlaod);
    QSignalSpy tree(&option, &KnowledgeDocOption::signalGetAllLawCaseDocList);

    // Each call waits for its signal before the next starts, which fixes the order of requests 0,
    // 1 and 2 below. The keyword holds an ampersand, the separator in form bodies, and must still
    // arrive whole.
    option.getKnowledgeDocCategory("u1", "k1", "合同&范本", "name");
    QVERIFY(folder.wait(TestEnv::waitMs));
    option.getKnowledgeDocCategoryDownload("/tmp/目标", "u1", "k3", "", "");
    QVERIFY(download.wait(TestEnv::waitMs));
    option.getAllLawCaseDocList("u1");
    QVERIFY(tree.wait(TestEnv::waitMs));
    // Still 1 after the download call, so that call did not emit the folder signal as well.
    QCOMPARE(folder.size(), 1);
    QCOMPARE(download.size(), 1);

    const QVector<FakeService::Request> requests = m_service.requests();
    QCOMPARE(requests.size(), 3);
    const QStringList categoryFields{"urlId", "actId",        "allUserId", "keyword",
                                     "order", "parentNodeId", "clientFlag"};
    QCOMPARE(requests.at(0).fieldNames(), categoryFields);
    QCOMPARE(requests.at(0).field("keyword"), QString("合同&范本"));
    QCOMPARE(requests.at(0).field("order"), QString("name"));
    QCOMPARE(requests.at(0).field("parentNodeId"), QString("k1"));
    QCOMPARE(requests.at(0).header("actionId"), QByteArray("0"));
    // The path given to the download call is not posted. Field names and actId match the folder
    // request; the actionId header differs, 1 against 0.
    QCOMPARE(requests.at(1).fieldNames(), categoryFields);
    QCOMPARE(requests.at(1).actId(), QString("getKnowledgeDocCategory"));
    QCOMPARE(requests.at(1).header("actionId"), QByteArray("1"));
    QCOMPARE(requests.at(2).fieldNames(), (QStringList{"urlId", "actId", "allUserId", "clientFlag"}));
    QCOMPARE(requests.at(2).header("actionId"), QByteArray("6"));
}

void tst_KnowledgeDocOption::bodiesThatAreNoArrayGiveEmptyLists_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty array") << QByteArray("[]");
    // The list inside this envelope must be ignored: the outermost value is an object, so the
    // result is empty although an entry x is there.
    QTest::newRow("error envelope") << QByteArray(R"({"result":false,"msg":"失败","list":[{"id":"x"}]})");
    QTest::newRow("no JSON") << QByteArray("<html>busy</html>");
    // The body is an array, but none of its four elements is an object, so each is skipped.
    QTest::newRow("no objects") << QByteArray(R"([1,"a",null,[]])");
}

void tst_KnowledgeDocOption::bodiesThatAreNoArrayGiveEmptyLists()
{
    QFETCH(QByteArray, body);
    m_service.onAction("knowledgeDocController", "getKnowledgeDocCategory", FakeService::Reply::json(body));
    m_service.onAction("knowledgeDocController", "getAllLawCaseDocList", FakeService::Reply::json(body));
    KnowledgeDocOption option(nullptr);
    QSignalSpy folder(&option, &KnowledgeDocOption::signalGetKnowledgeDocCategory);
    QSignalSpy tree(&option, &KnowledgeDocOption::signalGetAllLawCaseDocList);
    option.getKnowledgeDocCategory("u1", "", "", "");
    option.getAllLawCaseDocList("u1");
    // Both requests run at once and may be answered in either order, so the sum is polled instead
    // of waiting on one spy after the other.
    QTRY_COMPARE(folder.size() + tree.size(), 2);
    QVERIFY(folder.first().first().value<CaseFiles>().isEmpty());
    QVERIFY(tree.first().first().value<CaseFiles>().isEmpty());
}

void tst_KnowledgeDocOption::nestedFoldersAreRead()
{
    // k1 holds k2 and k3, and k3 holds k4, which gives three levels. The plain string between the
    // top entries is dropped, so two roots remain and k5 is found at index 1.
    m_service.onAction("knowledgeDocController", "getAllLawCaseDocList", FakeService::Reply::json(R"([
        {"id":"k1","name":"合同范本","isFile":"N","childrenDocList":[
            {"id":"k2","parentNodeId":"k1","name":"租赁.docx","isFile":"Y","size":2048},
            {"id":"k3","parentNodeId":"k1","name":"劳动","isFile":"N","childrenDocList":[
                {"id":"k4","parentNodeId":"k3","name":"范本.pdf","isFile":"Y"}]}]},
        "skipped",
        {"id":"k5","name":"法规.pdf","isFile":"Y"}])"));
    KnowledgeDocOption option(nullptr);
    QSignalSpy tree(&option, &KnowledgeDocOption::signalGetAllLawCaseDocList);
    option.getAllLawCaseDocList("u1");
    QVERIFY(tree.wait(TestEnv::waitMs));
    const CaseFiles roots = tree.first().first().value<CaseFiles>();
    QCOMPARE(roots.size(), 2);
    QCOMPARE(roots.at(0).childrenDocList.size(), 2);
    QCOMPARE(roots.at(0).childrenDocList.at(0).size, 2048);
    QCOMPARE(roots.at(0).childrenDocList.at(1).childrenDocList.at(0).name, QString("范本.pdf"));
    QCOMPARE(roots.at(1).id, QString("k5"));
}

void tst_KnowledgeDocOption::downloadTwinReturnsItsUserData_data()
{
    QTest::addColumn<QString>("userData");
    QTest::newRow("folder") << QStringLiteral("/home/律师/下载/合同 范本");
    // A null string must pass through too; QString compares null and empty as equal.
    QTest::newRow("empty") << QString();
}

void tst_KnowledgeDocOption::downloadTwinReturnsItsUserData()
{
    QFETCH(QString, userData);
    m_service.onAction("knowledgeDocController", "getKnowledgeDocCategory",
                       FakeService::Reply::json(R"([{"id":"k2","name":"a.pdf","isFile":"Y"}])"));
    KnowledgeDocOption option(nullptr);
    QSignalSpy download(&option, &KnowledgeDocOption::signalGetKnowledgeDocCategoryDownlaod);
    QSignalSpy folder(&option, &KnowledgeDocOption::signalGetKnowledgeDocCategory);
    option.getKnowledgeDocCategoryDownload(userData, "u1", "k1", "", "");
    QVERIFY(download.wait(TestEnv::waitMs));
    QCOMPARE(download.first().at(1).toString(), userData);
    QCOMPARE(download.first().at(0).value<CaseFiles>().size(), 1);
    QCOMPARE(folder.size(), 0);
}

// The class with Q_OBJECT sits in a .cpp file, so its moc output is included below; the macro
// supplies main() and the application object.
QTEST_MAIN(tst_KnowledgeDocOption)
#include "tst_KnowledgeDocOption.moc"
