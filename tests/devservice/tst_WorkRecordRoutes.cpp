/*
 * Posts work record requests to the service and checks the parsed answers for filtering, paging,
 * authorship, replies, sharing and export. Most checks go through list(), which lays a test's few
 * filters over a complete default form, or through ok(), which reduces an answer to success or
 * failure. Before each test function init() calls startForFunction(), as the expected ids and
 * counts refer to the seeded records. Several functions add or change records, and not all of them
 * undo it.
 */
#include "network/net/SharedReaders.h"
#include "tests/devservice/DevServiceProcess.h"
#include "workrecord/net/WorkRecordReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

// Order is preserved, so the comparisons in listsFilterAndPage() also fix how the service sorts.
QStringList idsOf(const QVector<CaseRecordNet::CaseRecordData> &records)
{
    QStringList ids;
    for (const CaseRecordNet::CaseRecordData &record : records)
        ids << record.id;
    return ids;
}

} // namespace

// Drives the work records of the real torvale-devservice program, reading
// the answers with the client's readers.
class tst_WorkRecordRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void listsFilterAndPage_data();
    void listsFilterAndPage();
    void seededRecordDetail();
    void onlyTheAuthorChangesARecord();
    void repliesNoticesAndSharing();
    void exportAndStageLinkDetail();

private:
    // Repeated names in fields are sent as they are, because the form is a sequence of pairs and
    // not a map; the reply test needs this for two receivers.
    QJsonDocument post(const QString &action, const Fields &fields)
    {
        Fields all{{"urlId", "lawCaseRecordController"}, {"actId", action}};
        all += fields;
        return m_service.postForm(all);
    }
    // Anything but a JSON boolean true counts as failure, including an answer without a result.
    bool ok(const QString &action, const Fields &fields)
    {
        return post(action, fields).object().value("result") == QJsonValue(true);
    }
    // Starts from u1001's first page with source 1 and overwrites the values whose names appear in
    // filters. With {{"founder", "u1002"}}, for example, the user stays u1001 and just the founder
    // changes. A name that is not among the defaults is dropped without notice, so a new filter
    // has to be added to them first.
    CaseRecordNet::CaseRecordDataListReply list(const Fields &filters, int pageNum = 0)
    {
        Fields fields{{"allUserId", "u1001"}, {"source", "1"},        {"founder", ""},
                      {"stageLinkId", ""},    {"keyword", ""},        {"startDate", ""},
                      {"endDate", ""},        {"lawCaseId", ""},      {"pageNum", QString::number(pageNum)},
                      {"pageSize", "6"},      {"advisoryUnitId", ""}, {"recordType", ""}};
        for (const auto &filter : filters) {
            for (auto &field : fields) {
                if (field.first == filter.first)
                    field.second = filter.second;
            }
        }
        return CaseRecordNet::parseCaseRecordDataListReply(post("getLawCaseRecordList", fields).object());
    }

    DevServiceProcess m_service;
};

void tst_WorkRecordRoutes::init()
{
    QVERIFY2(m_service.startForFunction(), qPrintable(m_service.errorString()));
}

void tst_WorkRecordRoutes::cleanupTestCase()
{
    m_service.stop();
}

// The source value goes together with the filter it needs: 2 with a case, 3 with a stage link and
// 4 with an advisory unit. The first row fills a page of six completely, so one more matching
// seeded record would push an id off the page and change the expected list.
void tst_WorkRecordRoutes::listsFilterAndPage_data()
{
    QTest::addColumn<Fields>("filters");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("his own") << Fields{{"founder", "u1001"}}
                             << QStringList{"wr9002", "wr9702", "wr9701", "wr9004", "wr9005", "wr9007"};
    QTest::newRow("by 李思涵") << Fields{{"founder", "u1002"}} << QStringList{"wr9003", "wr9006", "wr9010"};
    QTest::newRow("keyword") << Fields{{"keyword", "起诉状"}} << QStringList{"wr9002"};
    QTest::newRow("days") << Fields{{"startDate", "2026-12-09"}, {"endDate", "2026-12-10"}}
                          << QStringList{"wr9006", "wr9007"};
    QTest::newRow("case tab") << Fields{{"source", "2"}, {"lawCaseId", "c1002"}}
                              << QStringList{"wr9002", "wr9006"};
    QTest::newRow("stage link") << Fields{{"source", "3"}, {"stageLinkId", "sl7241"}}
                                << QStringList{"wr9001"};
    QTest::newRow("unit") << Fields{{"source", "4"}, {"advisoryUnitId", "au3001"}}
                          << QStringList{"wr9005", "wr9008"};
    // 王浩然 sees only what touches his cases.
    QTest::newRow("other user") << Fields{{"allUserId", "u1003"}, {"source", "2"}, {"lawCaseId", "c1002"}}
                                << QStringList{};
}

