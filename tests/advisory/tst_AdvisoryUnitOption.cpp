/*
 * Tests the AdvisoryUnitOption client without widgets, in both directions. Some tests call its
 * methods and compare the form that reached the fake server, including field order and the action
 * number in the header; others set a canned JSON body and check the value a signal delivers. A
 * body must be set with answer() before its request is sent, and the event loop then has to run,
 * through waitForOne() or a signal spy, for the signal to arrive. init() clears routes and
 * requests before each test, and an unrouted action is answered with an empty object.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "app/MetaTypes.h"
#include "network/net/FileUpDownLoadDataBase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The advisory-unit server API against the fake service: the fields each
// request sends, and what each reply turns into.
class tst_AdvisoryUnitOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestsSendTheirFields();
    void multipartSavesSendFilesAndLists();
    void unitInfoAndLists();
    void listsWithoutAListEmitNothing();
    void industriesComeFromABareArray();
    void benchReplyDefaults();
    void resultChecks();

private:
    // Searches from the newest request back, so a repeated save yields its latest form. With no
    // match it returns a default-constructed request, and the comparisons after it fail.
    FakeService::Request lastOf(const QString &actId) const
    {
        // Kept in a local so that both reverse iterators belong to the same container.
        const auto requests = m_service.requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->actId() == actId)
                return *it;
        }
        return {};
    }
    // Sends one request and waits for its reply to be handled.
    void answer(const QString &urlId, const QString &actId, const QByteArray &body)
    {
        // Only the canned body is set here. The calling test sends the request itself and waits
        // for the signal.
        m_service.onAction(urlId, actId, FakeService::Reply::json(body));
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    TestEnv::Sandbox m_sandbox;
};

namespace {

const QString kUnit = QStringLiteral("advisoryUnitController");

AdvisoryUnitNet::UnitRelevanceCase relevance(const QString &id, bool linked, int showType)
{
    AdvisoryUnitNet::UnitRelevanceCase entry;
    entry.lawCaseId = id;
    entry.linked = linked;
    entry.showType = showType;
    return entry;
}

// Call this right after sending the request. The spy is created late, but the answer needs the
// event loop, which first runs inside wait(). A timeout or more than one signal gives an invalid
// QVariant; value<T>() then yields a default T, and the caller's comparisons fail.
template <class Signal> QVariant waitForOne(AdvisoryUnitOption &option, Signal signal)
{
    QSignalSpy spy(&option, signal);
    if (!spy.wait(TestEnv::waitMs) || spy.size() != 1)
        return {};
    // Takes the first argument of the first signal, so it suits only signals that have at least
    // one parameter.
    return spy.first().first();
}

} // namespace

void tst_AdvisoryUnitOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    NetworkOption::setDiskCacheDirectory(m_dir.filePath("cache"));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

void tst_AdvisoryUnitOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // listsWithoutAListEmitNothing() relies on this empty object as its input, so the fallback is
    // more than a convenience.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_AdvisoryUnitOption::cleanupTestCase()
{
    m_service.stop();
}

void tst_AdvisoryUnitOption::requestsSendTheirFields()
{
    // One row per call: what to send, and the controller, fields and action number expected to
    // arrive. The numbers are written as literals, so renumbering the actions fails here.
    struct Case
    {
        QString actId;
        std::function<void(AdvisoryUnitOption &)> send;
        QString urlId;
        QStringList fields; // name=value after urlId and actId
        QString actionId;
    };
    // headUrl and groupId are filled in although the expected form has neither, which proves that
    // they are not sent. memberId stays unset and is expected as an empty field, not a missing
    // one.
    AdvisoryUnitNet::AdvisoryUnitMember member;
    member.name = "周建华";
    member.phone = "136";
    member.position = "总经理";
    member.role = "admin";
    member.advisoryUnitId = "au1";
    member.headUrl = "http://x/h.png";
    member.groupId = "g";
    // The & in the first keyword tests the encoding: sent unescaped, it would end the field early
    // and start another.
    const QVector<Case> cases{
        {"getAdvisoryunitList",
         [](AdvisoryUnitOption &o) { o.getAdvisoryunitList("u1", 0, "杭&州", 5); },
         kUnit,
         {"allUserId=u1", "keyword=杭&州", "pageNum=0", "pageSize=5"},
         "0"},
        {"deleteAdvisoryUnit",
         [](AdvisoryUnitOption &o) { o.deleteAdvisoryUnit("u1", "au1"); },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1"},
         "2"},
        {"getAdvisoryUnitInfo",
         [](AdvisoryUnitOption &o) { o.getAdvisoryUnitInfo("u1", "au1"); },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1"},
         "3"},
        {"getSignRecordList",
         [](AdvisoryUnitOption &o) { o.getSignRecordList("u1", "au1"); },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1"},
         "4"},
        {"deleteSigningRecord",
         [](AdvisoryUnitOption &o) { o.deleteSigningRecord("u1", "sr1"); },
         kUnit,
         {"allUserId=u1", "signingRecordId=sr1"},
         "7"},
        {"getAdvisoryunitMemberList",
         [](AdvisoryUnitOption &o) { o.getAdvisoryunitMemberList("au1"); },
         kUnit,
         {"advisoryUnitId=au1"},
         "8"},
        {"editAdvisoryUnitMember",
         [member](AdvisoryUnitOption &o) { o.editAdvisoryUnitMember("u1", member); },
         kUnit,
         {"allUserId=u1", "name=周建华", "phone=136", "position=总经理", "memberId=", "role=admin",
          "advisoryUnitId=au1"},
         "9"},
        {"deleteAdvisoryUnitMember",
         [](AdvisoryUnitOption &o) { o.deleteAdvisoryUnitMember("u1", "m1"); },
         kUnit,
         {"allUserId=u1", "memberId=m1"},
         "11"},
        {"getIndustry", [](AdvisoryUnitOption &o) { o.getIndustry(); }, kUnit, {}, "12"},
        {"getAdvisoryUnitLawCaseList",
         [](AdvisoryUnitOption &o) { o.getAdvisoryUnitLawCaseList("u1", "au1", "2101", "合同"); },
         "lawCaseController",
         {"allUserId=u1", "advisoryUnitId=au1", "status=2101", "keyword=合同"},
         "13"},
        {"updateLawCaseRelation",
         [](AdvisoryUnitOption &o) {
             // c1 is linked and carries the unit id; c2 is not linked, so its entry has no
             // advisoryUnitId key at all. The row after this one shows that an empty list leaves
             // out the whole "relation" field.
             o.updateLawCaseRelation("u1", "au1", {relevance("c1", true, 0), relevance("c2", false, 1)});
         },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1",
          R"(relation=[{"advisoryUnitId":"au1","lawCaseId":"c1","showType":0},{"lawCaseId":"c2","showType":1}])"},
         "14"},
        {"updateLawCaseRelation",
         [](AdvisoryUnitOption &o) { o.updateLawCaseRelation("u1", "au1", {}); },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1"},
         "14"},
        {"getAdvisoryIndex",
         [](AdvisoryUnitOption &o) { o.getAdvisoryIndex("u1", "au1"); },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1"},
         "15"},
        {"getAdvisoryUnitLawyer",
         [](AdvisoryUnitOption &o) { o.getAdvisoryUnitLawyer("u1", "au1"); },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1"},
         "16"},
        {"updateAdvisoryUnitLawyer",
         [](AdvisoryUnitOption &o) {
             // Both ids travel in a single field as a JSON array, not as a repeated field.
             o.updateAdvisoryUnitLawyer("u1", "au1", {"u1001", "u1002"});
         },
         kUnit,
         {"allUserId=u1", "advisoryUnitId=au1", R"(userIds=["u1001","u1002"])"},
         "17"},
    };
    AdvisoryUnitOption option(nullptr);
    for (const Case &entry : cases) {
        // Clearing first makes waitForRequests(1) wait for this row's request and not succeed on
        // the previous one.
        m_service.clearRequests();
        entry.send(option);
        QVERIFY2(m_service.waitForRequests(1), qPrintable(entry.actId));
        const FakeService::Request request = m_service.lastRequest();
        QCOMPARE(request.urlId(), entry.urlId);
        QCOMPARE(request.actId(), entry.actId);
        // The action number travels as a header, outside the form fields.
        QCOMPARE(request.header("actionId"), entry.actionId.toUtf8());
        QStringList sent;
        const QStringList names = request.fieldNames();
        // Skips the controller and action in front and the last name, which is checked on its own
        // below. For deleteAdvisoryUnit the five names leave indexes 2 and 3, the user id and the
        // unit id.
        for (int i = 2; i < names.size() - 1; ++i)
            sent << names.at(i) + "=" + request.fields(names.at(i)).first();
        // Compares lists, so a missing, extra or reordered field fails as well as a wrong value.
        QCOMPARE(sent, entry.fields);
        QCOMPARE(names.last(), QString("clientFlag"));
    }
}

void tst_AdvisoryUnitOption::multipartSavesSendFilesAndLists()
{
    // The name is not ASCII on purpose, so the fileName checks also cover its encoding.
    const QString path = m_dir.filePath("执照.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    // Closing flushes the bytes to disk before the upload reads the file by its path.
    file.close();
    AdvisoryUnitOption option(nullptr);

    AdvisoryUnitNet::AdvisoryUnit unit;
    unit.advisoryUnitId = "au1";
    unit.name = "志强";
    unit.level = 4;
    unit.status = 3;
    unit.type = "A";
    option.editAdvisoryUnit("u1", unit, {path}, {});
    QVERIFY(m_service.waitForRequests(1));
    FakeService::Request request = lastOf("editAdvisoryUnit");
    QCOMPARE(request.header("actionId"), QByteArray("1"));
    // Names the 13 fields in order. Those left unset in `unit`, such as code and web, are expected
    // all the same, so the form does not drop empty values.
    QCOMPARE(request.fieldNames().mid(2, 13),
             QStringList({"allUserId", "advisoryUnitId", "name", "type", "code", "phone", "address", "email",
                          "level", "status", "industryId", "linkMan", "web"}));
    QCOMPARE(request.field("level"), QString("4"));
    QCOMPARE(request.field("status"), QString("3"));
    // editAdvisoryUnit() leaves this field out when no file is to be deleted, whereas the signing
    // record below sends "[]" in the same situation.
    QVERIFY(!request.hasField("delFileIdList"));
    QCOMPARE(request.parts.last().name, QString("uploaded_file"));
    QCOMPARE(request.parts.last().fileName, QString("执照.png"));

    m_service.clearRequests();
    option.editAdvisoryUnit("u1", unit, {}, {"f1", "f2"});
    QVERIFY(m_service.waitForRequests(1));
    QCOMPARE(lastOf("editAdvisoryUnit").field("delFileIdList"), QString(R"(["f1","f2"])"));

    AdvisoryUnitNet::AdvisoryUnitSigningRecord record;
    record.advisoryUnitId = "au1";
    record.charge = 1234.5;
    record.starttime = "2026-01-01";
    record.endtime = "2026-12-31";
    record.remarks = "年度";
    m_service.clearRequests();
    option.editAdvisoryUnitSigningRecord("u1", record, {}, {});
    QVERIFY(m_service.waitForRequests(1));
    request = lastOf("editAdvisoryUnitSigningRecord");
    QCOMPARE(request.header("actionId"), QByteArray("6"));
    // mid(2) runs to the end, so this is the complete form. There is no remindList because the
    // record has no reminders, while the empty signingRecordId is still sent.
    QCOMPARE(request.fieldNames().mid(2),
             QStringList({"allUserId", "advisoryUnitId", "charge", "starttime", "endtime", "remarks",
                          "signingRecordId", "delFileIdList", "clientFlag"}));
    // The charge is written with two decimals: 1234.5 becomes "1234.50", and the zero further down
    // becomes "0.00" and is not left out.
    QCOMPARE(request.field("charge"), QString("1234.50"));
    QCOMPARE(request.field("delFileIdList"), QString("[]"));

    RemindInfo remind;
    remind.remindtype = 206;
    remind.reminddate = "2026-12-01 09:00";
    remind.remindtypename = "消息推送";
    record.remindList = {remind};
    record.charge = 0;
    m_service.clearRequests();
    option.editAdvisoryUnitSigningRecord("u1", record, {path}, {"f9"});
    QVERIFY(m_service.waitForRequests(1));
    request = lastOf("editAdvisoryUnitSigningRecord");
    QCOMPARE(request.field("charge"), QString("0.00"));
    // QJsonObject keeps its keys sorted and capitals sort before small letters, so remindId comes
    // before reminddate. remindtype must stay a number without quotes.
    QCOMPARE(request.field("remindList"),
             QString(R"([{"agendaId":"","remindId":"","reminddate":"2026-12-01 09:00","remindtype":206,)"
                     R"("remindtypename":"消息推送"}])"));
    QCOMPARE(request.field("delFileIdList"), QString(R"(["f9"])"));
    QCOMPARE(request.parts.last().fileName, QString("执照.png"));
}

void tst_AdvisoryUnitOption::unitInfoAndLists()
{
    // The body mixes good and wrong types on purpose: level is a string, industryId a number, and
    // the outer fileList ends in a bare 5. A second fileList inside the bean must lose to the
    // outer one.
    answer(kUnit, "getAdvisoryUnitInfo",
           R"({"bean":{"advisoryUnitId":"au1","name":"志强","level":"3","caseNum":2,"industryId":7,)"
           R"("fileList":[{"allFileId":"inner"}]},"fileList":[{"allFileId":"f1","name":"执照.png"},5]})");
    AdvisoryUnitOption option(nullptr);
    option.getAdvisoryUnitInfo("u1", "au1");
    const auto unit = waitForOne(option, &AdvisoryUnitOption::signalGetAdvisoryUnitInfo)
                          .value<AdvisoryUnitNet::AdvisoryUnit>();
    QCOMPARE(unit.name, QString("志强"));
    // A field of the wrong type falls back to its default and is not converted: "3" gives 0 here,
    // and the number 7 gives an empty industryId.
    QCOMPARE(unit.level, 0);
    QCOMPARE(unit.caseNum, 2);
    QCOMPARE(unit.industryId, QString());
    // One file remains because the 5 is skipped, and its id f1 shows that the list beside the bean
    // was used.
    QCOMPARE(unit.fileList.size(), 1);
    QCOMPARE(unit.fileList.first().allFileId, QString("f1"));

    // Each unit of a list may carry files, but these are not read. The string "no" between the two
    // units is skipped, and the missing "total" is reported as 0.
    answer(kUnit, "getAdvisoryunitList",
           R"({"pageNum":1,"totalPage":3,"list":[{"advisoryUnitId":"au1","fileList":[{"allFileId":"x"}]},)"
           R"("no",{"advisoryUnitId":"au2","toDoNum":4}]})");
    option.getAdvisoryunitList("u1", 0, "", 5, "7");
    QSignalSpy pages(&option, &AdvisoryUnitOption::signalGetAdvisoryunitList);
    QString userData;
    // replyUserData() is read inside the slot because it belongs to the reply being signalled;
    // after wait() returns it would be too late to ask.
    connect(&option, &AdvisoryUnitOption::signalGetAdvisoryunitList, this,
            [&] { userData = option.replyUserData(); });
    QVERIFY(pages.wait(TestEnv::waitMs));
    const auto page = pages.first().first().value<AdvisoryUnitNet::AdvisoryUnitList>();
    QCOMPARE(userData, QString("7"));
    QCOMPARE(page.pageNum, 1);
    QCOMPARE(page.totalPage, 3);
    QCOMPARE(page.total, 0);
    QCOMPARE(page.list.size(), 2);
    QVERIFY(page.list.first().fileList.isEmpty());
    QCOMPARE(page.list.last().toDoNum, 4);

    answer("lawCaseController", "getAdvisoryUnitLawCaseList",
           R"({"list":[{"lawCaseId":"c1","advisoryUnitId":"au1","showType":0},)"
           R"({"lawCaseId":"c2","advisoryUnitId":"","showType":2}]})");
    option.getAdvisoryUnitLawCaseList("u1", "au1", "", "");
    const auto cases = waitForOne(option, &AdvisoryUnitOption::signalGetAdvisoryUnitLawCaseList)
                           .value<QVector<AdvisoryUnitNet::UnitRelevanceCase>>();
    QCOMPARE(cases.size(), 2);
    // `linked` follows from a non-empty advisoryUnitId and `hidden` from showType: 0 gives a
    // visible case and 2 a hidden one.
    QVERIFY(cases.at(0).linked && !cases.at(0).hidden);
    QVERIFY(!cases.at(1).linked && cases.at(1).hidden);

    // The first record has an object where the reminder array should be, which must give an empty
    // list without spoiling the rest of the record. The second has its charge as a string, which
    // reads as 0.0.
    answer(kUnit, "getSignRecordList",
           R"({"list":[{"signingRecordId":"s1","charge":1234.5,"remindList":{"remindId":"r"},)"
           R"("fileList":[{"allFileId":"f"}]},{"signingRecordId":"s2","charge":"9",)"
           R"("remindList":[{"remindId":"r2","remindtype":206}]}]})");
    option.getSignRecordList("u1", "au1");
    const auto records = waitForOne(option, &AdvisoryUnitOption::signalGetSignRecordList)
                             .value<QVector<AdvisoryUnitNet::AdvisoryUnitSigningRecord>>();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).charge, 1234.5);
    QVERIFY(records.at(0).remindList.isEmpty());
    QCOMPARE(records.at(0).fileList.size(), 1);
    QCOMPARE(records.at(1).charge, 0.0);
    QCOMPARE(records.at(1).remindList.first().remindtype, 206);

    answer(kUnit, "getAdvisoryunitMemberList", R"({"list":[3,{"memberId":"m1"},{"memberId":"m2"}]})");
    option.getAdvisoryunitMemberList("au1");
    const auto members = waitForOne(option, &AdvisoryUnitOption::signalGetAdvisoryunitMemberList)
                             .value<QVector<AdvisoryUnitNet::AdvisoryUnitMember>>();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.last().memberId, QString("m2"));
    // The body holds no such field, so a member must start out unchecked.
    QVERIFY(!members.first().checked);
}

void tst_AdvisoryUnitOption::listsWithoutAListEmitNothing()
{
    AdvisoryUnitOption option(nullptr);
    // All spies are set up before the first request, because a signal emitted earlier would go
    // uncounted and the zero below would prove nothing.
    QSignalSpy records(&option, &AdvisoryUnitOption::signalGetSignRecordList);
    QSignalSpy members(&option, &AdvisoryUnitOption::signalGetAdvisoryunitMemberList);
    QSignalSpy lawyers(&option, &AdvisoryUnitOption::signalGetAdvisoryUnitLawyer);
    QSignalSpy cases(&option, &AdvisoryUnitOption::signalGetAdvisoryUnitLawCaseList);
    QSignalSpy deleted(&option, &AdvisoryUnitOption::signalDeleteAdvisoryUnit);
    option.getSignRecordList("u1", "au1");
    option.getAdvisoryunitMemberList("au1");
    option.getAdvisoryUnitLawyer("u1", "au1");
    option.getAdvisoryUnitLawCaseList("u1", "au1", "", "");
    // The last reply to arrive; the others are handled by then.
    option.deleteAdvisoryUnit("u1", "au1");
    // The sum reaches 2 when the deletion and the case list have each signalled. The case list is
    // the exception among the four: it emits even without a "list", with an empty vector.
    QTRY_COMPARE(deleted.size() + cases.size(), 2);
    QCOMPARE(records.size() + members.size() + lawyers.size(), 0);
    QVERIFY(cases.first().first().value<QVector<AdvisoryUnitNet::UnitRelevanceCase>>().isEmpty());
}

void tst_AdvisoryUnitOption::industriesComeFromABareArray()
{
    answer(kUnit, "getIndustry", R"([{"id":"in1","name":"建筑业"},{"id":"in2","name":"信息技术"}])");
    AdvisoryUnitOption option(nullptr);
    option.getIndustry();
    auto industries =
        waitForOne(option, &AdvisoryUnitOption::signalGetIndustry).value<QVector<Network::CommonStrPair>>();
    QCOMPARE(industries.size(), 2);
    QCOMPARE(industries.last().name, QString("信息技术"));

    // An object in place of the bare array still produces the signal, but with no industries; the
    // "list" inside it is not looked at.
    answer(kUnit, "getIndustry", R"({"list":[{"id":"in1","name":"建筑业"}]})");
    option.getIndustry();
    // Created after the call, which is early enough because the answer can only be delivered once
    // wait() runs the event loop.
    QSignalSpy spy(&option, &AdvisoryUnitOption::signalGetIndustry);
    QVERIFY(spy.wait(TestEnv::waitMs));
    QVERIFY(spy.first().first().value<QVector<Network::CommonStrPair>>().isEmpty());
}

void tst_AdvisoryUnitOption::benchReplyDefaults()
{
    // Most parts of the reply are left out, so the checks show their defaults: empty lists and a
    // unit with an empty id and status 0. taskNum is sent as a string and therefore reads as 0.
    answer(kUnit, "getAdvisoryIndex",
           R"({"caseNum":3,"contractTaskNum":1,"taskNum":"2","teamInfo":{"groupId":"@TGS#1"}})");
    AdvisoryUnitOption option(nullptr);
    option.getAdvisoryIndex("u1", "au1");
    auto info = waitForOne(option, &AdvisoryUnitOption::signalGetAdvisoryIndex)
                    .value<AdvisoryUnitNet::UnitbenchInfo>();
    QCOMPARE(info.caseNum, 3);
    QCOMPARE(info.contractTaskNum, 1);
    QCOMPARE(info.taskNum, 0);
    QVERIFY(info.lawCaseRecordList.isEmpty() && info.memberList.isEmpty());
    QVERIFY(info.advisoryUnitBean.advisoryUnitId.isEmpty() && info.advisoryUnitBean.status == 0);
    QCOMPARE(info.teamInfo.groupId, QString("@TGS#1"));

    // The same call with the parts missing above now present. isactive stays a string, unlike
    // status, which is a number.
    answer(kUnit, "getAdvisoryIndex",
           R"({"advisoryUnitBean":{"advisoryUnitId":"au1","allUserId":"u2","isactive":"1","status":1},)"
           R"("lawCaseRecordList":[{"id":"r1"}],"memberList":[{"memberAccount":"lawyer_li"}]})");
    option.getAdvisoryIndex("u1", "au1");
    info = waitForOne(option, &AdvisoryUnitOption::signalGetAdvisoryIndex)
               .value<AdvisoryUnitNet::UnitbenchInfo>();
    QCOMPARE(info.advisoryUnitBean.allUserId, QString("u2"));
    QCOMPARE(info.advisoryUnitBean.isactive, QString("1"));
    QCOMPARE(info.lawCaseRecordList.size(), 1);
    QCOMPARE(info.memberList.first().memberAccount, QString("lawyer_li"));
}

void tst_AdvisoryUnitOption::resultChecks()
{
    struct Case
    {
        QByteArray body;
        bool expected;
    };
    // Covers the four ways a result can look: the boolean true and the string "true" both count as
    // success, while a missing field and a body that is not JSON count as failure.
    for (const Case &entry : {Case{R"({"result":true})", true}, Case{R"({"result":"true"})", true},
                              Case{R"({"msg":"ok"})", false}, Case{"not json", false}}) {
        m_service.clearRoutes();
        // With the routes cleared, this one body answers all four actions. `entry` is captured by
        // value because the handler lives on in the service after the loop variable is gone.
        m_service.setFallback(
            [entry](const FakeService::Request &) { return FakeService::Reply::json(entry.body); });
        // A new client and new spies for each body, so the counts start from zero every time.
        AdvisoryUnitOption option(nullptr);
        QSignalSpy edit(&option, &AdvisoryUnitOption::signalEditAdvisoryUnitMember);
        QSignalSpy deleteRecord(&option, &AdvisoryUnitOption::signaldeleteSigningRecord);
        QSignalSpy relation(&option, &AdvisoryUnitOption::signalUpdateLawCaseRelation);
        QSignalSpy lawyers(&option, &AdvisoryUnitOption::signalUpdateAdvisoryUnitLawyer);
        option.editAdvisoryUnitMember("u1", {});
        option.deleteSigningRecord("u1", "s1");
        option.updateLawCaseRelation("u1", "au1", {});
        option.updateAdvisoryUnitLawyer("u1", "au1", {});
        // Each of the four calls is expected to signal once, also for the body that is not JSON,
        // so that a caller waiting for the outcome always hears of a failure.
        QTRY_COMPARE(edit.size() + deleteRecord.size() + relation.size() + lawyers.size(), 4);
        for (QSignalSpy *spy : {&edit, &deleteRecord, &relation, &lawyers})
            QCOMPARE(spy->first().first().toBool(), entry.expected);
    }
}

QTEST_MAIN(tst_AdvisoryUnitOption)
#include "tst_AdvisoryUnitOption.moc"
