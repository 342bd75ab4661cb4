/*
 * Sends advisory-unit requests to a live service process and checks what the client's own readers
 * make of the JSON, so a mismatch between the two sides fails here. Requests go out as form fields
 * through post(); units() and unit() turn the replies into client structures, and ok() reduces a
 * change request to accepted or refused. One process serves the whole class, so what one test
 * function changes is still there for the next. For that reason the functions delete the rows they
 * add, or compare with a value read just before.
 */
#include "advisory/net/AdvisoryUnitNet.h"
#include "network/net/SharedReaders.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

// Keeps the order of the list, so comparing the result with a QStringList checks order as well as
// content.
QStringList unitIds(const QVector<AdvisoryUnitNet::AdvisoryUnit> &units)
{
    QStringList ids;
    for (const AdvisoryUnitNet::AdvisoryUnit &unit : units)
        ids << unit.advisoryUnitId;
    return ids;
}

} // namespace

// Drives the advisory units of the real torvale-devservice program, reading
// the answers with the client's readers.
class tst_AdvisoryRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void unitsPageAndFilter();
    void unitInfoServesItsLicence();
    void editAndDeleteKeepTheOwner();
    void membersAndSigningRecords();
    void caseLinksAndBench();

private:
    // The controller and action go in front of the caller's fields. A reply that is a bare JSON
    // array, or no valid JSON, becomes an empty object here, so actions that answer with an array
    // have to call m_service.postForm() directly.
    QJsonObject post(const QString &action, const Fields &fields,
                     const QString &urlId = QStringLiteral("advisoryUnitController"))
    {
        Fields all{{"urlId", urlId}, {"actId", action}};
        all += fields;
        return m_service.postForm(all).object();
    }
    // Strict comparison: a missing "result", the string "true" or a number counts as refused, just
    // as false does.
    bool ok(const QString &action, const Fields &fields)
    {
        return post(action, fields).value("result") == QJsonValue(true);
    }
    // The page size is fixed at 5, and the page counts expected in unitsPageAndFilter() depend on
    // it.
    AdvisoryUnitNet::AdvisoryUnitList units(const QString &user, int pageNum, const QString &keyword = {})
    {
        return AdvisoryUnitNet::parseAdvisoryUnitList(
            post("getAdvisoryunitList", {{"allUserId", user},
                                         {"keyword", keyword},
                                         {"pageNum", QString::number(pageNum)},
                                         {"pageSize", "5"}}));
    }
    // The unit's fields sit under "bean" but its files come beside it under "fileList", so the
    // files are read in a second step. A reply without a bean yields a unit with an empty
    // advisoryUnitId, which is how a refused read shows.
    AdvisoryUnitNet::AdvisoryUnit unit(const QString &user, const QString &id)
    {
        const QJsonObject reply = post("getAdvisoryUnitInfo", {{"allUserId", user}, {"advisoryUnitId", id}});
        AdvisoryUnitNet::AdvisoryUnit info =
            AdvisoryUnitNet::parseAdvisoryUnit(reply.value("bean").toObject());
        parseFileModelList(reply.value("fileList").toArray(), info.fileList);
        return info;
    }

    DevServiceProcess m_service;
};

// When this check fails, Qt Test runs none of the test functions, so they can take a running
// service for granted.
void tst_AdvisoryRoutes::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_AdvisoryRoutes::cleanupTestCase()
{
    m_service.stop();
}

void tst_AdvisoryRoutes::unitsPageAndFilter()
{
    // Page 0 is answered as page 1. Seven units at five a page make two pages, with five on the
    // first and two on the second.
    const auto first = units("u1001", 0);
    QCOMPARE(first.pageNum, 1);
    QCOMPARE(first.totalPage, 2);
    QCOMPARE(first.total, 7);
    QCOMPARE(first.list.size(), 5);
    const auto second = units("u1001", 2);
    QCOMPARE(second.list.size(), 2);
    // The pages are joined so that the checks don't depend on which page a unit falls on.
    QVERIFY(unitIds(first.list + second.list).contains("au3001"));
    QVERIFY(unitIds(first.list + second.list).contains("au3007"));
    QVERIFY(!unitIds(first.list + second.list).contains("au3008"));
    QCOMPARE(unitIds(units("u1001", 0, "文博").list), QStringList({"au3002"}));
    QCOMPARE(unitIds(units("u1003", 0).list).size(), 2);
    QVERIFY(units("nobody", 0).list.isEmpty());
}

