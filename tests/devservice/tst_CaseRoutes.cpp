/*
 * Runs the service as a separate process and checks its answers over HTTP, one private slot per
 * group of routes. Qt Test calls init() before each test function and cleanup() after it, so the
 * service is up only while a test runs. A test builds a form as a list of key and value pairs,
 * posts it, and reads the JSON either through the client's readers or directly. Writes are mostly
 * judged by a later read, so the order of requests inside a test matters. Ids such as u1001, c1009
 * and au3001 must already exist in the service's data, and many counts are compared with each
 * other instead of with fixed totals.
 */
#include "case/net/CaseTagDefine.h"
#include "case/net/LawCaseNet.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

// A missing or non-boolean "result" reads as false, so an empty object counts as a refusal just
// like an explicit false.
bool isTrue(const QJsonObject &reply)
{
    return reply.value("result").toBool();
}

// Builds the complete field set of a case list request, so a test names only the filter it is
// about. An empty string leaves that filter off: listFilters relies on this when it expects the
// open and closed counts to add up to the unfiltered one. The arguments are positional strings, so
// a misplaced one compiles and silently filters on another field.
Fields listFields(const QString &user, int page, const QString &status = QString(),
                  const QString &order = QString(), const QString &jointType = QString(),
                  const QString &keyword = QString(), const QString &advisoryUnitId = QString(),
                  const QString &tagId = QString(), int pageSize = 12)
{
    return {{"urlId", "lawCaseController"},
            {"actId", "getLawCaseList"},
            {"allUserId", user},
            {"pageNum", QString::number(page)},
            {"status", status},
            {"order", order},
            {"parameter", ""},
            {"jointType", jointType},
            {"keyword", keyword},
            {"advisoryUnitId", advisoryUnitId},
            {"causenatureId", ""},
            {"tagId", tagId},
            {"pageSize", QString::number(pageSize)},
            {"caseManage", "1"}};
}

} // namespace

// Drives the case and case-tag controllers of the real torvale-devservice
// program and reads the answers with the client's own readers.
class tst_CaseRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listPagesFromOne();
    void listFilters();
    void listOrders();
    void addedCaseIsListedAndDetailed();
    void rightsAreChecked();
    void dictionariesAnswerArrays();
    void tagsKeepOrderAndMembers();
    void caseFormRoutes();
    void caseFilesAreServedAndReplaced();
    void workspaceRoutes();

private:
    // Takes the reply as a JSON object and hands it to the client's reader, so a change in field
    // names on either side shows up in these tests.
    LawCaseNet::LawCaseReply list(const Fields &fields)
    {
        return LawCaseNet::readLawCaseReply(m_service.postForm(fields).object());
    }
    // Gives the ids of one page only, in the order the service sent them. Callers that look for a
    // particular case pass a page size of 100 so that it is not hidden on a later page of 12.
    QStringList ids(const Fields &fields)
    {
        QStringList result;
        // The loop is over a member of a temporary reply; binding to that member keeps the whole
        // reply alive until the loop ends.
        for (const LawCaseNet::LawCase &lawCase : list(fields).list)
            result << lawCase.lawCaseId;
        return result;
    }
    // A QJsonDocument that holds an array gives an empty object here, so routes that answer with a
    // bare array must go through m_service.postForm instead.
    QJsonObject post(const Fields &fields) { return m_service.postForm(fields).object(); }
    // Reads the user's tags in the service's own order. That order matters to the callers:
    // listFilters picks tags by index, and tagsKeepOrderAndMembers compares the sequence itself.
    QVector<CaseTagDefine::CaseTag> tags(const QString &user)
    {
        QVector<CaseTagDefine::CaseTag> result;
        CaseTagDefine::readCaseTagList(post({{"urlId", "lawCaseTagController"},
                                             {"actId", "getLawCaseTagList"},
                                             {"allUserId", user},
                                             {"tagType", "0"},
                                             {"advisoryUnitId", ""}})
                                           .value("list")
                                           .toArray(),
                                       result);
        return result;
    }

    // One object serves every test; it is restarted around each of them, so its base URL should be
    // asked for when needed and not kept between tests.
    DevServiceProcess m_service;
};

// A failed check in init() makes Qt Test skip the test function that follows, so a service that
// does not start is reported here with its own error text and not as a series of odd replies.
void tst_CaseRoutes::init()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_CaseRoutes::cleanup()
{
    m_service.stop();
}

