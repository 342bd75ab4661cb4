/*
 * Sends work-record requests to a fake service and checks both directions of the traffic. Most
 * tests call methods of a CaseRecord object, then read the request that the shared FakeService
 * recorded, or wait for a signal and unpack its first argument. The service is started once for
 * the whole run, while init() wipes its routes and requests before every test, so request counts
 * start at zero each time. Answers arrive through the event loop, so checks come after a wait,
 * also where the point is that no signal was emitted. The last test leaves the network aside and
 * looks at the folder made for the signed-in user.
 */
#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/UserNet.h"
#include "workrecord/WorkRecordDir.h"
#include "workrecord/net/CaseRecord.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Send = std::function<void(CaseRecord &)>;
// QTest keeps the cells of a data table as QVariant, so a std::function can only be a column, and
// be read back by QFETCH, once its type is declared here at global scope.
Q_DECLARE_METATYPE(Send)

// The work-record client against the fake service: the forms and multipart
// bodies it sends, how its replies become records, and the local folder of
// work-record attachments.
class tst_CaseRecord : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order of their declaration, with initTestCase(), init()
    // and cleanupTestCase() called at their fixed moments.
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Not a test by itself: QtTest pairs a slot ending in "_data" with the test of the same name
    // and runs that test once for each row.
    void forms_data();
    void forms();
    void addIsOneMultipartUpload();
    void updateSendsRemovedFilesOnlyWhenThereAreSome();
    void replies();
    void resultTexts_data();
    void resultTexts();
    void notJsonGivesTheDefaults();
    void listsCarryTheirUserData();
    void failedRequestsEmitNothing();
    void workRecordDir();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    // Filled in initTestCase() and held until the test object goes away, so workRecordDir() can
    // still ask it for the file directory at the end of the run.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// If the service does not start, QVERIFY leaves this function at once, so the client is not