void tst_AdvisoryRoutes::unitInfoServesItsLicence()
{
    const auto info = unit("u1001", "au3001");
    QCOMPARE(info.name, QString("浙江志强建设集团有限公司"));
    QCOMPARE(info.industry, QString("建筑业"));
    QCOMPARE(info.statusStr, QString("现有客户"));
    QCOMPARE(info.level, 5);
    QCOMPARE(info.fileList.size(), 1);
    // The escape ends before the "P", which is no hex digit, so this compares the byte 0x89
    // followed by "PNG". get() returns an empty array on failure, which fails the check too.
    QVERIFY(m_service.get(info.fileList.first().url).startsWith("\x89PNG"));
    // The same unit asked for by another user comes back without its data.
    QVERIFY(unit("u1002", "au3001").advisoryUnitId.isEmpty());

    // This action answers with a bare array, which post() would turn into an empty object.
    const QJsonDocument industries =
        m_service.postForm({{"urlId", "advisoryUnitController"}, {"actId", "getIndustry"}});
    QVERIFY(industries.isArray());
    QVERIFY(industries.array().size() >= 5);
}

void tst_AdvisoryRoutes::editAndDeleteKeepTheOwner()
{
    // An empty advisoryUnitId makes the edit action add a unit instead of changing one.
    const Fields fields{
        {"allUserId", "u1002"}, {"advisoryUnitId", ""}, {"name", "测试单位"}, {"type", ""},   {"code", ""},
        {"phone", ""},          {"address", ""},        {"email", ""},        {"level", "2"}, {"status", "2"},
        {"industryId", "in02"}, {"linkMan", "联系人"},  {"web", ""}};
    QVERIFY(ok("editAdvisoryUnit", fields));
    // ok() drops the rest of the reply, so the new unit's id is found by searching for its name.
    const auto added = units("u1002", 0, "测试单位").list;
    QCOMPARE(added.size(), 1);
    const QString id = added.first().advisoryUnitId;
    QCOMPARE(added.first().statusStr, QString("潜在客户"));

    // A co-lawyer sees it once added; the owner stays whatever the list says.
    QVERIFY(ok("updateAdvisoryUnitLawyer",
               {{"allUserId", "u1002"}, {"advisoryUnitId", id}, {"userIds", R"(["u1001"])"}}));
    // userIds named just u1001, yet two lawyers come back, with the owner u1002 first.
    const QJsonArray lawyers = post("getAdvisoryUnitLawyer", {{"allUserId", "u1001"}, {"advisoryUnitId", id}})
                                   .value("list")
                                   .toArray();
    QCOMPARE(lawyers.size(), 2);
    QCOMPARE(lawyers.first().toObject().value("allUserId").toString(), QString("u1002"));
    // The refusal has to be tried while the unit still exists; after the owner's delete it would
    // say nothing about ownership.
    QVERIFY(!ok("deleteAdvisoryUnit", {{"allUserId", "u1001"}, {"advisoryUnitId", id}}));
    QVERIFY(ok("deleteAdvisoryUnit", {{"allUserId", "u1002"}, {"advisoryUnitId", id}}));
    QVERIFY(units("u1002", 0, "测试单位").list.isEmpty());
}