void tst_CaseRoutes::listPagesFromOne()
{
    // Page 0 is asked for on purpose: the service must answer it as page 1, and the two id lists
    // compared below must be equal.
    const LawCaseNet::LawCaseReply first = list(listFields("u1001", 0));
    QCOMPARE(first.pageNum, 1);
    QVERIFY(first.totleNum >= 30);
    // A full first page also guarantees that first() further down has an element to return.
    QCOMPARE(first.list.size(), 12);
    // Adding 11 before dividing by 12 rounds up: 30 cases give 41 / 12 = 3 pages, and 36 give 47 /
    // 12 = 3 as well.
    QCOMPARE(first.totalPage, (first.totleNum + 11) / 12);
    QCOMPARE(ids(listFields("u1001", 1)), ids(listFields("u1001", 0)));
    const LawCaseNet::LawCaseReply last = list(listFields("u1001", first.totalPage));
    // The last page holds the remainder: with 30 cases and 3 pages that is 30 - 12 * 2 = 6, and
    // with 36 it is a full 12. One page further must be empty, not a repeat of the last.
    QCOMPARE(last.list.size(), first.totleNum - 12 * (first.totalPage - 1));
    QVERIFY(list(listFields("u1001", first.totalPage + 1)).list.isEmpty());

    // Pinned cases first; the dynamic's picture is served by the service.
    QCOMPARE(first.list.first().top, 1);
    const QString head = first.list.first().dynamicBean.headUrl;
    QVERIFY2(head.startsWith(m_service.baseUrl() + "/devservice/heads/"), qPrintable(head));
    QVERIFY(!m_service.get(head).isEmpty());
    // The first page must mix in at least one case that is not marked as the current user's, so
    // that both values of currentUser pass through the reader.
    bool someoneElses = false;
    for (const LawCaseNet::LawCase &lawCase : first.list)
        someoneElses |= !lawCase.currentUser;
    QVERIFY(someoneElses);
}

void tst_CaseRoutes::listFilters()
{
    // The unfiltered total is the yardstick for the rest of this test. Each filter must give a
    // part of it, and complementary filters must add up to it.
    const int all = list(listFields("u1001", 1)).totleNum;
    // With a page size of 100 the rows fit on one page as long as no more than 100 match, so the
    // loops below see each match and not just the first 12.
    const LawCaseNet::LawCaseReply open = list(listFields("u1001", 1, "2101", "", "", "", "", "", 100));
    const LawCaseNet::LawCaseReply closed = list(listFields("u1001", 1, "2102", "", "", "", "", "", 100));
    QVERIFY(open.totleNum > 0 && closed.totleNum > 0);
    QCOMPARE(open.totleNum + closed.totleNum, all);
    for (const LawCaseNet::LawCase &lawCase : closed.list)
        QCOMPARE(lawCase.status, QString("2102"));

    // Joint types 1 and 2 split the cases the same way the two statuses do: neither may be empty,
    // and together they make up the total.
    const int alone = list(listFields("u1001", 1, "", "", "1")).totleNum;
    const int jointly = list(listFields("u1001", 1, "", "", "2")).totleNum;
    QVERIFY(alone > 0 && jointly > 0);
    QCOMPARE(alone + jointly, all);

    const LawCaseNet::LawCaseReply found = list(listFields("u1001", 1, "", "", "", "民间借贷", "", "", 100));
    // Requiring fewer than all shows that the keyword really narrowed the list; a service that
    // ignored the field would return the full total.
    QVERIFY(found.totleNum > 0 && found.totleNum < all);
    for (const LawCaseNet::LawCase &lawCase : found.list)
        QVERIFY(lawCase.name.contains("民间借贷"));

    const LawCaseNet::LawCaseReply unit = list(listFields("u1001", 1, "", "", "", "", "au3001", "", 100));
    QVERIFY(unit.totleNum > 0 && unit.totleNum < all);
    for (const LawCaseNet::LawCase &lawCase : unit.list)
        QCOMPARE(lawCase.advisoryUnitId, QString("au3001"));

    // The system tag holds every case; the others what they were given.
    const QVector<CaseTagDefine::CaseTag> own = tags("u1001");
    // The tags are read by index 0, 1 and 2 next, and at() does not tolerate an index past the
    // end.
    QVERIFY(own.size() >= 3);
    QCOMPARE(list(listFields("u1001", 1, "", "", "", "", "", own.at(0).tagId)).totleNum, all);
    const int first = list(listFields("u1001", 1, "", "", "", "", "", own.at(1).tagId)).totleNum;
    const int second = list(listFields("u1001", 1, "", "", "", "", "", own.at(2).tagId)).totleNum;
    QVERIFY(first > 0 && second > 0);
    QCOMPARE(first + second, all);
    // An unknown user gets an empty list with a total of 0, not somebody else's cases.
    QCOMPARE(list(listFields("nobody", 1)).totleNum, 0);
}

