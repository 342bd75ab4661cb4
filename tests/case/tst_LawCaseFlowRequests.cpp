/*
 * Calls the request methods of LawCaseOption, lets a local fake service record what arrives, and
 * compares controller, action number and form with the expected ones. Tests of the outgoing side
 * go through sendAndWait, which empties the request log, runs one call and returns the recorded
 * request. Tests of the answers install a reply first, attach signal spies, send, and then wait
 * until the signals have arrived. The service, the temporary directory and the global user are set
 * up once, while routes, log and default reply are reset before each test or data row.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace LawCaseNet;

namespace {

using Send = std::function<void(LawCaseOption &)>;

} // namespace

// Has to stand at global scope, outside the unnamed namespace, because the macro specializes a Qt
// template. It lets the callables be stored in a test data column.
Q_DECLARE_METATYPE(Send)

// The flow and document requests of the case client against the fake
// service: the controller, action and form of each, the list encodings, the
// multipart posts, and the replies that hand back texts and user data.
class tst_LawCaseFlowRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void plainForms_data();
    void plainForms();
    void stageLinkRecordForms();
    void manualForm();
    void emptyListsAreLeftOut();
    void templetStageList();
    void repeatedIds();
    void downloadTwins_data();
    void downloadTwins();
    void codesAndExport();
    void unreadableAttachmentStopsThePost();

private:
    FakeService::Request sendAndWait(const std::function<void()> &send);
    QString writeFile(const QString &name, const QByteArray &content);

    // The sandbox is destroyed before the directory and the directory before the service, the
    // reverse of this order.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_LawCaseFlowRequests::initTestCase()
{
    registerMetaTypes();
    // A failed start ends the run here, as Qt Test does not go on to the test functions when
    // initTestCase fails.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // This id differs on purpose from the "u1" the tests pass in. A request that took its
    // allUserId from the global user instead of its argument would post u1001 and fail the
    // comparison.
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

// Also runs before each row of the data-driven tests, so neither a route nor a fallback set by one
// test can answer the next.
void tst_LawCaseFlowRequests::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // An empty object is enough for the tests that look only at the outgoing request.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_LawCaseFlowRequests::cleanupTestCase()
{
    m_service.stop();
}

// Sends one request and returns what the service recorded. On a timeout it returns an empty
// request, so the failure shows in the caller's first comparison; QVERIFY cannot be used here
// because it leaves the function without a return value.
FakeService::Request tst_LawCaseFlowRequests::sendAndWait(const std::function<void()> &send)
{
    // Without this, a request recorded earlier in the same test would satisfy the wait at once and
    // the old request could be returned.
    m_service.clearRequests();
    send();
    if (!m_service.waitForRequests(1))
        return FakeService::Request();
    return m_service.lastRequest();
}

// Creates a file to attach in the temporary directory and returns its full path, or an empty
// string if it cannot be opened. An existing file of that name is overwritten. The QFile closes on
// return, so the content is on disk before a caller attaches it.
QString tst_LawCaseFlowRequests::writeFile(const QString &name, const QByteArray &content)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return file.fileName();
}

void tst_LawCaseFlowRequests::plainForms_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QString>("actId");
    // Kept as a number here and turned into decimal text for the comparison with the actionId
    // header.
    QTest::addColumn<int>("action");
    // The fields after "urlId" and "actId", before "clientFlag", as name=value.
    QTest::addColumn<QStringList>("fields");

    const QString flow = QStringLiteral("lawCaseFlowController");
    const QString cases = QStringLiteral("lawCaseController");
    // The parameter types do the conversions the columns need: a lambda becomes a Send and the
    // action name a QString. Streaming either one directly would not match the type declared for
    // its column.
    const auto row = [](const char *name, Send send, const QString &controller, const char *actId, int action,
                        const QStringList &fields) {
        QTest::newRow(name) << send << controller << QString::fromLatin1(actId) << action << fields;
    };

    row("getLawCaseFlowStage", [](LawCaseOption &o) { o.getLawCaseFlowStage("u1", "c1"); }, flow,
        "getLawCaseFlowStage", 144, {"allUserId=u1", "lawCaseId=c1"});
    // An empty sort is still posted, as "sort=". In these forms an empty text keeps its field,
    // whereas an empty id list loses it.
    row("addLawCaseFlowStage", [](LawCaseOption &o) { o.addLawCaseFlowStage("u1", "受理", "c1", ""); }, flow,
        "addLawCaseFlowStage", 134, {"allUserId=u1", "name=受理", "lawCaseId=c1", "sort="});
    row("updateLawCaseFlowStage",
        [](LawCaseOption &o) { o.updateLawCaseFlowStage("u1", "庭审", "c1", "s1"); }, flow,
        "updateLawCaseFlowStage", 137, {"allUserId=u1", "name=庭审", "lawCaseId=c1", "stageId=s1"});
    row("deleteLawCaseFlowStage", [](LawCaseOption &o) { o.deleteLawCaseFlowStage("u1", "s1"); }, flow,
        "deleteLawCaseFlowStage", 149, {"allUserId=u1", "stageId=s1"});
    row("importLawCaseFlowStage", [](LawCaseOption &o) { o.importLawCaseFlowStage("u1", "c1", "c2", "0"); },
        flow, "importLawCaseFlowStage", 146,
        {"allUserId=u1", "lawCaseId=c1", "importLawCaseId=c2", "saveTemplet=0"});
    row("deleteLawCaseFlowStageLink", [](LawCaseOption &o) { o.deleteLawCaseFlowStageLink("u1", "l1"); },
        flow, "deleteLawCaseFlowStageLink", 142, {"allUserId=u1", "stageLinkId=l1"});
    row("getLawCaseFlowStageLinkDetails",
        [](LawCaseOption &o) { o.getLawCaseFlowStageLinkDetails("u1", "l1"); }, flow,
        "getLawCaseFlowStageLinkDetails", 141, {"allUserId=u1", "stageLinkId=l1"});
    // Two rows for the one action, because 0 has to be written out like any other number and not
    // be taken for a missing value.
    row("updateLawCaseFlowStageLinkStatus 1",
        [](LawCaseOption &o) { o.updateLawCaseFlowStageLinkStatus("u1", 1, "l1"); }, flow,
        "updateLawCaseFlowStageLinkStatus", 147, {"allUserId=u1", "status=1", "stageLinkId=l1"});
    row("updateLawCaseFlowStageLinkStatus 0",
        [](LawCaseOption &o) { o.updateLawCaseFlowStageLinkStatus("u1", 0, "l1"); }, flow,
        "updateLawCaseFlowStageLinkStatus", 147, {"allUserId=u1", "status=0", "stageLinkId=l1"});
    // The user ids travel as one JSON array in a single field, unlike updateLawCaseDocSecret,
    // which repeats a field for each id. The action name is compared letter by letter, spelling
    // included, so it can only change together with the client and the service.
    row("updateLawCaseFlowStageLinkMemeber",
        [](LawCaseOption &o) {
            o.updateLawCaseFlowStageLinkMemeber("u1", "c1", "l1", QStringList{"u2", "u3"});
        },
        flow, "updateLawCaseFlowStageLinkMemeber", 148,
        {"allUserId=u1", "lawCaseId=c1", "stageLinkId=l1", R"(userList=["u2","u3"])"});
    row("updateShareLawCaseFlowStageLink",
        [](LawCaseOption &o) { o.updateShareLawCaseFlowStageLink("u1", 1, "l1"); }, flow,
        "updateShareLawCaseFlowStageLink", 168, {"allUserId=u1", "share=1", "stageLinkId=l1"});
    row("updateStageLinkWorkingTime",
        [](LawCaseOption &o) { o.updateStageLinkWorkingTime("u1", "l1", "2", "30"); }, flow,
        "updateStageLinkWorkingTime", 143, {"allUserId=u1", "stageLinkId=l1", "hours=2", "minutes=30"});
    row("deleteLawCaseFlowManual", [](LawCaseOption &o) { o.deleteLawCaseFlowManual("u1", "m1"); }, flow,
        "deleteLawCaseFlowManual", 162, {"allUserId=u1", "id=m1"});
    row("getLawCaseFlowTemplet", [](LawCaseOption &o) { o.getLawCaseFlowTemplet("u1"); }, flow,
        "getLawCaseFlowTemplet", 129, {"allUserId=u1"});
    row("getLawCaseFlowTempletInfo", [](LawCaseOption &o) { o.getLawCaseFlowTempletInfo("u1", "t1"); }, flow,
        "getLawCaseFlowTempletInfo", 131, {"allUserId=u1", "templetId=t1"});
    row("getLawCaseFlowTempletType", [](LawCaseOption &o) { o.getLawCaseFlowTempletType("u1"); }, flow,
        "getLawCaseFlowTempletType", 133, {"allUserId=u1"});
    row("deleteLawCaseFlowTemplet", [](LawCaseOption &o) { o.deleteLawCaseFlowTemplet("u1", "t1"); }, flow,
        "deleteLawCaseFlowTemplet", 150, {"allUserId=u1", "templetId=t1"});
    row("addLawCaseFlowByTemplet", [](LawCaseOption &o) { o.addLawCaseFlowByTemplet("u1", "c1", "t1"); },
        flow, "addLawCaseFlowByTemplet", 138, {"allUserId=u1", "lawCaseId=c1", "templetId=t1"});
    row("redordExcel", [](LawCaseOption &o) { o.redordExcel("u1", 2, "c1"); }, flow, "redordExcel", 163,
        {"allUserId=u1", "status=2", "lawCaseId=c1"});

    // The arguments come as user, keyword, case, order, parent node and module, but the form puts
    // the parent node before the keyword. All are texts, so the compiler would not notice two of
    // them swapped; this row shows "0" ending up in parentNodeId and the two empty texts in
    // keyword and order.
    row("getLawCaseDocList empty search",
        [](LawCaseOption &o) { o.getLawCaseDocList("u1", "", "c1", "", "0", "lawCaseDoc"); }, cases,
        "getLawCaseDocList", 118,
        {"allUserId=u1", "lawCaseId=c1", "parentNodeId=0", "keyword=", "order=", "fileModule=lawCaseDoc"});
    // Here the parent node is passed before the keyword, the other way round from
    // getLawCaseDocList, and no order field is posted.
    row("getLawCaseDocListByUser",
        [](LawCaseOption &o) { o.getLawCaseDocListByUser("u1", "c1", "d1", "诉", "lawCaseDoc"); }, cases,
        "getLawCaseDocListByUser", 157,
        {"allUserId=u1", "lawCaseId=c1", "parentNodeId=d1", "keyword=诉", "fileModule=lawCaseDoc"});
    row("getAllLawCaseDocList", [](LawCaseOption &o) { o.getAllLawCaseDocList("u1", "c1", "lawCaseDoc", 1); },
        cases, "getAllLawCaseDocList", 156,
        {"allUserId=u1", "lawCaseId=c1", "fileModule=lawCaseDoc", "fileType=1"});
    // The keyword is posted before parentNodeId and there is no fileModule, so this form is not
    // simply the document list form with another action name.
    row("getLawCaseMaterialDocList",
        [](LawCaseOption &o) { o.getLawCaseMaterialDocList("u1", "k", "c1", "o", "p"); }, cases,
        "getLawCaseMaterialDocList", 122,
        {"allUserId=u1", "lawCaseId=c1", "keyword=k", "parentNodeId=p", "order=o"});
    row("getlawCaseMaterialDocListByUser",
        [](LawCaseOption &o) { o.getlawCaseMaterialDocListByUser("u1", "c1", "p", "k"); }, cases,
        "getlawCaseMaterialDocListByUser", 159,
        {"allUserId=u1", "lawCaseId=c1", "parentNodeId=p", "keyword=k"});
    row("getAlllawCaseMaterialDocList", [](LawCaseOption &o) { o.getAlllawCaseMaterialDocList("u1", "c1"); },
        cases, "getAlllawCaseMaterialDocList", 158, {"allUserId=u1", "lawCaseId=c1"});
    // The document id is posted as "id" here, but as "lawCaseDocId" in the secret and share
    // requests below.
    row("getLawCaseDocInfo", [](LawCaseOption &o) { o.getLawCaseDocInfo("u1", "c1", "d2"); }, cases,
        "getLawCaseDocInfo", 166, {"allUserId=u1", "lawCaseId=c1", "id=d2"});
    row("getLawCaseDocSecret", [](LawCaseOption &o) { o.getLawCaseDocSecret("u1", "c1", "d2", "lawCase"); },
        cases, "getLawCaseDocSecret", 120,
        {"allUserId=u1", "lawCaseId=c1", "lawCaseDocId=d2", "type=lawCase"});
    // Each id becomes a userIds field of its own, in list order, so three ids give three fields
    // with the same name.
    row("updateLawCaseDocSecret three ids",
        [](LawCaseOption &o) {
            o.updateLawCaseDocSecret("u1", "c1", "d2", QStringList{"u2", "u3", "u4"}, "lawCase");
        },
        cases, "updateLawCaseDocSecret", 121,
        {"allUserId=u1", "lawCaseId=c1", "lawCaseDocId=d2", "type=lawCase", "userIds=u2", "userIds=u3",
         "userIds=u4"});
    // With nothing to repeat, the form ends after type; no empty userIds field is posted.
    row("updateLawCaseDocSecret no ids",
        [](LawCaseOption &o) { o.updateLawCaseDocSecret("u1", "c1", "d2", QVector<QString>(), "lawCase"); },
        cases, "updateLawCaseDocSecret", 121,
        {"allUserId=u1", "lawCaseId=c1", "lawCaseDocId=d2", "type=lawCase"});
    row("shareLawCaseDoc", [](LawCaseOption &o) { o.shareLawCaseDoc("u1", "d2"); }, cases, "shareLawCaseDoc",
        167, {"allUserId=u1", "lawCaseDocId=d2"});
}

void tst_LawCaseFlowRequests::plainForms()
{
    QFETCH(Send, send);
    QFETCH(QString, controller);
    QFETCH(QString, actId);
    QFETCH(int, action);
    QFETCH(QStringList, fields);

    LawCaseOption option(nullptr);
    // Capturing by reference is fine because sendAndWait runs the callable before it returns.
    const FakeService::Request request = sendAndWait([&] { send(option); });
    // Flattened to a list and not to a map, since a map would lose the order of the fields and the
    // repeated userIds.
    QStringList sent;
    for (const auto &field : request.form)
        sent << field.first + QLatin1Char('=') + field.second;
    // value() gives an empty text when the list is too short, so a request that never came ends in
    // a failed comparison and not in an out-of-range access.
    QCOMPARE(sent.value(0), QStringLiteral("urlId=") + controller);
    QCOMPARE(sent.value(1), QStringLiteral("actId=") + actId);
    // Everything after the first two fields must match exactly, so an extra, missing or moved
    // field fails. For shareLawCaseDoc that is allUserId=u1, lawCaseDocId=d2, clientFlag=windows.
    QCOMPARE(sent.mid(2), fields + QStringList{"clientFlag=windows"});
    QCOMPARE(request.header("actionId"), QByteArray::number(action));
    // Only the start is compared, because a content type may carry parameters after it.
    QVERIFY(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
}

// The three posts with attachments are multipart with or without files, with
// their own field orders, each file an "uploaded_file" part.
void tst_LawCaseFlowRequests::stageLinkRecordForms()
{
    const QString first = writeFile("起诉状.txt", "first");
    const QString second = writeFile("b.txt", "second");
    RemindInfo remind;
    remind.remindId = "r1";
    remind.remindtype = 201;
    remind.reminddate = "2026-12-20 09:00";
    remind.remindtypename = "短信";
    remind.agendaId = "a1";

    LawCaseOption option(nullptr);
    // The name is passed before the case id but posted after it; the checks on lawCaseId and name
    // below would catch the two being swapped.
    const FakeService::Request added = sendAndWait([&] {
        option.addLawCaseFlowStageLinkRecord("u1", "立案", "c1", "s1", "2026-12-01", "2026-12-09", "要点",
                                             QVector<QString>{"u2", "u3"}, QVector<QString>{first, second},
                                             {remind});
    });
    QVERIFY(added.header("Content-Type").startsWith("multipart/form-data"));
    QCOMPARE(added.header("actionId"), QByteArray("139"));
    // The two attachments do not show up among the field names. They are looked for in the parts
    // further down.
    QCOMPARE(added.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "name", "stageId", "starttime",
                          "overtime", "content", "userList", "remindList", "clientFlag"}));
    QCOMPARE(added.field("urlId"), QString("lawCaseFlowController"));
    QCOMPARE(added.field("lawCaseId"), QString("c1"));
    QCOMPARE(added.field("name"), QString("立案"));
    QCOMPARE(added.field("userList"), QString(R"(["u2","u3"])"));
    // The keys of a reminder stand in alphabetical order whatever order the members were set in,
    // and remindtype is an unquoted number.
    QCOMPARE(added.field("remindList"),
             QString(R"([{"agendaId":"a1","remindId":"r1","reminddate":"2026-12-20 09:00","remindtype":201,)"
                     R"("remindtypename":"短信"}])"));
    QStringList files;
    // Only parts with a file name are attachments, the others being form fields. Each is noted as
    // part name, file name and content, for example "uploaded_file:b.txt:second". This shows that
    // the directory is stripped from the name and that the files keep the order of the list.
    for (const FakeService::Part &part : added.parts) {
        if (!part.fileName.isEmpty())
            files << part.name + QLatin1Char(':') + part.fileName + QLatin1Char(':') + part.data;
    }
    QCOMPARE(files, (QStringList{"uploaded_file:起诉状.txt:first", "uploaded_file:b.txt:second"}));

    // The update takes the case id before the name, the reverse of the add call, and also posts
    // the ids of files to delete, ahead of the user list.
    const FakeService::Request updated = sendAndWait([&] {
        option.updateLawCaseFlowStageLinkRecord("u1", "c1", "立案", "l1", "s", "o", "c", QStringList{"f1"},
                                                QStringList{"u2"}, QStringList{first}, {remind, remind});
    });
    QVERIFY(updated.header("Content-Type").startsWith("multipart/form-data"));
    QCOMPARE(updated.header("actionId"), QByteArray("140"));
    QCOMPARE(updated.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "stageLinkId", "lawCaseId", "name", "starttime",
                          "overtime", "content", "delFileIdList", "userList", "remindList", "clientFlag"}));
    QCOMPARE(updated.field("stageLinkId"), QString("l1"));
    QCOMPARE(updated.field("delFileIdList"), QString(R"(["f1"])"));
    // The same reminder was passed twice and must be sent twice, as duplicates are not merged. The
    // closing quote in the search text keeps remindtypename from being counted.
    QCOMPARE(updated.field("remindList").count("remindtype\":201"), 2);
    // The attachment follows all the form fields, clientFlag included.
    QCOMPARE(updated.parts.last().name, QString("uploaded_file"));
}

void tst_LawCaseFlowRequests::manualForm()
{
    const QString file = writeFile("manual.txt", "m");
    LawCaseOption option(nullptr);
    // Without files the post is still multipart. The empty record id is posted as an empty "id",
    // while the empty list of files to delete leaves no field behind.
    const FakeService::Request bare =
        sendAndWait([&] { option.editLawCaseFlowManual("u1", "说明", "l1", "1", "", {}, {}); });
    QVERIFY(bare.header("Content-Type").startsWith("multipart/form-data"));
    QCOMPARE(bare.header("actionId"), QByteArray("161"));
    QCOMPARE(bare.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "relevanceId", "operationType",
                                             "id", "content", "clientFlag"}));
    QCOMPARE(bare.field("content"), QString("说明"));
    // Having no attachments must not produce an empty file part.
    for (const FakeService::Part &part : bare.parts)
        QVERIFY(part.fileName.isEmpty());

    // The same call with both lists filled: the ids to delete become one JSON array, and the file
    // arrives as the last part under its bare name.
    const FakeService::Request full = sendAndWait([&] {
        option.editLawCaseFlowManual("u1", "说明", "l1", "2", "m1", {"f1", "f2"}, {file});
    });
    QCOMPARE(full.field("delFileIdList"), QString(R"(["f1","f2"])"));
    QCOMPARE(full.parts.last().name, QString("uploaded_file"));
    QCOMPARE(full.parts.last().fileName, QString("manual.txt"));
}

// Each of these requests drops the field of an empty list instead of posting "[]". The service
// could read the two differently, so the exact field names are compared. Empty texts such as
// starttime keep their fields.
void tst_LawCaseFlowRequests::emptyListsAreLeftOut()
{
    LawCaseOption option(nullptr);
    const FakeService::Request added = sendAndWait(
        [&] { option.addLawCaseFlowStageLinkRecord("u1", "n", "c1", "s1", "", "", "", {}, {}, {}); });
    QVERIFY(added.header("Content-Type").startsWith("multipart/form-data"));
    QCOMPARE(added.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "name", "stageId",
                                              "starttime", "overtime", "content", "clientFlag"}));
    const FakeService::Request updated = sendAndWait(
        [&] { option.updateLawCaseFlowStageLinkRecord("u1", "c1", "n", "l1", "", "", "", {}, {}, {}, {}); });
    QCOMPARE(updated.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "stageLinkId", "lawCaseId",
                                                "name", "starttime", "overtime", "content", "clientFlag"}));
    const FakeService::Request members =
        sendAndWait([&] { option.updateLawCaseFlowStageLinkMemeber("u1", "c1", "l1", QStringList()); });
    QCOMPARE(members.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "lawCaseId", "stageLinkId", "clientFlag"}));
    // Repeats the rule over all the posted values and names the offending field on failure. A
    // request that never arrived has no fields and would pass this loop, but it has already failed
    // on its field names above.
    for (const FakeService::Request &request : {added, updated, members}) {
        for (const auto &field : request.form)
            QVERIFY2(field.second != QLatin1String("[]"), qPrintable(field.first));
    }
}

void tst_LawCaseFlowRequests::templetStageList()
{
    LawCaseOption option(nullptr);
    // The exception to the rule of the previous test: an empty stage list is posted as "[]" and
    // its field is always there.
    const FakeService::Request none =
        sendAndWait([&] { option.addLawCaseFlowTemplet("u1", "模板", "描述", "张明远", "民事", {}); });
    QCOMPARE(none.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "name", "describe", "publisher",
                                             "templetType", "templetStageList", "clientFlag"}));
    QCOMPARE(none.field("templetStageList"), QString("[]"));
    QCOMPARE(none.header("actionId"), QByteArray("130"));

    // Only the name is set, to show that unset members are still written: the ids as empty texts
    // and the links as an empty array.
    LawCaseFlowTempletStageBean bare;
    bare.name = "受理";
    StageLinkMember member;
    member.id = "m1";
    member.relevanceId = "tl1";
    member.allUserId = "u2";
    // The real name is set here but missing from the JSON expected below, so a member is sent with
    // its three ids only.
    member.realname = "王浩然";
    LawCaseFlowTempletStageLinkBean link;
    // The link's own templetStageId is left unset and is expected to stay empty in the output; it
    // is not filled in from the stage that holds the link.
    link.templetStageLinkId = "tl1";
    link.name = "立案";
    link.hours = 3;
    link.memberList = {member};
    LawCaseFlowTempletStageBean full;
    full.templetStageId = "ts1";
    full.templetId = "t1";
    full.name = "庭审";
    full.allUserId = "u1";
    full.stageLinkList = {link};
    const FakeService::Request two = sendAndWait([&] {
        option.addLawCaseFlowTemplet("u1", "模板", "", "", "", {bare, full});
    });
    // The comparison covers the whole text, so a key added to or removed from the stage, link or
    // member output has to be changed here as well. Keys are alphabetical at each level, stages
    // keep their list order, and hours is a plain number.
    QCOMPARE(
        two.field("templetStageList"),
        QString(
            R"([{"allUserId":"","name":"受理","stageLinkList":[],"templetId":"","templetStageId":""},)"
            R"({"allUserId":"u1","name":"庭审","stageLinkList":[{"allUserId":"","content":"","hours":3,)"
            R"("memberList":[{"allUserId":"u2","id":"m1","relevanceId":"tl1"}],"name":"立案",)"
            R"("templetStageId":"","templetStageLinkId":"tl1"}],"templetId":"t1","templetStageId":"ts1"}])"));
}

void tst_LawCaseFlowRequests::repeatedIds()
{
    LawCaseOption option(nullptr);
    // The ids are deliberately out of order. They must arrive as s3, s1, s2, because their
    // sequence is the new sort order.
    const FakeService::Request three = sendAndWait([&] {
        option.updateStageSort("u1", QVector<QString>{"s3", "s1", "s2"});
    });
    QCOMPARE(three.fieldNames(),
             (QStringList{"urlId", "actId", "allUserId", "stageIds", "stageIds", "stageIds", "clientFlag"}));
    QCOMPARE(three.fields("stageIds"), (QStringList{"s3", "s1", "s2"}));
    QCOMPARE(three.header("actionId"), QByteArray("152"));
    // An empty list leaves only the user id between the fixed fields.
    const FakeService::Request none = sendAndWait([&] { option.updateStageSort("u1", {}); });
    QCOMPARE(none.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "clientFlag"}));

    // The target stage and the moved link follow the repeated ids in the form, in the order they
    // are passed.
    const FakeService::Request links = sendAndWait([&] {
        option.updateStageLinkSort("u1", QVector<QString>{"l2", "l1"}, "s2", "l1");
    });
    QCOMPARE(links.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "stageLinkIds", "stageLinkIds",
                                              "toStageId", "stageLinkId", "clientFlag"}));
    QCOMPARE(links.fields("stageLinkIds"), (QStringList{"l2", "l1"}));
    QCOMPARE(links.header("actionId"), QByteArray("151"));
}

void tst_LawCaseFlowRequests::downloadTwins_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    // The row with no nodes matters because the signal must come, folder included, even when there
    // is nothing to list.
    QTest::newRow("empty list") << QByteArray("[]") << 0;
    QTest::newRow("two nodes") << QByteArray(R"([{"id":"d1","name":"a"},{"id":"d2","name":"b"}])") << 2;
}

// The twins post exactly what their plain requests post and get their own
// folder text back with the list, whatever the list holds.
void tst_LawCaseFlowRequests::downloadTwins()
{
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    // The body is captured by value because the service keeps this callable after the test
    // function has returned, until init replaces it.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    LawCaseOption option(nullptr);
    // The spies are attached before anything is sent, so that no answer can slip by unrecorded.
    QSignalSpy docs(&option, &LawCaseOption::signalGetLawCaseDocListDownload);
    QSignalSpy materials(&option, &LawCaseOption::signalGetLawCaseMaterialDocListDownlaod);
    QSignalSpy plainDocs(&option, &LawCaseOption::signalGetLawCaseDocList);

    const FakeService::Request plain =
        sendAndWait([&] { option.getLawCaseDocList("u1", "k", "c1", "o", "p", "lawCaseDoc"); });
    // The folder has non-Latin letters, a slash and a space. It must not appear in the form, which
    // is compared with the plain one, and must come back in the signal unchanged.
    const QString folder = m_dir.filePath("下载/案卷 1");
    const FakeService::Request twin = sendAndWait(
        [&] { option.getLawCaseDocListDownload(folder, "u1", "k", "c1", "o", "p", "lawCaseDoc"); });
    QCOMPARE(twin.form, plain.form);
    // The action number is what tells the two requests apart: 119 here against 118 for the plain
    // list, and 123 against 122 for the materials.
    QCOMPARE(twin.header("actionId"), QByteArray("119"));

    const FakeService::Request plainMaterial =
        sendAndWait([&] { option.getLawCaseMaterialDocList("u1", "k", "c1", "o", "p"); });
    const FakeService::Request twinMaterial =
        sendAndWait([&] { option.getLawCaseMaterialDocListDownload("dir2", "u1", "k", "c1", "o", "p"); });
    QCOMPARE(twinMaterial.form, plainMaterial.form);
    QCOMPARE(twinMaterial.header("actionId"), QByteArray("123"));

    // sendAndWait returns as soon as the service has the request, so the answers may still be on
    // their way. The plain signal is expected once although two document lists were requested,
    // since the twin answers through a signal of its own.
    QTRY_VERIFY(docs.size() == 1 && materials.size() == 1 && plainDocs.size() == 1);
    QCOMPARE(docs.first().at(0).value<QVector<Network::CaseFile>>().size(), count);
    QCOMPARE(docs.first().at(1).toString(), folder);
    QCOMPARE(materials.first().at(0).value<QVector<Network::CaseFile>>().size(), count);
    QCOMPARE(materials.first().at(1).toString(), QString("dir2"));
}

void tst_LawCaseFlowRequests::codesAndExport()
{
    // Here the code is a number and in the next route it is text. Only the text gets through: the
    // number 5 gives an empty string in the signal, and "5" gives "5".
    m_service.onAction("lawCaseFlowController", "deleteLawCaseFlowStage",
                       FakeService::Reply::json(R"({"code":5})"));
    m_service.onAction("lawCaseFlowController", "importLawCaseFlowStage",
                       FakeService::Reply::json(R"({"code":"5"})"));
    // The export address is read from the result key, not from code.
    m_service.onAction("lawCaseFlowController", "redordExcel",
                       FakeService::Reply::json(R"({"result":"http://x/record.xlsx"})"));
    m_service.onAction("lawCaseFlowController", "updateLawCaseFlowStageLinkStatus",
                       FakeService::Reply::json(R"({"code":"1","msg":"已完成"})"));
    LawCaseOption option(nullptr);
    QSignalSpy deleted(&option, &LawCaseOption::signalDeleteLawCaseFlowStage);
    QSignalSpy imported(&option, &LawCaseOption::signalImportLawCaseFlowStage);
    QSignalSpy excel(&option, &LawCaseOption::signalCaseRedordExcel);
    QSignalSpy status(&option, &LawCaseOption::signalUpdateLawCaseFlowStageLinkStatus);
    option.deleteLawCaseFlowStage("u1", "s1");
    option.importLawCaseFlowStage("u1", "c1", "c2", "0");
    option.redordExcel("u1", 1, "c1");
    option.updateLawCaseFlowStageLinkStatus("u1", 1, "l1");
    // The four requests run at the same time, so one condition waits for all the signals without
    // assuming which answer comes first.
    QTRY_VERIFY(deleted.size() == 1 && imported.size() == 1 && excel.size() == 1 && status.size() == 1);
    QCOMPARE(deleted.first().at(0).toString(), QString());
    QCOMPARE(imported.first().at(0).toString(), QString("5"));
    QCOMPARE(excel.first().at(0).toString(), QString("http://x/record.xlsx"));
    // The status signal carries two texts, the code first and the message second.
    QCOMPARE(status.first().at(0).toString(), QString("1"));
    QCOMPARE(status.first().at(1).toString(), QString("已完成"));
}

void tst_LawCaseFlowRequests::unreadableAttachmentStopsThePost()
{
    LawCaseOption option(nullptr);
    QSignalSpy added(&option, &LawCaseOption::signalAddLawCaseFlowStageLinkRecord);
    QSignalSpy manual(&option, &LawCaseOption::signalEditLawCaseFlowManual);
    QSignalSpy finished(&option, &NetworkOption::signalTransferFinished);
    // This path is never created, so opening the attachment is bound to fail.
    const QString missing = m_dir.filePath("gone.txt");
    // Clears any tip left from before, so the one read below must come from the next call.
    TipProbe::clearTip();
    option.addLawCaseFlowStageLinkRecord("u1", "n", "c1", "s1", "", "", "", {}, {missing}, {});
    // Checked without running the event loop: the tip has to be set before the call returns.
    QCOMPARE(TipProbe::lastTip(), QString("上传失败!"));
    option.editLawCaseFlowManual("u1", "c", "l1", "1", "", {}, {missing});
    // Each stopped post still reports the end of its transfer, also within the call itself, so
    // code waiting on that signal is released.
    QCOMPARE(finished.size(), 2);
    // A later request goes out and is answered, so nothing of the two was sent.
    option.getLawCaseFlowStage("u1", "c1");
    QVERIFY(m_service.waitForRequests(1));
    // Three calls were made since init emptied the log, and only the last one reached the service.
    QCOMPARE(m_service.requestCount(), 1);
    QCOMPARE(m_service.lastRequest().actId(), QString("getLawCaseFlowStage"));
    // The result signals belong to answers, so a post that was never sent must not raise them.
    QCOMPARE(added.size(), 0);
    QCOMPARE(manual.size(), 0);
}

// Defines a main of its own, so this test has to be built as a separate program from the other
// test files that do the same.
QTEST_MAIN(tst_LawCaseFlowRequests)
#include "tst_LawCaseFlowRequests.moc"