void tst_AdvisoryRoutes::membersAndSigningRecords()
{
    // An empty memberId adds a member. The count of 1 below also relies on au3002 having none
    // before.
    QVERIFY(ok("editAdvisoryUnitMember", {{"allUserId", "u1001"},
                                          {"name", "钱多多"},
                                          {"phone", "139"},
                                          {"position", "法务"},
                                          {"memberId", ""},
                                          {"role", ""},
                                          {"advisoryUnitId", "au3002"}}));
    QVector<AdvisoryUnitNet::AdvisoryUnitMember> members;
    AdvisoryUnitNet::parseAdvisoryUnitMemberList(
        post("getAdvisoryunitMemberList", {{"advisoryUnitId", "au3002"}}).value("list").toArray(), members);
    QCOMPARE(members.size(), 1);
    // Another user's attempt comes first, then u1001 removes the member and leaves the unit as it
    // was.
    QVERIFY(
        !ok("deleteAdvisoryUnitMember", {{"allUserId", "u1002"}, {"memberId", members.first().memberId}}));
    QVERIFY(ok("deleteAdvisoryUnitMember", {{"allUserId", "u1001"}, {"memberId", members.first().memberId}}));

    QVector<AdvisoryUnitNet::AdvisoryUnitSigningRecord> records;
    // Reads the list again into the same vector after each change. The expected sizes 2, 3 and 2
    // hold only if the reader replaces the old content rather than appending to it.
    const auto signing = [&] {
        AdvisoryUnitNet::parseSigningRecordList(
            post("getSignRecordList", {{"allUserId", "u1001"}, {"advisoryUnitId", "au3001"}})
                .value("list")
                .toArray(),
            records);
    };
    signing();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.first().remindList.size(), 1);
    QCOMPARE(records.first().fileList.size(), 1);
    QVERIFY(m_service.get(records.first().fileList.first().url).contains("常年法律顾问合同"));
    QVERIFY(ok("editAdvisoryUnitSigningRecord",
               {{"allUserId", "u1001"},
                {"advisoryUnitId", "au3001"},
                {"charge", "1234.50"},
                {"starttime", "2027-01-01"},
                {"endtime", "2027-12-31"},
                {"remarks", "续签"},
                {"signingRecordId", ""},
                {"remindList",
                 R"([{"remindtype":206,"reminddate":"2027-12-01 09:00","remindtypename":"消息推送"}])"},
                {"delFileIdList", "[]"}}));
    signing();
    QCOMPARE(records.size(), 3);
    // The added record is expected at the front of the list, and the delete below takes its id
    // from there. The charge sent as "1234.50" comes back as a number.
    QCOMPARE(records.first().charge, 1234.5);
    QCOMPARE(records.first().remindList.first().reminddate, QString("2027-12-01 09:00"));
    QVERIFY(ok("deleteSigningRecord",
               {{"allUserId", "u1001"}, {"signingRecordId", records.first().signingRecordId}}));
    signing();
    QCOMPARE(records.size(), 2);
}

void tst_AdvisoryRoutes::caseLinksAndBench()
{
    QVector<AdvisoryUnitNet::UnitRelevanceCase> cases;
    // Goes to lawCaseController, not the default controller, and refills cases on each call.
    const auto offered = [&](const QString &status) {
        AdvisoryUnitNet::parseUnitRelevanceCaseList(
            post("getAdvisoryUnitLawCaseList",
                 {{"allUserId", "u1001"}, {"advisoryUnitId", "au3001"}, {"status", status}, {"keyword", ""}},
                 "lawCaseController")
                .value("list")
                .toArray(),
            cases);
    };
    offered("2101");
    QVERIFY(!cases.isEmpty());
    // The count is taken before the links are sent, because the update names c1001 and c1003 and
    // must leave the number of linked cases unchanged.
    const int before = unit("u1001", "au3001").caseNum;
    QVERIFY(ok("updateLawCaseRelation",
               {{"allUserId", "u1001"},
                {"advisoryUnitId", "au3001"},
                {"relation", R"([{"lawCaseId":"c1001","advisoryUnitId":"au3001","showType":0},)"
                             R"({"lawCaseId":"c1003","advisoryUnitId":"au3001","showType":1}])"}}));
    QCOMPARE(unit("u1001", "au3001").caseNum, before);
    offered("");
    const auto linked = std::find_if(cases.begin(), cases.end(),
                                     [](const auto &entry) { return entry.lawCaseId == "c1001"; });
    // The test against end() comes first so that a missing c1001 fails the check instead of
    // dereferencing the end iterator.
    QVERIFY(linked != cases.end() && linked->linked && !linked->hidden);

    // This reader takes the whole reply, not its "bean". The case count it gives must agree with
    // the one from the unit's own details.
    const auto bench = AdvisoryUnitNet::parseUnitbenchInfo(
        post("getAdvisoryIndex", {{"allUserId", "u1001"}, {"advisoryUnitId", "au3001"}}));
    QCOMPARE(bench.advisoryUnitBean.name, QString("浙江志强建设集团有限公司"));
    QCOMPARE(bench.caseNum, before);
    QCOMPARE(bench.contractTaskNum, 1);
    QCOMPARE(bench.taskNum, 1);
    QVERIFY(!bench.memberList.isEmpty());
    QCOMPARE(bench.memberList.first().memberAccount, QString("lawyer_zhang"));
    QCOMPARE(bench.teamInfo.groupId, QString("@TGS#chat6001"));
    QVERIFY(!bench.lawCaseRecordList.isEmpty());
}

QTEST_MAIN(tst_AdvisoryRoutes)
#include "tst_AdvisoryRoutes.moc"