void tst_CaseRoutes::listOrders()
{
    // Pinned cases come before the others whatever order is asked for, so they would break a
    // straight comparison of neighbours. Only rows with top equal to 0 are kept, in the order
    // received.
    const auto unpinned = [this](const QString &order) {
        QVector<LawCaseNet::LawCase> cases;
        for (const LawCaseNet::LawCase &lawCase :
             list(listFields("u1001", 1, "", order, "", "", "", "", 100)).list) {
            if (lawCase.top == 0)
                cases << lawCase;
        }
        return cases;
    };
    const QVector<LawCaseNet::LawCase> byCreated = unpinned("created");
    // Newest first; equal creation times are allowed next to each other. Starting at 1 lets each
    // row be compared with the one before it.
    for (int i = 1; i < byCreated.size(); ++i)
        QVERIFY(byCreated.at(i - 1).created >= byCreated.at(i).created);
    const QVector<LawCaseNet::LawCase> byNumber = unpinned("casenum");
    // Changing the order must not change which cases are listed, so both lists have the same
    // length.
    QCOMPARE(byNumber.size(), byCreated.size());
    QStringList numbers;
    for (const LawCaseNet::LawCase &lawCase : byNumber) {
        // The case number is taken from the detail reply, which costs one request for each listed
        // case, made in list order so that the numbers line up with the rows.
        const LawCaseNet::CaseDetailTwo detail =
            LawCaseNet::readCaseDetailTwo(post({{"urlId", "lawCaseController"},
                                                {"actId", "getLawCaseInfo"},
                                                {"allUserId", "u1001"},
                                                {"lawCaseId", lawCase.lawCaseId}}));
        numbers << detail.lawCaseInfo.casenum;
    }
    QStringList sorted = numbers;
    // QString's less-than compares UTF-16 code units and ignores the locale, so the service has to
    // order case numbers by code as well, not by a Chinese collation.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(numbers, sorted);
}

