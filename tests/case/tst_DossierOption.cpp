/*
 * Tests the requests that a dossier client sends and the signals it raises from the answers, using
 * a fake service. One half of the tests inspects the recorded requests: field names and their
 * order, values, and a header. The other half feeds chosen bodies and reads the signal arguments,
 * including bodies of the wrong shape or no JSON at all. A fallback answer is set before each
 * test, and tests that care about the body replace it or add a route for one action. User and case
 * ids are passed in with each call, so setup needs no logged-in user.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "case/net/DossierOption.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using DossierDefine::DossierItem;
using DossierDefine::GetDossierReply;

// The server-made dossier requests against the fake service: the fields of
// each action in order, the list's JSON, and how the answers are read.
class tst_DossierOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test pairs a function with its _data partner by name and runs it once for each row, so
    // both must be renamed together.
    void actionsPostTheirFields_data();
    void actionsPostTheirFields();
    void dossierListIsCompactJson();
    void savedListIsRead();
    void madeFileAddressOnlyFromText_data();
    void madeFileAddressOnlyFromText();
    void resultFlags_data();
    void resultFlags();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_DossierOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_DossierOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Requests without a route of their own get this answer, so tests that only look at what was
    // sent need not set one up.
    m_service.setFallback(
        [](const FakeService::Request &) { return FakeService::Reply::json(R"({"result":true})"); });
}

void tst_DossierOption::cleanupTestCase()
{
    m_service.stop();
}

using Send = std::function<void(DossierOption &)>;
// Lets a std::function be stored in a QVariant, which test data columns rely on. It has to come
// before the first addColumn or QFETCH that uses Send.
Q_DECLARE_METATYPE(Send)

void tst_DossierOption::actionsPostTheirFields_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("actionId");
    // Fields and values are parallel lists holding only what differs between actions; the test
    // itself adds urlId, actId and clientFlag around them.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");

    const QStringList caseFields{"allUserId", "lawCaseId"};
    const QStringList caseValues{"u1", "c1"};
    // The lambda is wrapped in Send explicitly because the type streamed into a row must match its
    // column. String literals are turned into QString, but a QByteArray has to be spelled out.
    QTest::newRow("getDossierList") << Send([](auto &o) { o.getDossierList("u1", "c1"); }) << "getDossierList"
                                    << QByteArray("0") << caseFields << caseValues;
    // An empty list leaves the dossierList field out altogether instead of sending "[]".
    QTest::newRow("saveDossier empty") << Send([](auto &o) { o.saveDossier("u1", "c1", {}); })
                                       << "saveDossier" << QByteArray("1") << caseFields << caseValues;
    // URL-encoded form data gives & and % a special meaning, so this remark shows that the text
    // arrives unchanged.
    QTest::newRow("saveDossierContent")
        << Send([](auto &o) { o.saveDossierContent("u1", "c1", "备注 & 50%"); }) << "saveDossierContent"
        << QByteArray("2") << QStringList{"allUserId", "lawCaseId", "content"}
        << QStringList{"u1", "c1", "备注 & 50%"};
    QTest::newRow("mergePdfCatalog") << Send([](auto &o) { o.mergePdfCatalog("u1", "c1"); })
                                     << "mergePdfCatalog" << QByteArray("3") << caseFields << caseValues;
    QTest::newRow("makePDF") << Send([](auto &o) { o.makePDF("u1", "c1"); }) << "makePDF" << QByteArray("4")
                             << caseFields << caseValues;
}

void tst_DossierOption::actionsPostTheirFields()
{
    QFETCH(Send, send);
    QFETCH(QString, actId);
    QFETCH(QByteArray, actionId);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    DossierOption option(nullptr);
    send(option);
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    // Comparing the whole list catches missing, extra and reordered fields. For saveDossierContent
    // it is urlId, actId, allUserId, lawCaseId, content, clientFlag.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId"} + fields + QStringList{"clientFlag"}));
    QCOMPARE(request.urlId(), QString("lawCaseManager"));
    QCOMPARE(request.actId(), actId);
    // The action number travels as a request header, not as a form field.
    QCOMPARE(request.header("actionId"), actionId);
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(request.field(fields.at(i)), values.at(i));
}

void tst_DossierOption::dossierListIsCompactJson()
{
    DossierOption option(nullptr);
    // The initializer order is document id, file id, name, whereas the JSON keys come out
    // alphabetically with allFileId first.
    option.saveDossier("u1", "c1", {DossierItem{"d1", "af1", "起诉状.docx"}});
    option.saveDossier("u1", "c1", {DossierItem{"d1", "af1", "a"}, DossierItem{"d2", "af2", R"(say "hi")"}});
    QVERIFY(m_service.waitForRequests(2));
    // The two requests may reach the service in either order.
    const QVector<FakeService::Request> sent = m_service.requestsFor("lawCaseManager", "saveDossier");
    QCOMPARE(sent.size(), 2);
    QStringList lists;
    for (const FakeService::Request &request : sent) {
        QCOMPARE(request.fieldNames(),
                 (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "dossierList", "clientFlag"}));
        lists << request.field("dossierList");
    }
    QVERIFY(lists.contains(QString(R"([{"allFileId":"af1","lawCaseDocId":"d1","name":"起诉状.docx"}])")));
    // The writer escapes the quotes of a name.
    const QString quoted = "[{\"allFileId\":\"af1\",\"lawCaseDocId\":\"d1\",\"name\":\"a\"},"
                           "{\"allFileId\":\"af2\",\"lawCaseDocId\":\"d2\",\"name\":\"say \\\"hi\\\"\"}]";
    QVERIFY(lists.contains(quoted));
}

void tst_DossierOption::savedListIsRead()
{
    DossierOption option(nullptr);
    QSignalSpy spy(&option, &DossierOption::signalGetDossierList);
    // The bare 7 between the two objects is skipped, not read as an empty item: three entries give
    // a list of two, with b.doc at index 1.
    m_service.onAction(
        "lawCaseManager", "getDossierList",
        FakeService::Reply::json(R"({"list":[{"name":"a.pdf","allFileId":"af1","lawCaseDocId":"d1"},)"
                                 R"(7,{"name":"b.doc","allFileId":"af2","lawCaseDocId":"d2"}],)"
                                 R"("content":"备注"})"));
    option.getDossierList("u1", "c1");
    // The spy keeps earlier emissions, so the three answers of this test are read at index 0, 1
    // and 2.
    QVERIFY(spy.wait(TestEnv::waitMs));
    GetDossierReply reply = spy.at(0).at(0).value<GetDossierReply>();
    QCOMPARE(reply.list.size(), 2);
    QCOMPARE(reply.list.at(1).name, QString("b.doc"));
    QCOMPARE(reply.list.at(1).allFileId, QString("af2"));
    QCOMPARE(reply.list.at(1).lawCaseDocId, QString("d2"));
    QCOMPARE(reply.content, QString("备注"));

    // Entries under "data" are not the list; a body that is no JSON reads empty.
    m_service.onAction("lawCaseManager", "getDossierList",
                       FakeService::Reply::json(R"({"data":[{"name":"a.pdf"}],"content":5})"));
    option.getDossierList("u1", "c1");
    QVERIFY(spy.wait(TestEnv::waitMs));
    reply = spy.at(1).at(0).value<GetDossierReply>();
    QVERIFY(reply.list.isEmpty());
    // A number as content is not converted to "5" but reads as empty text.
    QCOMPARE(reply.content, QString());
    m_service.onAction("lawCaseManager", "getDossierList", FakeService::Reply::text("<html>"));
    option.getDossierList("u1", "c1");
    // The signal is raised even when the body cannot be parsed, so a receiver gets an empty reply
    // instead of waiting forever.
    QVERIFY(spy.wait(TestEnv::waitMs));
    QVERIFY(spy.at(2).at(0).value<GetDossierReply>().list.isEmpty());
}

void tst_DossierOption::madeFileAddressOnlyFromText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("address");
    QTest::newRow("address") << QByteArray(R"({"result":"http://files/x.pdf"})") << "http://files/x.pdf";
    // A successful flag is not an address: only a text result is passed on, and other shapes give
    // an empty string. In the last row the body is an array, so there is no result key to look up.
    QTest::newRow("boolean true") << QByteArray(R"({"result":true})") << "";
    QTest::newRow("missing") << QByteArray(R"({"msg":"失败"})") << "";
    QTest::newRow("array") << QByteArray(R"(["http://files/x.pdf"])") << "";
}

void tst_DossierOption::madeFileAddressOnlyFromText()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, address);
    // The body is captured by value, so the handler holds its own copy whenever it runs.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    DossierOption option(nullptr);
    QSignalSpy pdf(&option, &DossierOption::signalMakePDF);
    QSignalSpy catalog(&option, &DossierOption::signalMergePdfCatalog);
    option.makePDF("u1", "c1");
    option.mergePdfCatalog("u1", "c1");
    QVERIFY(pdf.wait(TestEnv::waitMs));
    // The two answers may come in either order. The catalog signal may already have fired during
    // the wait above, and a second wait() would then miss it, whereas polling the count does not.
    QTRY_COMPARE(catalog.count(), 1);
    QCOMPARE(pdf.at(0).at(0).toString(), address);
    QCOMPARE(catalog.at(0).at(0).toString(), address);
}

void tst_DossierOption::resultFlags_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::newRow("true") << QByteArray(R"({"result":true})") << true;
    // The text "true" counts as success just like the boolean, but the number 1 does not.
    QTest::newRow("text true") << QByteArray(R"({"result":"true"})") << true;
    QTest::newRow("false") << QByteArray(R"({"result":false})") << false;
    QTest::newRow("number") << QByteArray(R"({"result":1})") << false;
    // An unreadable body reports failure through the same signal, so the test still expects
    // exactly one emission.
    QTest::newRow("no JSON") << QByteArray("oops") << false;
}

void tst_DossierOption::resultFlags()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    DossierOption option(nullptr);
    QSignalSpy saved(&option, &DossierOption::signalSaveDossier);
    QSignalSpy remark(&option, &DossierOption::signalSaveDossierContent);
    option.saveDossier("u1", "c1", {});
    option.saveDossierContent("u1", "c1", "x");
    // Both requests are under way at once, so each count is polled instead of assuming which
    // answer comes first.
    QTRY_COMPARE(saved.count(), 1);
    QTRY_COMPARE(remark.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), result);
    QCOMPARE(remark.at(0).at(0).toBool(), result);
}

QTEST_MAIN(tst_DossierOption)
#include "tst_DossierOption.moc"