// pointed at a service that isn't running, and QtTest skips the tests.
void tst_CaseRecord::initTestCase()
{
    // The spies below hand back reply structs out of QVariant, which needs these types to be known
    // to Qt's meta-type system before the first signal is recorded.
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Both settings are static and reach beyond one CaseRecord. Pointing them into m_dir keeps
    // cache and database files out of the user's folders and lets them vanish with the temporary
    // directory.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Runs before every test and every data row. Clearing the requests is what makes
// waitForRequests(1) and lastRequest() speak of the current row alone.
void tst_CaseRecord::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Answers any action without a route with an empty but valid JSON object. Setting it each time
    // also replaces the fallbacks that resultTexts(), notJsonGivesTheDefaults() and
    // failedRequestsEmitNothing() put in.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_CaseRecord::cleanupTestCase()
{
    m_service.stop();
}

// Each row pairs one call with the form it must produce. The names and values are parallel lists
// in sending order, without urlId, actId and clientFlag, which forms() accounts for itself. In the
// row "list", for example, the third name "founder" belongs to the third value "u2".
void tst_CaseRecord::forms_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("actionId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");

    // The call gives eleven values but twelve fields are expected: recordType goes out last and
    // empty. The page number 0 is sent as "0" and not treated as missing.
    QTest::newRow("list") << Send([](CaseRecord &o) {
        o.getLawCaseRecordList("u1", 1, "u2", "sl1", "会见", "2026-12-01", "2026-12-31", "c1", 0, 6, "au1");
    }) << "getLawCaseRecordList"
                          << QByteArray("4")
                          << QStringList{"allUserId", "source",    "founder",        "stageLinkId",
                                         "keyword",   "startDate", "endDate",        "lawCaseId",
                                         "pageNum",   "pageSize",  "advisoryUnitId", "recordType"}
                          << QStringList{"u1",         "1",  "u2", "sl1", "会见", "2026-12-01",
                                         "2026-12-31", "c1", "0",  "6",   "au1",  ""};
    // Empty texts are still sent as empty fields: stageLinkId, endDate and keyword all keep their
    // place in the form.
    QTest::newRow("excel") << Send([](CaseRecord &o) {
        o.workRedordExcel("c1", "u1", "", 2, "2026-12-01", "", "");
    }) << "workRedordExcel" << QByteArray("9")
                           << QStringList{"lawCaseId", "allUserId", "stageLinkId", "recordType",
                                          "startDate", "endDate",   "keyword"}
                           << QStringList{"c1", "u1", "", "2", "2026-12-01", "", ""};
    // Two recipients become two fields of the same name toUserId, one id in each, so the name list
    // holds it twice. The notice rows use another encoding for several persons.
    QTest::newRow("reply") << Send([](CaseRecord &o) {
        o.addCaseRecordReplay("wr1", "c1", "u1", "rp1", "好的", {"u1002", "u1003"});
    }) << "addCaseRecordReplay"
                           << QByteArray("7")
                           << QStringList{"lawCaseRecordId", "lawCaseId", "allUserId", "replayId",
                                          "content",         "toUserId",  "toUserId"}
                           << QStringList{"wr1", "c1", "u1", "rp1", "好的", "u1002", "u1003"};
    QTest::newRow("delete") << Send([](CaseRecord &o) { o.deleteRecord("u1", "wr1"); }) << "deleteRecord"
                            << QByteArray("2") << QStringList{"allUserId", "id"} << QStringList{"u1", "wr1"};
    QTest::newRow("parameters") << Send([](CaseRecord &o) { o.getLawCaseRecordParameters("", "u1"); })
                                << "getLawCaseRecordParameters" << QByteArray("5")
                                << QStringList{"lawCaseId", "allUserId"} << QStringList{"", "u1"};
    QTest::newRow("info") << Send([](CaseRecord &o) { o.getLawCaseRecordInfo("u1", "wr1"); })
                          << "getLawCaseRecordInfo" << QByteArray("6") << QStringList{"allUserId", "id"}
                          << QStringList{"u1", "wr1"};
    QTest::newRow("users") << Send([](CaseRecord &o) { o.getUserList("c1", "u1"); }) << "getUserList"
                           << QByteArray("8") << QStringList{"lawCaseId", "allUserId"}
                           << QStringList{"c1", "u1"};
    QTest::newRow("share") << Send([](CaseRecord &o) { o.shareLawCaseRecord("wr1", 1, "u1"); })
                           << "shareLawCaseRecord" << QByteArray("10")
                           << QStringList{"id", "share", "allUserId"} << QStringList{"wr1", "1", "u1"};
    // Here the ids travel together as JSON text in a single field, written compactly: u2 and u3
    // give ["u2","u3"] without a space.
    QTest::newRow("notice") << Send([](CaseRecord &o) {
        o.workRecordNotice("wr1", "u1", {"u2", "u3"});
    }) << "workRecordNotice" << QByteArray("11")
                            << QStringList{"id", "allUserId", "receiverIdList"}
                            << QStringList{"wr1", "u1", R"(["u2","u3"])"};
    // With an empty list the receiverIdList field is left out altogether, instead of being sent as
    // "" or "[]".
    QTest::newRow("notice to nobody")
        << Send([](CaseRecord &o) { o.workRecordNotice("wr1", "u1", {}); }) << "workRecordNotice"
        << QByteArray("11") << QStringList{"id", "allUserId"} << QStringList{"wr1", "u1"};
}

// Runs the call of one row on a fresh CaseRecord and compares the address fields, the headers and
// the complete form with what the row expects.
void tst_CaseRecord::forms()
{
    QFETCH(Send, send);
    QFETCH(QString, actId);
    QFETCH(QByteArray, actionId);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    CaseRecord option(nullptr);
    send(option);
    // lastRequest() has something to return only after a request has reached the service, so the
    // wait has to come first.
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.urlId(), QString("lawCaseRecordController"));
    QCOMPARE(request.actId(), actId);
    QCOMPARE(request.header("actionId"), actionId);
    // None of the rows passes user data, and the userData header must then be empty.
    QCOMPARE(request.header("userData"), QByteArray());
    // Comparing the whole list catches extra, missing and reordered fields at once. It also guards
    // the loop below, because a failed QCOMPARE returns before any index could run past the form.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId"} + names + QStringList{"clientFlag"}));
    // The first two form entries are urlId and actId, hence the offset of 2. For the row "delete",
    // i = 1 reads entry 3, the field "id" with the value "wr1".
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(request.form.at(i + 2).second, values.at(i));
}

