/*
 * Runs the order client over real HTTP requests to a local fake service. A test builds a client,
 * calls a request method, waits on the event loop, then checks either the form the service
 * recorded or the arguments of the signal that followed. The service, the temporary directory and
 * the global user are set up once and shared, while init() clears routes and recorded requests
 * before each test and data row, so request counts start from zero. A route has to be in place
 * before the call it answers, and results may be read only after a wait, because replies arrive
 * asynchronously.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "marketplace/net/SelvardOrderOption.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using SendFlow = std::function<void(SelvardOrderOption &)>;
// The send column stores a callable in the test table and QFETCH reads it back, so the type has to
// be known to the meta-type system.
Q_DECLARE_METATYPE(SendFlow)

// The order-flow client against the fake service: the forms it posts and
// what its replies become.
class tst_SelvardOrderOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs the _data slot first and then calls wireForms() once for each row it added,
    // with init() before each of those calls.
    void wireForms_data();
    void wireForms();
    void detailIsReadFromTheTopLevel();
    void listsKeepOnlyObjects();
    void statusMessagePassesEitherWay();
    void resultAndTreeOfResults();
    void unknownCodesEmitNothing_data();
    void unknownCodesEmitNothing();
    void listsCarryTheirUserData();

private:
    QString writeFile(const QString &name);

    FakeService m_service;
    QTemporaryDir m_dir;
    // Held by pointer so that it is created in initTestCase(), after the service has started, and
    // not together with the test object.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_SelvardOrderOption::initTestCase()
{
    registerMetaTypes();
    // A failed QVERIFY returns from here at once, and Qt Test then runs none of the test
    // functions.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Both directories lie inside m_dir, so what is written there is removed with the temporary
    // directory.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    // The two ids differ on purpose of the checks: wireForms() expects allUserId=u1001, so a form
    // that took the bound id b1001 would fail.
    user.allUserId = QStringLiteral("u1001");
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
}

void tst_SelvardOrderOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // A request without its own route still gets a valid but empty JSON object.
    // listsCarryTheirUserData() depends on this: its signals have to come even when the reply has
    // neither result nor data.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_SelvardOrderOption::cleanupTestCase()
{
    m_service.stop();
}

// Returns the path whether or not the file could be opened. The QFile closes when it goes out of
// scope, so the content is flushed before the caller uploads it.
QString tst_SelvardOrderOption::writeFile(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("doc");
    return path;
}

void tst_SelvardOrderOption::wireForms_data()
{
    QTest::addColumn<SendFlow>("send");
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("fields"); // name=value after "allUserId"
    QTest::addColumn<int>("fileParts");

    const QString flow = QStringLiteral("lawCaseServiceController");
    const QString results = QStringLiteral("lawCaseServiceResultController");
    const QString a = writeFile(QStringLiteral("a.docx"));
    const QString b = writeFile(QStringLiteral("b.doc"));
    // Converts the literals to the exact column types, since the << operators of a test row are
    // type-checked against addColumn. Rows without uploads leave fileParts at 0.
    const auto row = [](const char *name, SendFlow send, const QString &urlId, const char *actId, int code,
                        QStringList fields, int fileParts = 0) {
        QTest::newRow(name) << send << urlId << QString::fromLatin1(actId) << code << fields << fileParts;
    };
    row("delete process file", [](SelvardOrderOption &o) { o.deleteLawServiceFlowFile("f1"); }, flow,
        "deleteLawServiceFlowFile", 0, {"fileId=f1"});
    row("flow", [](SelvardOrderOption &o) { o.getLawServiceFlow("c1"); }, flow, "getLawServiceFlow", 1,
        {"lawCaseId=c1"});
    row("details", [](SelvardOrderOption &o) { o.getLawServiceFlowDetails("l1"); }, flow,
        "getLawServiceFlowDetails", 2, {"stageLinkId=l1"});
    row("client files", [](SelvardOrderOption &o) { o.getReceiveFileList("c1"); }, flow, "getReceiveFileList",
        3, {"lawCaseId=c1"});
    row("samples", [](SelvardOrderOption &o) { o.getTemplateFileList("l1"); }, flow, "getTemplateFileList", 5,
        {"stageLinkId=l1"});
    row("finish stage", [](SelvardOrderOption &o) { o.updateLawServiceFlowStatus("l1", 1); }, flow,
        "updateLawServiceFlowStatus", 6, {"stageLinkId=l1", "status=1"});
    // The paths are captured by value because wireForms() calls the lambda after this function has
    // returned and its locals are gone.
    row(
        "process files",
        [a, b](SelvardOrderOption &o) {
            o.uploadLawServiceFlowFile("l1", {a, b});
        },
        flow, "uploadLawServiceFlowFile", 7, {"stageLinkId=l1"}, 2);
    row("result", [](SelvardOrderOption &o) { o.getLawCaseServiceResultInfo("c1"); }, results,
        "getLawCaseServiceResultInfo", 8, {"lawCaseId=c1"});
    row("history", [](SelvardOrderOption &o) { o.getLawCaseServiceResultList("c1"); }, results,
        "getLawCaseServiceResultList", 9, {"lawCaseId=c1"});
    // A negative status has to reach the form as plain text, here status=-1.
    row("revoke", [](SelvardOrderOption &o) { o.updateServiceResultStatus("r1", -1); }, results,
        "updateServiceResultStatus", 10, {"resultId=r1", "status=-1"});
    // The path a is listed twice and three parts are expected, so the client must not drop
    // duplicates.
    row(
        "submit",
        [a, b](SelvardOrderOption &o) {
            o.uploadServiceResultFile("c1", {a, b, a});
        },
        results, "uploadServiceResultFile", 11, {"lawCaseId=c1"}, 3);
    // An empty file list still posts the form under code 11, with no file parts.
    // resultAndTreeOfResults() relies on the same case to get a reply.
    row(
        "submit nothing", [](SelvardOrderOption &o) { o.uploadServiceResultFile("c1", {}); }, results,
        "uploadServiceResultFile", 11, {"lawCaseId=c1"}, 0);
}

void tst_SelvardOrderOption::wireForms()
{
    QFETCH(SendFlow, send);
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QFETCH(int, code);
    QFETCH(QStringList, fields);
    QFETCH(int, fileParts);
    SelvardOrderOption option(nullptr);
    // The spy is connected before the request goes out, so a record made during the send itself
    // would be counted too.
    QSignalSpy recorded(&option, &NetworkOption::signalTransferFile);
    send(option);
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.path, FakeService::dispatcherPath());
    // The code travels in the actionId header and not in the form; unknownCodesEmitNothing() sets
    // the same header by hand to imitate a reply under another code.
    QCOMPARE(request.header("actionId"), QByteArray::number(code));
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    // The comparison includes the order of the fields. For "finish stage" the list is urlId,
    // actId, allUserId=u1001, stageLinkId=l1, status=1, clientFlag=windows, so the method's own
    // fields have to stand between the user id and clientFlag.
    QCOMPARE(sent, QStringList({"urlId=" + urlId, "actId=" + actId, "allUserId=u1001"}) + fields +
                       QStringList{"clientFlag=windows"});
    QStringList parts;
    for (const FakeService::Part &part : request.parts) {
        // Parts without a file name are left out, so that only uploaded files are counted.
        if (!part.fileName.isEmpty())
            parts << part.name;
    }
    QCOMPARE(parts.size(), fileParts);
    // With the total checked just above, an equal count here means that all file parts share this
    // one name: for "submit" both numbers are 3.
    QCOMPARE(parts.count(QStringLiteral("uploaded_file")), fileParts);
    // Uploads here are not recorded as transfers.
    QCOMPARE(recorded.size(), 0);
}

void tst_SelvardOrderOption::detailIsReadFromTheTopLevel()
{
    const QByteArray detail = R"({"result":true,
        "stageLinkBean":{"name":"合同审查","hours":"2","minutes":30,"status":1,"file":true},
        "memberList":[{"realname":"张明远"},{"realname":"李思涵"}],
        "fileList":[{"name":"a.docx","allFileId":"af1"}],
        "templateFileList":[{"name":"t.docx"}],
        "lawCaseFlowManualList":[{"content":"先读","fileList":[{"name":"g.docx"}]}],
        "lawCaseRecordList":[{"id":"wr1"}]})";
    // One route serves both calls: the stage link id "wrapped" moves the same object under "data",
    // while another id returns it bare.
    m_service.onAction("lawCaseServiceController", "getLawServiceFlowDetails",
                       [detail](const FakeService::Request &request) {
                           return FakeService::Reply::json(request.field("stageLinkId") == "wrapped"
                                                               ? QByteArray(R"({"result":true,"data":)") +
                                                                     detail + "}"
                                                               : detail);
                       });
    SelvardOrderOption option(nullptr);
    QSignalSpy details(&option, &SelvardOrderOption::signalGetLawServiceFlowDetails);
    // Each call is waited for before the next, which fixes the order in the spy: entry 0 is the
    // bare reply, entry 1 the wrapped one.
    option.getLawServiceFlowDetails("top");
    QVERIFY(details.wait(TestEnv::waitMs));
    option.getLawServiceFlowDetails("wrapped");
    QVERIFY(details.wait(TestEnv::waitMs));

    const auto top = details.at(0).at(1).value<SelvardOrderNet::OrderFlowDetail>();
    QCOMPARE(details.at(0).at(0).toBool(), true);
    QCOMPARE(top.stageLinkBean.name, QStringLiteral("合同审查"));
    QCOMPARE(top.stageLinkBean.hours, 0); // a number sent as text
    QCOMPARE(top.stageLinkBean.minutes, 30);
    QVERIFY(top.stageLinkBean.file);
    QCOMPARE(top.memberList.size(), 2);
    QCOMPARE(top.fileList.first().allFileId, QStringLiteral("af1"));
    QCOMPARE(top.templateFileList.size(), 1);
    QCOMPARE(top.lawCaseFlowManualList.first().fileList.first().name, QStringLiteral("g.docx"));
    QCOMPARE(top.lawCaseRecordList.size(), 1);

    // The outer result flag is still read as true, but the fields under "data" are not searched,
    // so the detail stays empty without being reported as a failure.
    const auto wrapped = details.at(1).at(1).value<SelvardOrderNet::OrderFlowDetail>();
    QCOMPARE(details.at(1).at(0).toBool(), true);
    QVERIFY(wrapped.stageLinkBean.name.isEmpty());
    QVERIFY(wrapped.memberList.isEmpty() && wrapped.fileList.isEmpty() &&
            wrapped.templateFileList.isEmpty() && wrapped.lawCaseFlowManualList.isEmpty() &&
            wrapped.lawCaseRecordList.isEmpty());
}

void tst_SelvardOrderOption::listsKeepOnlyObjects()
{
    // Each object carries the fields of all four list types, so a single fallback can answer the
    // four requests. The 3 and the "x" between them are the entries that have to disappear.
    m_service.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(
            R"({"result":false,"data":[{"name":"一","stageLinkId":"l1","resultId":"r1","allFileId":"a1"},3,"x",
                                      {"name":"二","stageLinkId":"l2","resultId":"r2","allFileId":"a2"}]})");
    });
    SelvardOrderOption option(nullptr);
    QSignalSpy flow(&option, &SelvardOrderOption::signalGetLawServiceFlow);
    QSignalSpy samples(&option, &SelvardOrderOption::signalGetTemplateFileList);
    QSignalSpy received(&option, &SelvardOrderOption::signalGetReceiveFileList);
    QSignalSpy history(&option, &SelvardOrderOption::signalGetLawCaseServiceResultList);
    option.getLawServiceFlow("c1");
    option.getTemplateFileList("l1");
    option.getReceiveFileList("c1");
    option.getLawCaseServiceResultList("c1");
    // The four requests run at the same time and their replies may finish in a different order, so
    // the test waits for all of them before reading one.
    QTRY_VERIFY(flow.size() == 1 && samples.size() == 1 && received.size() == 1 && history.size() == 1);

    // A refusal still passes what it carries.
    QCOMPARE(flow.first().at(0).toBool(), false);
    const auto links = flow.first().at(1).value<QVector<SelvardOrderNet::OrderFlowInfo>>();
    QCOMPARE(links.size(), 2);
    // Four entries went in and two came out; finding l2 last shows that the non-objects were
    // skipped, not turned into empty items, and that the order was kept.
    QCOMPARE(links.last().stageLinkId, QStringLiteral("l2"));
    QCOMPARE(samples.first().at(1).value<QVector<Network::AllFileModel>>().size(), 2);
    QCOMPARE(received.first().at(1).value<QVector<Network::CaseFile>>().last().allFileId,
             QStringLiteral("a2"));
    const auto results = history.first().at(1).value<QVector<SelvardOrderNet::ResultAreaInfo>>();
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.first().resultId, QStringLiteral("r1"));
}

void tst_SelvardOrderOption::statusMessagePassesEitherWay()
{
    m_service.onAction("lawCaseServiceController", "updateLawServiceFlowStatus",
                       [](const FakeService::Request &request) {
                           if (request.field("stageLinkId") == "ok")
                               return FakeService::Reply::json(R"({"result":true,"msg":"修改成功"})");
                           if (request.field("stageLinkId") == "silent")
                               return FakeService::Reply::json(R"({"result":true})");
                           // Two cases in one reply: the result is the text "true", which still
                           // has to count as true, and the message lies under "data", where it
                           // must not be picked up.
                           return FakeService::Reply::json(R"({"result":"true","data":{"msg":"inner"}})");
                       });
    SelvardOrderOption option(nullptr);
    QSignalSpy status(&option, &SelvardOrderOption::signalUpdateLawServiceFlowStatus);
    option.updateLawServiceFlowStatus("ok", 1);
    QVERIFY(status.wait(TestEnv::waitMs));
    option.updateLawServiceFlowStatus("silent", 1);
    QVERIFY(status.wait(TestEnv::waitMs));
    option.updateLawServiceFlowStatus("inner", 1);
    QVERIFY(status.wait(TestEnv::waitMs));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A reply without a top-level msg yields an empty string, not a missing argument.
    QCOMPARE(status.at(0), (QList<QVariant>{true, QStringLiteral("修改成功")}));
    QCOMPARE(status.at(1), (QList<QVariant>{true, QString()}));
    QCOMPARE(status.at(2), (QList<QVariant>{true, QString()}));
}

void tst_SelvardOrderOption::resultAndTreeOfResults()
{
    // resultId appears twice, "top" outside and "r7" under "data". Expecting r7 shows that this
    // reply is read from "data", unlike the stage detail, which is read from the top level.
    m_service.onAction(
        "lawCaseServiceResultController", "getLawCaseServiceResultInfo",
        FakeService::Reply::json(
            R"({"result":true,"resultId":"top","data":{"resultId":"r7","status":2,"opinion":"请修改","statusName":"验收不通过",
                "docList":[{"name":"目录","isFile":"N","childrenDocList":[{"name":"a.docx","isFile":"Y"}]}]}})"));
    m_service.onAction("lawCaseServiceResultController", "updateServiceResultStatus",
                       FakeService::Reply::json(R"({"result":false})"));
    m_service.onAction("lawCaseServiceResultController", "uploadServiceResultFile",
                       FakeService::Reply::json(R"({"result":true})"));
    SelvardOrderOption option(nullptr);
    QSignalSpy info(&option, &SelvardOrderOption::signalGetLawCaseServiceResultInfo);
    QSignalSpy revoked(&option, &SelvardOrderOption::signalUpdateResultInfo);
    QSignalSpy submitted(&option, &SelvardOrderOption::signalUploadServiceResultFile);
    option.getLawCaseServiceResultInfo("c1");
    option.updateServiceResultStatus("r7", -1);
    option.uploadServiceResultFile("c1", {});
    QTRY_VERIFY(info.size() == 1 && revoked.size() == 1 && submitted.size() == 1);
    const auto result = info.first().at(1).value<SelvardOrderNet::ResultAreaInfo>();
    QCOMPARE(result.resultId, QStringLiteral("r7"));
    QCOMPARE(result.status, 2);
    QCOMPARE(result.opinion, QStringLiteral("请修改"));
    QCOMPARE(result.docList.size(), 1);
    // The document is reached through its folder, so the nested childrenDocList has to be parsed
    // as well as the first level.
    QCOMPARE(result.docList.first().childrenDocList.first().name, QStringLiteral("a.docx"));
    QCOMPARE(revoked.first().first().toBool(), false);
    QCOMPARE(submitted.first().first().toBool(), true);
}

void tst_SelvardOrderOption::unknownCodesEmitNothing_data()
{
    // The codes checked in wireForms_data() are 0 to 3 and 5 to 11, so 4 is the gap between them
    // and 12 the first number past the end.
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("4") << QByteArray("4");
    QTest::newRow("12") << QByteArray("12");
}

void tst_SelvardOrderOption::unknownCodesEmitNothing()
{
    QFETCH(QByteArray, code);
    // The body carries a result, a message and a list, so a handler chosen by mistake would have
    // something to emit.
    m_service.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(R"({"result":true,"msg":"m","data":[{"name":"x"}]})");
    });
    SelvardOrderOption option(nullptr);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = &SelvardOrderOption::staticMetaObject;
    // Starting at methodOffset() leaves out inherited methods, so NetworkOption's own signals,
    // which do fire here, are not counted. The "2" in front of the signature is the prefix that
    // the SIGNAL() macro adds and that QSignalSpy expects.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(
                std::make_unique<QSignalSpy>(&option, QByteArray("2") + method.methodSignature()));
    }
    // Guards the final loop, which would pass without checking anything if no signals had been
    // found. A signal added to or removed from the class changes this number.
    QCOMPARE(int(spies.size()), 11);
    // A reply that reaches the object under a code it does not send.
    auto *manager = option.findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    QNetworkRequest request(QUrl(m_service.url(FakeService::dispatcherPath())));
    request.setRawHeader("actionId", code);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    QSignalSpy finished(&option, &NetworkOption::signalTransferFinished);
    manager->post(request, QByteArray("urlId=x&actId=y"));
    // Proves that the reply arrived and the transfer succeeded. Without this wait the zero counts
    // below could simply mean that nothing had come back yet.
    QVERIFY(finished.wait(TestEnv::waitMs));
    QCOMPARE(finished.first().at(1).toBool(), true);
    for (const auto &spy : spies)
        QCOMPARE(spy->size(), 0);
}

void tst_SelvardOrderOption::listsCarryTheirUserData()
{
    SelvardOrderOption option(nullptr);
    QStringList seen;
    // The user data is read while the signal is being delivered, which is when it has to belong to
    // the reply at hand.
    const auto note = [&] {
        seen << option.replyUserData();
    };
    connect(&option, &SelvardOrderOption::signalGetLawServiceFlow, this, note);
    connect(&option, &SelvardOrderOption::signalGetLawServiceFlowDetails, this, note);
    connect(&option, &SelvardOrderOption::signalGetReceiveFileList, this, note);
    // Waiting after each request keeps the replies in sending order, so the final comparison can
    // expect exactly 1, 2, 3.
    option.getLawServiceFlow("c1", "1");
    QTRY_COMPARE(seen.size(), 1);
    option.getLawServiceFlowDetails("l1", "2");
    QTRY_COMPARE(seen.size(), 2);
    option.getReceiveFileList("c1", "3");
    QTRY_COMPARE(seen, (QStringList{"1", "2", "3"}));
}

// The moc output is included below because a class with Q_OBJECT defined in a .cpp file has no
// header for moc to work from.
QTEST_MAIN(tst_SelvardOrderOption)
#include "tst_SelvardOrderOption.moc"