void tst_WorkRecordRoutes::listsFilterAndPage()
{
    QFETCH(Fields, filters);
    QFETCH(QStringList, ids);
    QCOMPARE(idsOf(list(filters).list), ids);
}

// Covers what the list rows leave out: page numbers, the detail of one record with its replies and
// files, and the choices offered for a new record.
void tst_WorkRecordRoutes::seededRecordDetail()
{
    const auto first = list({});
    // Page 0 was asked for and is answered as 1. Counting starts at 1, so the following page is 2.
    QCOMPARE(first.pageNum, 1);
    QCOMPARE(first.pageSize, 6);
    QCOMPARE(first.list.size(), 6);
    QVERIFY(first.totalPage >= 2);
    const auto second = list({}, 2);
    QCOMPARE(second.pageNum, 2);
    QVERIFY(!idsOf(second.list).contains(first.list.first().id));

    const QJsonObject info =
        post("getLawCaseRecordInfo", {{"allUserId", "u1001"}, {"id", "wr9002"}}).object();
    const CaseRecordNet::CaseRecordData record = parseCaseRecordData(info.value("bean").toObject());
    QCOMPARE(record.lawyerName, QString("张明远"));
    QCOMPARE(record.lawCaseName, QString("刘晓梅与郑某买卖合同纠纷"));
    QCOMPARE(record.replyCount, 3);
    QCOMPARE(record.replayList.at(1).replayId, QString("rp9001"));
    QCOMPARE(record.replayList.at(1).toUserName, QString("李思涵"));
    QVERIFY(record.replayList.first().url.startsWith("http://127.0.0.1"));
    QCOMPARE(record.fileList.size(), 1);
    // Downloads the file to show that the link works, beyond merely being present.
    QVERIFY(!m_service.get(record.fileList.first().url).isEmpty());
    // For an unknown id the answer has no bean at all, which is how a caller tells it from a
    // record with empty fields.
    QVERIFY(!post("getLawCaseRecordInfo", {{"allUserId", "u1001"}, {"id", "wr0"}}).object().contains("bean"));

    // The user who asks is left out of the members, so u1001 gets one name back for this case.
    const QJsonArray members = post("getUserList", {{"lawCaseId", "c1002"}, {"allUserId", "u1001"}}).array();
    QCOMPARE(members.size(), 1);
    QCOMPARE(members.first().toObject().value("realname").toString(), QString("李思涵"));
    const auto choices = CaseRecordNet::parseRecordParametersReply(
        post("getLawCaseRecordParameters", {{"lawCaseId", ""}, {"allUserId", "u1001"}}).object());
    QVERIFY(choices.recordPlaceList.contains("律所办公室"));
    QCOMPARE(choices.typeList.size(), 2);
}

// Takes one record from creation to deletion. u1002 belongs to the same case and is still refused
// both changing and deleting, so being a member is not enough.
void tst_WorkRecordRoutes::onlyTheAuthorChangesARecord()
{
    const Fields record{{"content", "补充证据"},
                        {"lawCaseId", "c1002"},
                        {"allUserId", "u1001"},
                        {"stageLinkId", ""},
                        {"advisoryUnitId", ""},
                        {"recordPlace", "律所"},
                        {"startTime", "2026-12-15 10:00"},
                        {"hours", "1"},
                        {"minutes", "0"},
                        {"recordType", "1"}};
    QVERIFY(ok("addLawCaseRecord", record));
    // The test takes just success or failure from adding, so the id is found by searching for the
    // text. That text must not occur in another record u1001 can see, or the size check fails.
    const auto mine = list({{"keyword", "补充证据"}});
    QCOMPARE(mine.list.size(), 1);
    const QString id = mine.list.first().id;
    QCOMPARE(mine.list.first().lawyerName, QString("张明远"));

    QVERIFY(!ok("updateCaseRecord", {{"allUserId", "u1002"}, {"id", id}, {"content", "改"}}));
    QVERIFY(!ok("deleteRecord", {{"allUserId", "u1002"}, {"id", id}}));
    // The new content still contains the keyword, so the same search finds the record after the
    // change. The hours go from 1 to 2 to show that the update was stored.
    QVERIFY(ok("updateCaseRecord", {{"allUserId", "u1001"},
                                    {"id", id},
                                    {"content", "补充证据（改）"},
                                    {"lawCaseId", "c1002"},
                                    {"stageLinkId", ""},
                                    {"recordPlace", ""},
                                    {"startTime", "2026-12-15 10:00"},
                                    {"hours", "2"},
                                    {"minutes", "15"},
                                    {"recordType", "2"}}));
    QCOMPARE(list({{"keyword", "补充证据"}}).list.first().hours, 2);
    QVERIFY(ok("deleteRecord", {{"allUserId", "u1001"}, {"id", id}}));
    QVERIFY(list({{"keyword", "补充证据"}}).list.isEmpty());
}