// Checks that a new record and its attachment reach the service in one request, and which parts
// depend on the input.
void tst_CaseRecord::addIsOneMultipartUpload()
{
    QTemporaryDir files;
    const QString path = files.filePath("证据.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("evidence");
    // Closing flushes the text to disk. The client is given only the path, so the content has to
    // be in the file before the call.
    file.close();
    CaseRecord option(nullptr);
    // The attachment belongs to the record's own request, so this spy must still be empty at the
    // end: no separate file transfer may be announced.
    QSignalSpy transfers(&option, &NetworkOption::signalTransferFile);
    option.addLawCaseRecord("会见", "c1", "u1", "sl1", "", "法院", "2026-12-14 09:30", 1, 5, 2, {path},
                            {"u1002", "u1003"});
    QVERIFY(m_service.waitForRequests(1));
    FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.header("actionId"), QByteArray("0"));
    // The names cover only the plain fields. The file is not among them and is checked below
    // through the parts, where it comes last, after clientFlag.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "content", "lawCaseId", "allUserId", "stageLinkId",
                          "advisoryUnitId", "recordPlace", "startTime", "hours", "minutes", "recordType",
                          "receiverIdList", "clientFlag"}));
    // The receivers are encoded as in workRecordNotice(): one JSON array in one field.
    QCOMPARE(request.field("receiverIdList"), QString(R"(["u1002","u1003"])"));
    // The unit was passed as an empty text. The name list above shows that the field is sent
    // nevertheless, so here it is present with no value.
    QCOMPARE(request.field("advisoryUnitId"), QString());
    QCOMPARE(request.field("hours"), QString("1"));
    QCOMPARE(request.field("minutes"), QString("5"));
    QCOMPARE(request.field("recordType"), QString("2"));
    // The part must carry the bare file name and not the path in the temporary folder. The
    // non-ASCII name also shows that its encoding survives the multipart header.
    QCOMPARE(request.parts.last().name, QString("uploaded_file"));
    QCOMPARE(request.parts.last().fileName, QString("证据.txt"));
    QCOMPARE(request.parts.last().data, QByteArray("evidence"));
    QCOMPARE(transfers.size(), 0);

    // Nobody to tell: no receiver part at all.
    option.addLawCaseRecord("会见", "", "u1", "", "au1", "", "2026-12-14 09:30", 0, 0, 0, {}, {});
    // The count runs since init(), so the first upload is included and the second one makes it 2.
    QVERIFY(m_service.waitForRequests(2));
    request = m_service.lastRequest();
    QVERIFY(!request.hasField("receiverIdList"));
    QCOMPARE(request.field("advisoryUnitId"), QString("au1"));
}

// An update names the record by its id and carries two optional JSON lists, one for removed files
// and one for receivers. Both are tried filled first and then empty, on the same CaseRecord
// object.
void tst_CaseRecord::updateSendsRemovedFilesOnlyWhenThereAreSome()
{
    CaseRecord option(nullptr);
    option.updateCaseRecord("u1", "wr1", "改", "c1", "sl1", "", "2026-12-14 09:30", 2, 30, 1, {"f1"}, {},
                            {"u2"});
    QVERIFY(m_service.waitForRequests(1));
    FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.header("actionId"), QByteArray("1"));
    // Unlike a new record, an update has no advisoryUnitId field. The two lists stand between
    // recordType and clientFlag, removed files first.
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "id", "content", "lawCaseId", "stageLinkId",
                          "recordPlace", "startTime", "hours", "minutes", "recordType", "delFileIdList",
                          "receiverIdList", "clientFlag"}));
    QCOMPARE(request.field("delFileIdList"), QString(R"(["f1"])"));
    option.updateCaseRecord("u1", "wr1", "改", "c1", "sl1", "", "2026-12-14 09:30", 2, 30, 1, {}, {}, {});
    QVERIFY(m_service.waitForRequests(2));
    request = m_service.lastRequest();
    // Nothing of the first call may linger in the object: "f1" and "u2" were sent before, yet with
    // empty lists both fields are gone.
    QVERIFY(!request.hasField("delFileIdList"));
    QVERIFY(!request.hasField("receiverIdList"));
    QVERIFY(!request.hasField("advisoryUnitId"));
}