void tst_CaseRoutes::addedCaseIsListedAndDetailed()
{
    // The values are chosen to be awkward. The ampersand in the name would split the form if it
    // were not encoded, "causeNames" is sent twice and must survive as two entries, and roles,
    // payments and principals travel as JSON text inside ordinary fields. Using a list of pairs
    // for the fields is what allows the repeated key; a plain map would keep only one of them.
    const QJsonObject added = post(
        {{"urlId", "lawCaseController"},
         {"actId", "addLawCase"},
         {"allUserId", "u1001"},
         {"allOfficeId", "of1001"},
         {"advisoryUnitId", ""},
         {"name", "新案件 & 测试"},
         {"causenatureId", "cn01"},
         {"hearprocedureId", "hp01"},
         {"litigationroleId", "lr01"},
         {"causeId", "ca01"},
         {"causeNames", "民间借贷纠纷"},
         {"causeNames", "买卖合同纠纷"},
         {"targetmoney", "80000"},
         {"servermoney", "5000"},
         {"courtId", "co01"},
         {"starttime", "2026-12-01"},
         {"chargeTypeId", "ct01"},
         {"description", ""},
         {"casenum", "明理诉第999号"},
         {"courtnum", ""},
         {"courtname", "杭州市西湖区人民法院"},
         {"caseRole",
          R"([{"address":"","contactsId":"","email":"","id":"","lawCaseId":"","name":"钱某","phone":"1,2","rolename":"被告","unit":""}])"},
         {"lawCaseMoney", R"([{"lawCaseId":"","paydate":"2026-12-02","paymoney":"1234.50"}])"},
         {"lawCaseMember", "u1003"},
         {"lawCasePrincipal", R"([{"contactsId":"ct3001","name":"陈建国"}])"}});
    const LawCaseNet::AddCaseReply reply = LawCaseNet::readAddCaseReply(added);
    QVERIFY(reply.result);
    const QString id = reply.lawCaseInfo.lawCaseId;
    QVERIFY(!id.isEmpty());
    QVERIFY(reply.lawCaseInfo.currentUser);
    // The new case must be visible both to its creator and to u1003, who was only named in
    // "lawCaseMember".
    QVERIFY(ids(listFields("u1001", 1, "", "", "", "新案件", "", "", 100)).contains(id));
    QVERIFY(ids(listFields("u1003", 1, "", "", "", "新案件", "", "", 100)).contains(id));

    const LawCaseNet::CaseDetailTwo detail =
        LawCaseNet::readCaseDetailTwo(post({{"urlId", "lawCaseController"},
                                            {"actId", "getLawCaseInfo"},
                                            {"allUserId", "u1001"},
                                            {"lawCaseId", id}}));
    QVERIFY(detail.result);
    QCOMPARE(detail.lawCaseInfo.name, QString("新案件 & 测试"));
    // A case added without an IM group gets an id derived from its own: "case_" followed by the
    // case id.
    QCOMPARE(detail.groupId, "case_" + id);
    // A seeded case with an IM group names that group.
    QCOMPARE(LawCaseNet::readCaseDetailTwo(post({{"urlId", "lawCaseController"},
                                                 {"actId", "getLawCaseInfo"},
                                                 {"allUserId", "u1001"},
                                                 {"lawCaseId", "c1002"}}))
                 .groupId,
             QString("@TGS#case2026001"));
    QCOMPARE(detail.lawCaseInfo.causeNames, (QStringList{"民间借贷纠纷", "买卖合同纠纷"}));
    QCOMPARE(detail.lawCaseInfo.targetmoney, QString("80000"));
    // Only the id cn01 was sent; the service has to look up the readable name for it.
    QCOMPARE(detail.lawCaseInfo.causenaturename, QString("民事案件"));
    QCOMPARE(detail.caseRole.size(), 1);
    // The comma belongs to the phone value, so it must come back as a single string and not be
    // split.
    QCOMPARE(detail.caseRole.first().phone, QString("1,2"));
    QCOMPARE(detail.lawCaseMoney.size(), 1);
    // The payment is sent as the text "1234.50" and compared as the number 1234.5, so the trailing
    // zero plays no part.
    QCOMPARE(detail.lawCaseMoney.first().paymoney, 1234.5);
    // One member id was posted but two members are expected, so the service adds one by itself.
    QCOMPARE(detail.lawCaseMember.size(), 2);
    QCOMPARE(detail.contactsList.size(), 1);
    QCOMPARE(detail.contactsList.first().name, QString("陈建国"));
}

void tst_CaseRoutes::rightsAreChecked()
{
    // c1009 was created by 李思涵 (u1002), with 张明远 as a member.
    const auto ask = [this](const char *actId, const QString &user, const QString &lawCaseId) {
        return isTrue(post({{"urlId", "lawCaseController"},
                            {"actId", actId},
                            {"allUserId", user},
                            {"lawCaseId", lawCaseId}}));
    };
    // The count taken here shows that the refused deletion left the list as it was, beyond merely
    // answering false.
    const int before = list(listFields("u1001", 1)).totleNum;
    QVERIFY(!ask("deleteLawCase", "u1001", "c1009"));
    QCOMPARE(list(listFields("u1001", 1)).totleNum, before);
    // The creator may delete the case but not quit it, while a member may quit but not delete.
    QVERIFY(!ask("quitLawCase", "u1002", "c1009"));
    // u1003 has no part in this case, so both reading its detail and pinning it must be refused.
    QVERIFY(!LawCaseNet::readCaseDetailTwo(post({{"urlId", "lawCaseController"},
                                                 {"actId", "getLawCaseInfo"},
                                                 {"allUserId", "u1003"},
                                                 {"lawCaseId", "c1009"}}))
                 .result);
    QVERIFY(!isTrue(post({{"urlId", "lawCaseController"},
                          {"actId", "updateLawCaseTop"},
                          {"allUserId", "u1003"},
                          {"lawCaseId", "c1009"},
                          {"top", "1"}})));
    // Closing is open to a member who did not create the case. It has to come before the quit
    // below, while u1001 still belongs to the case.
    QVERIFY(isTrue(post({{"urlId", "lawCaseController"},
                         {"actId", "closeLawCase"},
                         {"allUserId", "u1001"},
                         {"lawCaseId", "c1009"},
                         {"status", "2102"},
                         {"content", "审结"}})));
    QVERIFY(ask("quitLawCase", "u1001", "c1009"));
    QVERIFY(!ids(listFields("u1001", 1, "", "", "", "", "", "", 100)).contains("c1009"));
    // Deletion comes last because it removes the case that the earlier steps ask about.
    QVERIFY(ask("deleteLawCase", "u1002", "c1009"));
    QVERIFY(!ids(listFields("u1002", 1, "", "", "", "", "", "", 100)).contains("c1009"));
}

