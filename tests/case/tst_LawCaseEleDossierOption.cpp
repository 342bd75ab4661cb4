/*
 * Drives LawCaseEleDossierOption against a local fake HTTP service and checks both directions of
 * the traffic. A test creates a fresh option and calls a request method, then either reads the
 * recorded post back from the service or waits with a signal spy for the parsed answer. The
 * service, the temporary directory and the sandbox are set up once and shared by the tests.
 * Routes, recorded requests and the default reply are reset before each test, so a test that needs
 * another answer installs it first and sends afterwards.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "case/net/LawCaseEleDossierOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace LawCaseEleDossierDefine;

// The electronic dossier requests against the fake service: the fields of
// each action in order, and how the answers are read.
class tst_LawCaseEleDossierOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void actionsPostTheirFields_data();
    void actionsPostTheirFields();
    void fileListIsCompactJson();
    void resultTextTrueIsAFailure();
    void listsKeepOnlyObjects();
    void typeRequestsReturnTheirTag();
    void exportWithoutUrl();

private:
    // Members are destroyed in reverse order: the sandbox goes first, then the directory with its
    // files, and the service last.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Runs once before the first test. When the service cannot start, the failed check here makes Qt
// Test skip the test functions instead of letting each of them time out.
void tst_LawCaseEleDossierOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache and the transfer database are pointed into the temporary directory, which is
    // removed with the test object, so no run depends on files left by an earlier one.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Runs before each test function and before each data row, so waitForRequests(1) in a row can only
// be met by that row's own post.
void tst_LawCaseEleDossierOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Set again each time because resultTextTrueIsAFailure replaces it. The result here is a JSON
    // boolean, not text.
    m_service.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(R"({"result":true,"msg":"ok"})");
    });
}

void tst_LawCaseEleDossierOption::cleanupTestCase()
{
    m_service.stop();
}

using Send = std::function<void(LawCaseEleDossierOption &)>;
// Needed so that a std::function can travel through a test data column and come out again with
// QFETCH. The callable takes the option by reference because the option is created in the test
// function, not while the rows are built.
Q_DECLARE_METATYPE(Send)

void tst_LawCaseEleDossierOption::actionsPostTheirFields_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("actId");
    // The action number travels as a request header and not as a form field, so it is kept as the
    // raw bytes the header is compared with.
    QTest::addColumn<QByteArray>("actionId");
    // The two lists run in parallel, the value at an index belonging to the field at the same
    // index. The rows leave out urlId, actId and clientFlag, which the test function adds itself.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");

    // The fourth argument is absent from the expected fields: it is not posted but handed back
    // with the answer, as typeRequestsReturnTheirTag checks.
    QTest::newRow("getDossierType") << Send([](auto &o) {
        o.getDossierType("u1", "p1", "of1", "parentType");
    }) << "getDossierType" << QByteArray("0")
                                    << QStringList{"allUserId", "parentId", "allOfficeId"}
                                    << QStringList{"u1", "p1", "of1"};
    QTest::newRow("getDossierFile") << Send([](auto &o) { o.getDossierFile("u1", "t1", "c1"); })
                                    << "getDossierFile" << QByteArray("1")
                                    << QStringList{"allUserId", "dossierTypeId", "lawCaseId"}
                                    << QStringList{"u1", "t1", "c1"};
    QTest::newRow("deleteDossierFile")
        << Send([](auto &o) { o.deleteDossierFile("u1", "f1"); }) << "deleteDossierFile" << QByteArray("2")
        << QStringList{"allUserId", "dossierFileId"} << QStringList{"u1", "f1"};
    // The ids go out as one JSON array in the order given. f2 stays ahead of f1, since that order
    // is the very thing being saved.
    QTest::newRow("updateDossierSort") << Send([](auto &o) {
        o.updateDossierSort("u1", {"f2", "f1"});
    }) << "updateDossierSort" << QByteArray("4")
                                       << QStringList{"allUserId", "dossierFileIds"}
                                       << QStringList{"u1", R"(["f2","f1"])"};
    // With no ids the field is dropped altogether, unlike the fileList of addDossierFile, which is
    // posted as "[]".
    QTest::newRow("updateDossierSort empty")
        << Send([](auto &o) { o.updateDossierSort("u1", {}); }) << "updateDossierSort" << QByteArray("4")
        << QStringList{"allUserId"} << QStringList{"u1"};
    QTest::newRow("exportDossier") << Send([](auto &o) { o.exportDossier("u1", "cat1", "c1"); })
                                   << "exportDossier" << QByteArray("5")
                                   << QStringList{"allUserId", "dossierTypeId", "lawCaseId"}
                                   << QStringList{"u1", "cat1", "c1"};
    // An empty type id is still posted as an empty field. The ampersand in the name has to be
    // escaped in the form, or the value would break off there and the rest would be read as
    // another field.
    QTest::newRow("editDossierType") << Send([](auto &o) {
        o.editDossierType("u1", "", "of1", "cat1", "证据&材料");
    }) << "editDossierType" << QByteArray("6")
                                     << QStringList{"allUserId", "dossierTypeId", "allOfficeId", "parentId",
                                                    "name"}
                                     << QStringList{"u1", "", "of1", "cat1", "证据&材料"};
    QTest::newRow("deleteDossierType")
        << Send([](auto &o) { o.deleteDossierType("u1", "t1"); }) << "deleteDossierType" << QByteArray("7")
        << QStringList{"allUserId", "dossierTypeId"} << QStringList{"u1", "t1"};
    // The flag is posted as the word true or false and comes before the file id, although the
    // method takes the id first. No user id is sent.
    QTest::newRow("bottom page") << Send([](auto &o) { o.updateDossierFileBottomPage("f1", true); })
                                 << "updateDossierFileBottomPage" << QByteArray("9")
                                 << QStringList{"showBottomPage", "dossierFileId"}
                                 << QStringList{"true", "f1"};
    QTest::newRow("top page") << Send([](auto &o) { o.updateDossierFileTopPage("f1", false); })
                              << "updateDossierFileTopPage" << QByteArray("10")
                              << QStringList{"showTopPage", "dossierFileId"} << QStringList{"false", "f1"};
}

void tst_LawCaseEleDossierOption::actionsPostTheirFields()
{
    QFETCH(Send, send);
    QFETCH(QString, actId);
    QFETCH(QByteArray, actionId);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    LawCaseEleDossierOption option(nullptr);
    send(option);
    // Must pass before lastRequest is read, as the post leaves asynchronously.
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.urlId(), QString("dossierController"));
    QCOMPARE(request.actId(), actId);
    QCOMPARE(request.header("actionId"), actionId);
    // Comparing the whole list pins the order and rules out extra fields. For deleteDossierFile it
    // is urlId, actId, allUserId, dossierFileId, clientFlag.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId"} + fields + QStringList{"clientFlag"}));
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(request.field(fields.at(i)), values.at(i));
}

void tst_LawCaseEleDossierOption::fileListIsCompactJson()
{
    LawCaseEleDossierOption option(nullptr);
    // The key of each pair becomes sort and its value allFileId. Given 2 with b and then 1 with a,
    // the array still starts with a, because the entries come out by ascending key.
    option.addDossierFile("u1", "t1", "c1", {{2, "b"}, {1, "a"}});
    // Waiting here before the second call fixes the arrival order, so first() below is the post
    // with files and last() the empty one. The log is not cleared in between, hence the count of 2
    // next.
    QVERIFY(m_service.waitForRequests(1));
    option.addDossierFile("u1", "t1", "c1", {});
    QVERIFY(m_service.waitForRequests(2));
    const QVector<FakeService::Request> sent = m_service.requestsFor("dossierController", "addDossierFile");
    QCOMPARE(sent.first().fieldNames(), (QStringList{"urlId", "actId", "allUserId", "dossierTypeId",
                                                     "lawCaseId", "fileList", "clientFlag"}));
    QCOMPARE(sent.first().field("fileList"),
             QString(R"([{"allFileId":"a","sort":1},{"allFileId":"b","sort":2}])"));
    QCOMPARE(sent.last().field("fileList"), QString("[]"));
}

void tst_LawCaseEleDossierOption::resultTextTrueIsAFailure()
{
    // The result is the text "true" and not a boolean. The client takes only a real boolean as
    // success, so the signal carries false while the message is still passed on.
    m_service.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(R"({"result":"true","msg":"已删除"})");
    });
    LawCaseEleDossierOption option(nullptr);
    QSignalSpy deleted(&option, &LawCaseEleDossierOption::signalDeleteDossierFile);
    option.deleteDossierFile("u1", "f1");
    QVERIFY(deleted.wait(TestEnv::waitMs));
    QCOMPARE(deleted.first().at(0).toBool(), false);
    QCOMPARE(deleted.first().at(1).toString(), QString("已删除"));
}

void tst_LawCaseEleDossierOption::listsKeepOnlyObjects()
{
    // Four array entries, of which the number and the plain text are dropped, leaving two. The
    // flags follow the strict rule too: the text "true" and the number 1 both read as false, and
    // only a JSON true sets a flag.
    m_service.onAction("dossierController", "getDossierFile",
                       FakeService::Reply::json(R"({"result":true,"data":[
        {"dossierFileId":"f1","fileName":"起诉状.pdf","showBottomPage":true,"showTopPage":"true","sort":2},
        7, "text",
        {"dossierFileId":"f2","showBottomPage":1,"url":"http://x/f2"}]})"));
    LawCaseEleDossierOption option(nullptr);
    QSignalSpy files(&option, &LawCaseEleDossierOption::signalGetDossierFile);
    option.getDossierFile("u1", "t1", "c1");
    QVERIFY(files.wait(TestEnv::waitMs));
    QVERIFY(files.first().at(0).toBool());
    const auto list = files.first().at(1).value<QVector<DossierFileInfo>>();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).fileName, QString("起诉状.pdf"));
    QVERIFY(list.at(0).showBottomPage);
    QVERIFY(!list.at(0).showTopPage);
    QCOMPARE(list.at(0).sort, 2);
    QVERIFY(!list.at(1).showBottomPage);
    QCOMPARE(list.at(1).url, QString("http://x/f2"));
}

void tst_LawCaseEleDossierOption::typeRequestsReturnTheirTag()
{
    // The reply is chosen by the posted parentId, so each answer can be matched to its request by
    // content. Only the second reply holds a parentId; in the first the missing key reads as
    // empty.
    m_service.onAction("dossierController", "getDossierType", [](const FakeService::Request &request) {
        return FakeService::Reply::json(
            request.field("parentId").isEmpty()
                ? R"({"result":true,"data":[{"dossierTypeId":"cat1","name":"诉讼"}]})"
                : R"({"result":true,"data":[{"dossierTypeId":"t1","parentId":"cat1"}]})");
    });
    LawCaseEleDossierOption option(nullptr);
    QSignalSpy types(&option, &LawCaseEleDossierOption::signalGetDossierType);
    option.getDossierType("u1", "", "of1", "parentType");
    option.getDossierType("u1", "cat1", "of1", "childType");
    // Two signals are due and a single spy wait would return after the first, so this polls until
    // both are in. The loop below does not assume which came first.
    QTRY_COMPARE(types.size(), 2);
    for (const QList<QVariant> &answer : types) {
        const auto list = answer.at(1).value<QVector<DossierTypeInfo>>();
        QCOMPARE(list.size(), 1);
        QCOMPARE(answer.at(2).toString(),
                 list.first().parentId.isEmpty() ? QString("parentType") : QString("childType"));
    }
}

void tst_LawCaseEleDossierOption::exportWithoutUrl()
{
    // The reply is an array where an object is expected. The signal must still arrive, with false
    // and an empty text, so that a caller is not left waiting.
    m_service.onAction("dossierController", "exportDossier", FakeService::Reply::json(R"([1,2])"));
    LawCaseEleDossierOption option(nullptr);
    QSignalSpy exported(&option, &LawCaseEleDossierOption::signalExportDossier);
    option.exportDossier("u1", "cat1", "c1");
    QVERIFY(exported.wait(TestEnv::waitMs));
    QCOMPARE(exported.first().at(0).toBool(), false);
    QCOMPARE(exported.first().at(1).toString(), QString());
}

QTEST_MAIN(tst_LawCaseEleDossierOption)
#include "tst_LawCaseEleDossierOption.moc"