// Feeds well-formed JSON with odd elements in it through four requests at once, then looks at
// replies whose outer shape is wrong, and last at a complete single record.
void tst_CaseRecord::replies()
{
    // The list holds one record and the bare number 5. Only the record may come through, so the
    // list has size 1 while total stays 14 as the service stated it.
    m_service.onAction(
        "lawCaseRecordController", "getLawCaseRecordList",
        FakeService::Reply::json(R"({"pageNum":1,"pageSize":6,"totalPage":3,"total":14,)"
                                 R"("list":[{"id":"wr1","hours":2,"replayList":[{"content":"x"}]},5]})"));
    // Three cases in one reply: places are plain texts with an empty one and a duplicate among
    // them, typeList mixes an object with the text "x", and userList is an object where an array
    // is expected.
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordParameters",
                       FakeService::Reply::json(R"({"recordPlaceList":["","法院","法院"],)"
                                                R"("typeList":[{"name":"一般","status":1},"x"],)"
                                                R"("userList":{"allUserId":"u1"}})"));
    m_service.onAction(
        "lawCaseRecordController", "addCaseRecordReplay",
        FakeService::Reply::json(R"({"lawCaseRecordReplayId":"rp9","toUserName":"李思涵,王浩然"})"));
    // This reply is an array at the top level. Its second element, the number 3, is no person and
    // must be dropped.
    m_service.onAction("lawCaseRecordController", "getUserList",
                       FakeService::Reply::json(R"([{"allUserId":"u2","realname":"李思涵"},3])"));
    CaseRecord option(nullptr);
    QSignalSpy list(&option, &CaseRecord::signalGetLawCaseRecordList);
    QSignalSpy parameters(&option, &CaseRecord::signalgetLawCaseRecordParameters);
    QSignalSpy reply(&option, &CaseRecord::signalAddCaseRecordReplay);
    QSignalSpy users(&option, &CaseRecord::signalgetUserListReplay);
    option.getLawCaseRecordList("u1", 1, "", "", "", "", "", "", 0, 6, "");
    option.getLawCaseRecordParameters("", "u1");
    option.addCaseRecordReplay("wr1", "", "u1", "", "好", {});
    option.getUserList("c1", "u1");
    // Four requests are under way and nothing fixes the order of their answers, so the test waits
    // until each spy has exactly one entry before it reads any of them.
    QTRY_VERIFY(list.size() == 1 && parameters.size() == 1 && reply.size() == 1 && users.size() == 1);

    // In a spy the first first() is the earliest emission and the second one its first argument,
    // which value() turns back into the struct.
    const auto page = list.first().first().value<CaseRecordNet::CaseRecordDataListReply>();
    QCOMPARE(page.pageNum, 1);
    QCOMPARE(page.pageSize, 6);
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.total, 14);
    QCOMPARE(page.list.size(), 1);
    QCOMPARE(page.list.first().hours, 2);
    QCOMPARE(page.list.first().replayList.size(), 1);
    const auto choices = parameters.first().first().value<CaseRecordNet::RecordParametersReply>();
    // The client neither drops the empty place nor merges the two equal ones. Code that shows
    // these places has to deal with both.
    QCOMPARE(choices.recordPlaceList, (QStringList{"", "法院", "法院"}));
    // Only the object in typeList becomes a type, and a userList of the wrong kind gives an empty
    // list and not an error.
    QCOMPARE(choices.typeList.size(), 1);
    QCOMPARE(choices.typeList.first().status, 1);
    QVERIFY(choices.userList.isEmpty());
    const auto added = reply.first().first().value<CaseRecordNet::CaseRecordReplyBean>();
    QCOMPARE(added.lawCaseRecordReplayId, QString("rp9"));
    QCOMPARE(added.toUserName, QString("李思涵,王浩然"));
    const auto persons = users.first().first().value<QVector<Network::LawyerInfo>>();
    QCOMPARE(persons.size(), 1);
    QCOMPARE(persons.first().realname, QString("李思涵"));

    // An object where the person array belongs gives nobody; a record that
    // is gone ("bean" missing) gives no signal at all.
    m_service.onAction("lawCaseRecordController", "getUserList", FakeService::Reply::json(R"({"list":[]})"));
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo",
                       FakeService::Reply::json(R"({"result":false})"));
    // Needed to prove that a signal is absent. Without waitForAll() further down, record could be
    // empty merely because the answer was still on its way.
    AnswerProbe answers(m_service);
    QSignalSpy record(&option, &CaseRecord::signalGetCaseRecordData);
    option.getLawCaseRecordInfo("u1", "wr404");
    option.getUserList("c1", "u1");
    // The users spy still holds the emission from the first half, so the new one raises it from 1
    // to 2 and is read with last().
    QTRY_COMPARE(users.size(), 2);
    QVERIFY(users.last().first().value<QVector<Network::LawyerInfo>>().isEmpty());
    QVERIFY(answers.waitForAll());
    QCOMPARE(record.size(), 0);
    // The same action now gets an answer that has a "bean". The record is read from inside that
    // object, and the signal comes exactly once.
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordInfo",
                       FakeService::Reply::json(R"({"bean":{"id":"wr1","lawCaseName":"甲案","share":1}})"));
    option.getLawCaseRecordInfo("u1", "wr1");
    QTRY_COMPARE(record.size(), 1);
    QCOMPARE(record.first().first().value<CaseRecordNet::CaseRecordData>().lawCaseName, QString("甲案"));
}