void tst_CaseRoutes::dictionariesAnswerArrays()
{
    // This route answers with a bare JSON array, so the document is kept as it is; post() would
    // turn it into an empty object.
    const QJsonDocument natures = m_service.postForm(
        {{"urlId", "lawCaseController"}, {"actId", "getCausenature"}, {"allUserId", "u1001"}});
    QVERIFY(natures.isArray());
    QVERIFY(natures.array().size() >= 2);
    const QJsonDocument causes = m_service.postForm({{"urlId", "lawCaseController"},
                                                     {"actId", "getCause"},
                                                     {"allUserId", "u1001"},
                                                     {"causeNatureId", "cn01"},
                                                     {"keyword", "借贷"}});
    // Nature and keyword together must leave exactly one cause, which makes the name check on the
    // first entry meaningful.
    QCOMPARE(causes.array().size(), 1);
    QCOMPARE(causes.array().first().toObject().value("name").toString(), QString("民间借贷纠纷"));
    const QJsonObject reasons =
        post({{"urlId", "lawCaseController"}, {"actId", "getLawCaseCloseRecord"}, {"allUserId", "u1001"}});
    // The close reasons are plain strings and not objects. An empty list fails here too, since its
    // first value is undefined and not a string.
    QVERIFY(reasons.value("list").toArray().first().isString());
}

void tst_CaseRoutes::caseFormRoutes()
{
    QStringList types;
    const QJsonArray natures =
        m_service
            .postForm({{"urlId", "lawCaseController"}, {"actId", "getCausenature"}, {"allUserId", "u1001"}})
            .array();
    for (const QJsonValue &nature : natures)
        types << nature.toObject().value("name").toString();
    // The comparison is exact in names and order, so adding or moving a case nature in the
    // service's data means changing this list.
    QCOMPARE(types, (QStringList{"民事案件", "刑事案件", "行政案件", "法律顾问", "其他"}));
    // Follows the chain a new case goes through: the nature's id selects the hearing procedures,
    // and nature and procedure together select the litigation roles. Only the first procedure of
    // each nature is tried.
    for (const QJsonValue &nature : natures) {
        const QJsonArray procedures =
            m_service
                .postForm({{"urlId", "lawCaseController"},
                           {"actId", "getHearprocedure"},
                           {"allUserId", "u1001"},
                           {"causeNatureId", nature.toObject().value("id").toString()}})
                .array();
        // Checked before the next request, which takes its "hearprocedureId" from the first
        // procedure.
        QVERIFY(!procedures.isEmpty());
        QVERIFY(!m_service
                     .postForm({{"urlId", "lawCaseController"},
                                {"actId", "getLitigationrole"},
                                {"allUserId", "u1001"},
                                {"causeNatureId", nature.toObject().value("id").toString()},
                                {"hearprocedureId", procedures.first().toObject().value("id").toString()}})
                     .array()
                     .isEmpty());
    }
    // A case without a name is refused, added or modified.
    QVERIFY(!isTrue(post({{"urlId", "lawCaseController"},
                          {"actId", "addLawCase"},
                          {"allUserId", "u1001"},
                          {"allOfficeId", "of1001"},
                          {"name", ""}})));
    QVERIFY(!isTrue(post({{"urlId", "lawCaseController"},
                          {"actId", "updateLawCaseInfo"},
                          {"allUserId", "u1001"},
                          {"lawCaseId", "c1001"},
                          {"name", ""}})));
    const QJsonObject office = post({{"urlId", "allUserController"},
                                     {"actId", "getLocalOfficeLawyerList"},
                                     {"allUserId", "u1001"},
                                     {"keyword", ""},
                                     {"friend", ""}});
    QCOMPARE(office.value("lawyerList").toArray().size(), 3);
    QVERIFY(office.value("letterList").toArray().first().isString());
}