void tst_WorkRecordRoutes::repliesNoticesAndSharing()
{
    // toUserId is given twice, once for each receiver, and the answer joins both names with a
    // comma in the order sent.
    const QJsonObject reply = post("addCaseRecordReplay", {{"lawCaseRecordId", "wr9003"},
                                                           {"lawCaseId", "c1004"},
                                                           {"allUserId", "u1001"},
                                                           {"replayId", ""},
                                                           {"content", "收到"},
                                                           {"toUserId", "u1002"},
                                                           {"toUserId", "u1003"}})
                                  .object();
    const CaseRecordNet::CaseRecordReplyBean bean = parseCaseRecordReply(reply);
    QVERIFY(!bean.lawCaseRecordReplayId.isEmpty());
    QCOMPARE(bean.toUserName, QString("李思涵,王浩然"));
    QCOMPARE(bean.replayUserName, QString("张明远"));
    QVERIFY(!m_service.get(bean.url).isEmpty());
    // Two replies now, so the record had one before this test added its own.
    QCOMPARE(list({{"founder", "u1002"}, {"keyword", "立案庭"}}).list.first().replyCount, 2);

    QVERIFY(ok("workRecordNotice",
               {{"id", "wr9004"}, {"allUserId", "u1001"}, {"receiverIdList", R"(["u1002"])"}}));
    // Told of it, 李思涵 now sees the record.
    QCOMPARE(idsOf(list({{"allUserId", "u1002"}, {"keyword", "整理本周待办"}}).list), QStringList{"wr9004"});

    // Read as an object and not through ok(), because the refusal must also explain itself in msg.
    const QJsonObject refused =
        post("shareLawCaseRecord", {{"id", "wr9005"}, {"share", "0"}, {"allUserId", "u1002"}}).object();
    QCOMPARE(refused.value("result"), QJsonValue(false));
    QVERIFY(!refused.value("msg").toString().isEmpty());
    QVERIFY(ok("shareLawCaseRecord", {{"id", "wr9005"}, {"share", "0"}, {"allUserId", "u1001"}}));
    // The unit's list starts with wr9005, as the unit row of listsFilterAndPage_data() shows, so
    // first() is the record just changed.
    QCOMPARE(list({{"source", "4"}, {"advisoryUnitId", "au3001"}}).list.first().share, 0);
    // wr9004 is u1001's own record too, so this refusal has another ground than authorship.
    QVERIFY(!ok("shareLawCaseRecord", {{"id", "wr9004"}, {"share", "1"}, {"allUserId", "u1001"}}));
}

// Checks two other ways of reading records: as an exported sheet and inside the details of a stage
// link.
void tst_WorkRecordRoutes::exportAndStageLinkDetail()
{
    // On success result holds the address of the sheet as text, so ok() would report failure. The
    // sheet is then fetched from that address and searched as UTF-8 text.
    const QString address = post("workRedordExcel", {{"lawCaseId", "c1002"},
                                                     {"allUserId", "u1001"},
                                                     {"stageLinkId", ""},
                                                     {"recordType", "2"},
                                                     {"startDate", ""},
                                                     {"endDate", ""},
                                                     {"keyword", ""}})
                                .object()
                                .value("result")
                                .toString();
    QVERIFY(address.endsWith(".xls"));
    const QString sheet = QString::fromUtf8(m_service.get(address));
    QVERIFY(sheet.contains("Workbook"));
    QVERIFY(sheet.contains("起草刘晓梅买卖合同纠纷的起诉状"));
    QVERIFY(!sheet.contains("对方代理律师")); // type 一般, not exported

    QVERIFY(ok("addLawCaseRecord", {{"content", "环节记录"},
                                    {"lawCaseId", "c1010"},
                                    {"allUserId", "u1001"},
                                    {"stageLinkId", "sl7241"},
                                    {"advisoryUnitId", ""},
                                    {"recordPlace", ""},
                                    {"startTime", "2026-12-15 10:00"},
                                    {"hours", "0"},
                                    {"minutes", "20"},
                                    {"recordType", "0"}}));
    // Belongs to another controller, so the form is sent directly; post() would put
    // lawCaseRecordController in front.
    const QJsonObject detail = m_service
                                   .postForm({{"urlId", "lawCaseFlowController"},
                                              {"actId", "getLawCaseFlowStageLinkDetails"},
                                              {"allUserId", "u1001"},
                                              {"stageLinkId", "sl7241"}})
                                   .object();
    const QJsonArray records = detail.value("lawCaseRecordList").toArray();
    // The seeded wr9001 and the record just added, with the new one listed first.
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.first().toObject().value("content").toString(), QString("环节记录"));
    QCOMPARE(records.last().toObject().value("id").toString(), QString("wr9001"));
}

QTEST_MAIN(tst_WorkRecordRoutes)
#include "tst_WorkRecordRoutes.moc"