// Each body is given to five methods that read it differently. The column "result" is for add,
// delete and share, "notice" for workRecordNotice(), "msg" for the second argument of share, and
// "address" for the text from workRedordExcel().
void tst_CaseRecord::resultTexts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("address");
    // A JSON boolean is no text, so the address stays empty although the flags are true.
    QTest::newRow("true") << QByteArray(R"({"result":true,"msg":"已分享"})") << true << true << "已分享"
                          << "";
    // The text "true" counts as success for add, delete and share, but not for the notice, which
    // accepts only a real boolean. The excel call passes the same text on as if it were an
    // address.
    QTest::newRow("text true") << QByteArray(R"({"result":"true"})") << true << false << ""
                               << "true";
    // Any other text is not success. Only the excel call makes use of it, unchanged.
    QTest::newRow("address") << QByteArray(R"({"result":"http://h/x.xls"})") << false << false << ""
                             << "http://h/x.xls";
    // Without the key every flag is false and both texts are empty, yet all five signals are still
    // expected.
    QTest::newRow("missing") << QByteArray("{}") << false << false << ""
                             << "";
}

void tst_CaseRecord::resultTexts()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(bool, notice);
    QFETCH(QString, msg);
    QFETCH(QString, address);
    // The body is captured by value because the fallback stays installed after this function has
    // returned, until the next init() replaces it.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    CaseRecord option(nullptr);
    QSignalSpy added(&option, &CaseRecord::signalAddLawCaseRecord);
    QSignalSpy deleted(&option, &CaseRecord::signalDeleteRecord);
    QSignalSpy shared(&option, &CaseRecord::signalShareLawCaseRecord);
    QSignalSpy told(&option, &CaseRecord::signalWorkRecordNotice);
    QSignalSpy excel(&option, &CaseRecord::signalWorkRedordExcel);
    option.addLawCaseRecord("a", "", "u1", "", "", "", "", 0, 0, 0, {}, {});
    option.deleteRecord("u1", "wr1");
    option.shareLawCaseRecord("wr1", 1, "u1");
    option.workRecordNotice("wr1", "u1", {"u2"});
    option.workRedordExcel("", "u1", "", 0, "", "", "");
    // All five spies must have an entry before they are read, since first() on an empty list is
    // not allowed.
    QTRY_VERIFY(added.size() && deleted.size() && shared.size() && told.size() && excel.size());
    QCOMPARE(added.first().first().toBool(), result);
    QCOMPARE(deleted.first().first().toBool(), result);
    QCOMPARE(shared.first().at(0).toBool(), result);
    QCOMPARE(shared.first().at(1).toString(), msg);
    QCOMPARE(told.first().first().toBool(), notice);
    QCOMPARE(excel.first().first().toString(), address);
}

// A reply that cannot be parsed must still end in a signal with default values, so that a waiting
// caller hears back: false for the update and the share, empty lists, empty ids.
// getLawCaseRecordInfo() is the exception and emits nothing, just as it does when "bean" is
// missing.
void tst_CaseRecord::notJsonGivesTheDefaults()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::text("oops"); });
    CaseRecord option(nullptr);
    QSignalSpy updated(&option, &CaseRecord::signalUpdateCaseRecord);
    QSignalSpy list(&option, &CaseRecord::signalGetLawCaseRecordList);
    QSignalSpy record(&option, &CaseRecord::signalGetCaseRecordData);
    QSignalSpy reply(&option, &CaseRecord::signalAddCaseRecordReplay);
    QSignalSpy users(&option, &CaseRecord::signalgetUserListReplay);
    QSignalSpy shared(&option, &CaseRecord::signalShareLawCaseRecord);
    option.updateCaseRecord("u1", "wr1", "a", "", "", "", "", 0, 0, 0, {}, {}, {});
    option.getLawCaseRecordList("u1", 1, "", "", "", "", "", "", 0, 6, "");
    option.getLawCaseRecordInfo("u1", "wr1");
    option.addCaseRecordReplay("wr1", "", "u1", "", "a", {});
    option.getUserList("c1", "u1");
    option.shareLawCaseRecord("wr1", 1, "u1");
    QTRY_VERIFY(updated.size() && list.size() && reply.size() && users.size() && shared.size());
    QCOMPARE(updated.first().first().toBool(), false);
    QCOMPARE(list.first().first().value<CaseRecordNet::CaseRecordDataListReply>().totalPage, 0);
    QVERIFY(
        reply.first().first().value<CaseRecordNet::CaseRecordReplyBean>().lawCaseRecordReplayId.isEmpty());
    QVERIFY(users.first().first().value<QVector<Network::LawyerInfo>>().isEmpty());
    QCOMPARE(shared.first().at(0).toBool(), false);
    QCOMPARE(shared.first().at(1).toString(), QString());
    QCOMPARE(record.size(), 0);
}