void tst_CaseRoutes::tagsKeepOrderAndMembers()
{
    // The fields are taken by value, so prepending changes a copy. "actId" goes in first and
    // "urlId" after it, which leaves "urlId" at the front, as in the forms written out in full.
    const auto tagPost = [this](const char *actId, Fields fields) {
        fields.prepend({"actId", actId});
        fields.prepend({"urlId", "lawCaseTagController"});
        return post(fields);
    };
    // An empty "tagId" asks for a new tag; it must then appear at the end of the user's tags.
    QVERIFY(isTrue(tagPost("editLawCaseTag", {{"allUserId", "u1001"},
                                              {"tagId", ""},
                                              {"name", "新分类"},
                                              {"tagType", "0"},
                                              {"advisoryUnitId", ""}})));
    QVector<CaseTagDefine::CaseTag> own = tags("u1001");
    QCOMPARE(own.last().name, QString("新分类"));
    const QString tagId = own.last().tagId;

    QVERIFY(
        isTrue(tagPost("updateLawCaseRelation", {{"tagId", tagId}, {"lawCaseIds", R"(["c1002","c1001"])"}})));
    // The ids were stored as c1002 before c1001, against their natural order, so a service that
    // sorted them would fail here.
    QCOMPARE(tagPost("getTagLawCaseIds", {{"tagId", tagId}}).value("lawCaseId").toArray(),
             (QJsonArray{"c1002", "c1001"}));
    QCOMPARE(ids(listFields("u1001", 1, "", "", "", "", "", tagId)).size(), 2);

    // Prepending each id turns the list around: tags A, B, C, D become D, C, B, A, which moves the
    // new tag from last to first.
    QStringList reversed;
    for (const CaseTagDefine::CaseTag &tag : own)
        reversed.prepend(tag.tagId);
    tagPost("updateLawCaseTagSort",
            {{"tagId", tagId},
             {"tagIds",
              QString::fromUtf8(
                  QJsonDocument(QJsonArray::fromStringList(reversed)).toJson(QJsonDocument::Compact))}});
    // The tags are fetched again because the stored order is what counts, not the reply to the
    // sort request.
    QStringList now;
    for (const CaseTagDefine::CaseTag &tag : tags("u1001"))
        now << tag.tagId;
    QCOMPARE(now, reversed);

    QVERIFY(isTrue(tagPost("deleteLawCaseTag", {{"tagId", tagId}})));
    // The earlier list was read after the new tag was created, so it includes that tag and the
    // expected size is one less. The tag's case ids must go with it.
    QCOMPARE(tags("u1001").size(), own.size() - 1);
    QVERIFY(tagPost("getTagLawCaseIds", {{"tagId", tagId}}).value("lawCaseId").toArray().isEmpty());
}