// Two list requests overlap on one CaseRecord, with "1" and "2" as their last argument, the user
// data.
void tst_CaseRecord::listsCarryTheirUserData()
{
    // The first answer comes last; each still carries its own request's data.
    m_service.onAction("lawCaseRecordController", "getLawCaseRecordList",
                       [](const FakeService::Request &request) {
                           // Only the search for "slow" is held back by 300 ms, so the request
                           // sent second is answered first.
                           FakeService::Reply reply = FakeService::Reply::json(R"({"list":[]})");
                           if (request.field("keyword") == "slow")
                               reply.delayMs = 300;
                           return reply;
                       });
    CaseRecord option(nullptr);
    QStringList seen;
    // replyUserData() has to be read inside the slot. Sender and receiver live in the same thread,
    // so the lambda runs during the emission, while the value still belongs to this reply.
    connect(&option, &CaseRecord::signalGetLawCaseRecordList, this, [&] { seen << option.replyUserData(); });
    option.getLawCaseRecordList("u1", 1, "", "", "slow", "", "", "", 0, 6, "", "1");
    option.getLawCaseRecordList("u1", 1, "", "", "fast", "", "", "", 0, 6, "", "2");
    // The reversed order shows that the data follows the request. A value merely remembered from
    // the latest call would have given "2" twice.
    QTRY_COMPARE(seen, (QStringList{"2", "1"}));
    // Outside a reply there is no user data, so reading it later, for instance from a queued
    // connection, would yield an empty text.
    QVERIFY(option.replyUserData().isEmpty());
}

// When the service never answers, the user gets a tip about the timeout and neither of the two
// signals is emitted.
void tst_CaseRecord::failedRequestsEmitNothing()
{
    // The timeout is static and shared by all requests. With 200 ms it runs out well within the
    // five seconds that QTRY_COMPARE waits by default.
    NetworkOption::setFormPostTimeoutMs(200);
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::noAnswer(); });
    CaseRecord option(nullptr);
    QSignalSpy list(&option, &CaseRecord::signalGetLawCaseRecordList);
    QSignalSpy deleted(&option, &CaseRecord::signalDeleteRecord);
    // Empties the tip first, so that the text found below cannot stem from an earlier test.
    TipProbe::clearTip();
    option.getLawCaseRecordList("u1", 1, "", "", "", "", "", "", 0, 6, "");
    option.deleteRecord("u1", "wr1");
    QTRY_COMPARE(TipProbe::lastTip(), QString("网络超时"));
    // Two requests are pending and the tip may come from the first one to fail, so the count is
    // taken only after this further pause.
    TestEnv::settle();
    QCOMPARE(list.size() + deleted.size(), 0);
    // Sets a long limit of 300000 ms, five minutes, so that the 200 ms don't carry over to tests
    // that run later in the same process.
    NetworkOption::setFormPostTimeoutMs(300000);
}

// The folder depends on the real name of the current user: without a name there is no path and
// nothing is created, with a name the folder exists as soon as its path is returned.
void tst_CaseRecord::workRecordDir()
{
    UserNet::UserInfo user;
    Global::instance()->setUserInfo(user);
    QCOMPARE(getWorkRecordDir(), QString());
    // Checks the disk too, as an empty path alone would not show whether a nameless folder had
    // been made.
    QVERIFY(QDir(m_sandbox->fileDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
    const QString folder = getWorkRecordDir();
    // cleanPath() evens out doubled and trailing slashes on both sides. It would therefore hide a
    // missing slash at the end, which the next line checks separately.
    QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(m_sandbox->fileDir() + "张明远/workRecord"));
    QVERIFY(folder.endsWith('/'));
    // The sandbox was found empty above, so this folder was created only after the name was set.
    QVERIFY(QFileInfo(folder).isDir());
}

// Supplies main() with the application object and event loop that the waits need. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_CaseRecord)
#include "tst_CaseRecord.moc"