void tst_CaseRoutes::caseFilesAreServedAndReplaced()
{
    const QJsonObject page = post({{"urlId", "lawCaseController"},
                                   {"actId", "getLawCaseFileList"},
                                   {"allUserId", "u1001"},
                                   {"keyword", "起诉"},
                                   {"pageNum", "1"}});
    const QJsonArray list = page.value("list").toArray();
    QCOMPARE(list.size(), 1);
    const QJsonObject file = list.first().toObject();
    QCOMPARE(file.value("fileName").toString(), QString("起诉状.docx"));
    // The address is kept for the end of the test, where the same one must serve the replaced
    // content.
    const QString url = file.value("url").toString();
    QVERIFY(url.startsWith(m_service.baseUrl()));
    QVERIFY(!m_service.get(url).isEmpty());

    // Sends the same kind of routing fields as the other posts, but as multipart form data with
    // the file as the last part. A reply that does not arrive in time leaves no complete JSON to
    // parse, which gives an empty object and so counts as a refusal.
    const auto update = [this](const QString &userId, const QByteArray &content) {
        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const Fields fields = {{"urlId", "fileController"},
                               {"actId", "fileUploadUpdate"},
                               {"allUserId", userId},
                               {"allFileId", "afd2"},
                               {"id", "d2"},
                               {"clientFlag", "windows"}};
        for (const auto &field : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(field.first));
            part.setBody(field.second.toUtf8());
            multi->append(part);
        }
        QHttpPart filePart;
        filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"uploaded_file\"; filename=\"a.docx\""));
        filePart.setBody(content);
        multi->append(filePart);
        QNetworkReply *reply =
            m_service.network().post(QNetworkRequest(QUrl(m_service.baseUrl() + "/vkq/mobile/enter")), multi);
        // The multipart body must live as long as the request that sends it, so the reply becomes
        // its parent and both are deleted together.
        multi->setParent(reply);
        // The spy has to be connected before the wait, whose event loop is what lets the request
        // proceed.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(DevServiceProcess::timeoutMs);
        // deleteLater() only acts once control is back in an event loop, so the reply can still be
        // read in the next statement.
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    };
    // Only a member of the case replaces the document.
    QVERIFY(!isTrue(update("u9999", "intruder")));
    QVERIFY(isTrue(update("u1001", "saved by the lawyer")));
    QCOMPARE(m_service.get(url), QByteArray("saved by the lawyer"));
}

void tst_CaseRoutes::workspaceRoutes()
{
    const auto casePost = [this](const char *actId, Fields fields) {
        fields.prepend({"actId", actId});
        fields.prepend({"urlId", "lawCaseController"});
        return post(fields);
    };
    const LawCaseNet::CaseDetailTwo detail = LawCaseNet::readCaseDetailTwo(
        casePost("getLawCaseInfo", {{"allUserId", "u1001"}, {"lawCaseId", "c1003"}}));
    // The user list edited below depends on this unit, since only its members may be put on the
    // case.
    QCOMPARE(detail.lawCaseInfo.advisoryUnitId, QString("au3001"));
    QVERIFY(!detail.caseRole.isEmpty());
    QVERIFY(!detail.lawCaseMember.isEmpty());
    QVERIFY(!detail.groupId.isEmpty());

    // Asks the service anew on each call, so the same lambda shows the list before and after the
    // update.
    const auto caseUsers = [&] {
        QStringList ids;
        for (const QJsonValue &user :
             casePost("getLawCaseUserList", {{"lawCaseId", "c1003"}}).value("list").toArray())
            ids << user.toObject().value("memberId").toString();
        return ids;
    };
    QCOMPARE(caseUsers(), QStringList({"m8001"}));
    const QJsonArray unitMembers = post({{"urlId", "advisoryUnitController"},
                                         {"actId", "getAdvisoryunitMemberList"},
                                         {"advisoryUnitId", "au3001"}})
                                       .value("list")
                                       .toArray();
    QCOMPARE(unitMembers.size(), 3);

    // The user list keeps only members of the case's own unit; strangers to
    // the case change nothing.
    QVERIFY(
        !isTrue(casePost("updateLawCaseUser",
                         {{"allUserId", "u9999"}, {"lawCaseId", "c1003"}, {"userIdList", R"(["m8002"])"}})));
    // Three ids are sent and two are kept, as "nobody" is not in the unit. The list is replaced
    // and not extended: m8001, present before, must be gone afterwards.
    QVERIFY(isTrue(casePost(
        "updateLawCaseUser",
        {{"allUserId", "u1001"}, {"lawCaseId", "c1003"}, {"userIdList", R"(["m8002","m8003","nobody"])"}})));
    QCOMPARE(caseUsers(), QStringList({"m8002", "m8003"}));

    // A party removed is gone from the next detail.
    const QString partyId = detail.caseRole.first().id;
    QVERIFY(isTrue(casePost("deleteLawCaseRoleContact", {{"id", partyId}})));
    const LawCaseNet::CaseDetailTwo after = LawCaseNet::readCaseDetailTwo(
        casePost("getLawCaseInfo", {{"allUserId", "u1001"}, {"lawCaseId", "c1003"}}));
    QCOMPARE(after.caseRole.size(), detail.caseRole.size() - 1);
}

// Starts the tests with a QCoreApplication and no GUI, which is enough for the event loop that the
// network calls need. The moc include below is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(tst_CaseRoutes)
#include "tst_CaseRoutes.moc"
