/*
 * Drives a real TeamOption against a FakeService and checks both directions: the form fields and
 * headers that go out, and the records its signals carry once a reply has been read. One service,
 * sandbox and temporary directory serve the whole run, and init() empties the service's routes and
 * requests before each test, so a test sets its replies first and sends afterwards. Replies arrive
 * through the event loop, which is why results are waited for with QTRY checks or
 * waitForRequests(). The last tests turn to RepliesReadAside, which reads replies on worker
 * threads: they block those threads with semaphores to check delivery order, the count of replies
 * in flight and what happens when the owner is gone.
 */
#include "TestTimeouts.h"

#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/FileWork.h"
#include "common/FileWork.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/RepliesInFlight.h"
#include "network/net/RepliesReadAside.h"
#include "team/net/TeamOption.h"

#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>

using Send = std::function<void(TeamOption &)>;
// Lets a QVariant hold the callable, so a data row can carry the call under test itself;
// addColumn<Send>() and QFETCH both need it. It has to stand at global scope, ahead of the first
// use.
Q_DECLARE_METATYPE(Send)

// The team-task client against the fake service: the forms it posts and how
// its replies turn into records.
class tst_TeamOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void forms_data();
    void forms();
    void resultReplies_data();
    void resultReplies();
    void taskReplies();
    void taskReplyRecords();
    void lawyerReplies();
    void notJsonRepliesGiveDefaults();
    void listsCarryTheirUserData();
    void ownOfficeIsReadAsideInOrder();
    void readAsideCountsAsAReplyInFlight();
    void readsAfterTheOwnerClosesAreDropped();
    void readsAsideDoNotQueueBehindFileWork();

private:
    // Members are destroyed in reverse order: the sandbox goes first, then the directory, then the
    // service.
    FakeService m_service;
    QTemporaryDir m_dir;
    // A pointer because the sandbox is only made in initTestCase(), once the service is running
    // and in use.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Runs once before the tests; if a check fails here, Qt Test runs none of them. The record types
// are registered first, because a QSignalSpy can only keep arguments of types the meta-type system
// knows.
void tst_TeamOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // Cache and downloads both go below m_dir, which removes its contents when the test object is
    // destroyed.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// Qt Test calls this before each test function and before each data row. Clearing the requests is
// what lets forms() wait for one request and take the last one as its own. The fallback is a valid
// but empty JSON object, so a call without a route of its own still gets an answer that parses.
void tst_TeamOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_TeamOption::cleanupTestCase()
{
    m_service.stop();
}

// Each row holds a call and what must arrive for it. The lists "names" and "values" run in
// parallel and follow the order on the wire, so entry i of one belongs to entry i of the other and
// a name may occur twice.
void tst_TeamOption::forms_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    QTest::addColumn<QByteArray>("actionId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");

    // The arguments are not in wire order: 101 arrives last as "status", 0 as "pageNum" and 2 as
    // "taskType". Three different numbers are used so that a mix-up between them shows.
    QTest::newRow("task list") << Send([](TeamOption &o) {
        o.getTeamCaseTaskListNew("u1", "c1", "a1", 101, 0, 2, "合同", "20");
    }) << "teamCaseTaskController"
                               << "getTeamCaseTaskListNew" << QByteArray("0")
                               << QStringList{"allUserId", "lawCaseId", "advisoryUnitId", "keyword",
                                              "pageNum",   "taskType",  "pageSize",       "status"}
                               << QStringList{"u1", "c1", "a1", "合同", "0", "2", "20", "101"};
    // A list travels as one field holding a JSON array: {"p1", "p2"} becomes ["p1","p2"]. Of the
    // two empty lists passed, one still gives a field, "[]" in "delFileIdList", while the other
    // gives no field at all.
    QTest::newRow("update task")
        << Send([](TeamOption &o) {
               o.updateTeamCaseTask("u1", "t1", "c1", "a1", 0, "2026-12-20 10:00", "n", "d", {"p1", "p2"}, {},
                                    {}, {"m1"});
           })
        << "teamCaseTaskController"
        << "updateTeamCaseTask" << QByteArray("2")
        << QStringList{"allUserId", "id",          "lawCaseId", "unitId",        "taskType", "completedate",
                       "name",      "description", "userList",  "delFileIdList", "members"}
        << QStringList{"u1", "t1",       "c1", "a1", "0", "2026-12-20 10:00", "n", "d", R"(["p1","p2"])",
                       "[]", R"(["m1"])"};
    // The single id "p1" is sent as a JSON array too, in "userList", and "members" goes out as
    // "[]" although it has no entries. The other empty list leaves no field behind.
    QTest::newRow("add task") << Send([](TeamOption &o) {
        o.addTeamWork("u1", 1, "n", "d", {"p1"}, {}, "c1", {}, "a1", "2026-12-20");
    }) << "teamCaseTaskController"
                              << "addTeamWork" << QByteArray("5")
                              << QStringList{"allUserId",    "taskType",  "name",
                                             "description",  "lawCaseId", "advisoryUnitId",
                                             "completedate", "members",   "userList"}
                              << QStringList{"u1", "1",          "n",  "d",        "c1",
                                             "a1", "2026-12-20", "[]", R"(["p1"])"};
    // Two ways of sending a list meet in this form: the file ids f1 and f2 become two fields with
    // the same name "caseFileIdList", while the empty "atUserIdList" is one field with the text
    // "[]". The sound file's name also goes ahead of the play time, the reverse of the argument
    // order.
    QTest::newRow("task reply") << Send([](TeamOption &o) {
        o.addTaskReply("u1", "t1", "好", "3", "a.amr", {"f1", "f2"}, {}, {}, "0");
    }) << "teamCaseTaskController"
                                << "addTaskReply" << QByteArray("6")
                                << QStringList{"allUserId",      "taskId",         "replycontent",
                                               "amrFileName",    "playTime",       "istrun",
                                               "caseFileIdList", "caseFileIdList", "atUserIdList"}
                                << QStringList{"u1", "t1", "好", "a.amr", "3", "0", "f1", "f2", "[]"};
    QTest::newRow("delete reply record")
        << Send([](TeamOption &o) { o.deleteReplyRecord("u1", "r1", "f1"); }) << "teamCaseTaskController"
        << "deleteReplyRecord" << QByteArray("3") << QStringList{"allUserId", "taskRecordId", "allFileId"}
        << QStringList{"u1", "r1", "f1"};
    QTest::newRow("refuse") << Send([](TeamOption &o) { o.refuesTask("u1", "t1"); })
                            << "teamCaseTaskController"
                            << "refuesTask" << QByteArray("18") << QStringList{"allUserId", "taskId"}
                            << QStringList{"u1", "t1"};
    QTest::newRow("other lawyers") << Send([](TeamOption &o) { o.getOtherLawyerList("u1", "李", 2, "1"); })
                                   << "allUserController"
                                   << "getOtherLawyerList" << QByteArray("15")
                                   << QStringList{"allUserId", "keyword", "pageNum", "friend"}
                                   << QStringList{"u1", "李", "2", "1"};
    // Empty arguments are not left out: "keyword" and "friend" are posted with empty values.
    QTest::newRow("own office") << Send([](TeamOption &o) { o.getLocalOfficeLawyerList("u1", "", ""); })
                                << "allUserController"
                                << "getLocalOfficeLawyerList" << QByteArray("17")
                                << QStringList{"allUserId", "keyword", "friend"} << QStringList{"u1", "", ""};
}

// Sends one row's call and compares what the service received. The option lives on the stack until
// the end of the test, so it is still there while the request is on its way.
void tst_TeamOption::forms()
{
    QFETCH(Send, send);
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QFETCH(QByteArray, actionId);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    TeamOption option(nullptr);
    send(option);
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.urlId(), urlId);
    QCOMPARE(request.actId(), actId);
    QCOMPARE(request.header("actionId"), actionId);
    // Multipart posts may place "clientFlag" differently; the fields before it
    // keep the request's order.
    QStringList sent = request.fieldNames();
    sent.removeAll(QStringLiteral("clientFlag"));
    // The names are compared as a whole list before any value is read, so a missing or extra field
    // fails here and the loop below stays within the form.
    QCOMPARE(sent, (QStringList{"urlId", "actId"} + names));
    // Entries 0 and 1 of the form are "urlId" and "actId", so names.at(i) belongs to form entry i
    // + 2. The form still contains "clientFlag", which means the index is only right as long as
    // that field comes after the listed ones.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(request.form.at(i + 2).second, values.at(i));
}

// Only the JSON boolean true counts as success. The text "true" and the number 1 both give false,
// so a change to more lenient parsing would show up in these rows.
void tst_TeamOption::resultReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::newRow("bool") << QByteArray(R"({"result":true})") << true;
    QTest::newRow("text true") << QByteArray(R"({"result":"true"})") << false;
    QTest::newRow("number") << QByteArray(R"({"result":1})") << false;
    // A bare true is not an object with a "result" key, so it reads as false; the signal is still
    // expected.
    QTest::newRow("not json") << QByteArray("true") << false;
}

// Three actions that answer with a plain bool are checked against the same reply. Their signals
// all feed one list, which shows that each call was answered but not which answer came first; that
// does not matter, because the three values must be equal.
void tst_TeamOption::resultReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    // The body is captured by value because the service keeps the handler after this function has
    // returned, until the next init() replaces it.
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    TeamOption option(nullptr);
    QList<bool> seen;
    const auto record = [&seen](bool value) {
        seen << value;
    };
    connect(&option, &TeamOption::signalDeleteTask, this, record);
    connect(&option, &TeamOption::signalEndTask, this, record);
    connect(&option, &TeamOption::signalRefuesTask, this, record);
    option.deleteTask("u1", "t1");
    option.endTask("u1", "t1");
    option.refuesTask("u1", "t1");
    QTRY_COMPARE(seen.size(), 3);
    QCOMPARE(seen, QList<bool>() << result << result << result);
}

// Checks which JSON types the task records accept. The replies mix texts, numbers and booleans on
// purpose, because the fields do not all follow one rule.
void tst_TeamOption::taskReplies()
{
    m_service.onAction(
        "teamCaseTaskController", "getTeamCaseTask",
        FakeService::Reply::json(
            R"({"bean":{"id":"t1","status":"1","isSelf":true,"members":[{"name":"x"}],"taskRecordList":[{"id":"r1","currentUser":"true","isSoundFile":"1"},2]},"memberList":[{"name":"甲","memberId":"m1"},"x"]})"));
    m_service.onAction(
        "teamCaseTaskController", "getTeamCaseTaskListNew",
        FakeService::Reply::json(
            R"({"list":[{"id":"a","status":1,"isSelf":"1"},{"id":"b","isSelf":1}],"totalPage":3})"));
    TeamOption option(nullptr);
    QSignalSpy task(&option, &TeamOption::signalGetTeamCaseTask);
    QSignalSpy page(&option, &TeamOption::signalGetTeamCaseTaskListNew);
    option.getTeamCaseTask("u1", "t1");
    option.getTeamCaseTaskListNew("u1", "", "", 100, 0, 0, "", "20");
    // Two separate requests are under way and either may be answered first, so both signals are
    // waited for together.
    QTRY_VERIFY(task.size() == 1 && page.size() == 1);

    const auto bean = task.first().first().value<TeamNet::TeamCaseTaskBean>();
    // Here "status" is the text "1" and reads as 1. In the list reply below, the first entry has
    // the JSON number 1 and reads as 0: this field is taken from text only.
    QCOMPARE(bean.status, 1);
    // "isSelf" is the JSON boolean true and yet reads as false. Only the text "1" sets it, as the
    // list reply shows: "1" gives true and the number 1 gives false.
    QCOMPARE(bean.isSelf, false);
    // The members come from "memberList" beside the bean, not from the bean's own "members" with
    // its entry "x". The plain text "x" in "memberList" is not an object and is skipped, which
    // leaves one.
    QCOMPARE(bean.members.size(), 1);
    QCOMPARE(bean.members.first().memberId, QString("m1"));
    // The 2 in "taskRecordList" is not an object and gives no record.
    QCOMPARE(bean.taskRecordList.size(), 1);
    QCOMPARE(bean.taskRecordList.first().currentUser, false);
    QCOMPARE(bean.taskRecordList.first().isSoundFile, QString("1"));

    const auto reply = page.first().first().value<TeamNet::TeamCaseTaskBeanReply>();
    QCOMPARE(reply.list.size(), 2);
    QCOMPARE(reply.list.at(0).status, 0);
    QCOMPARE(reply.list.at(0).isSelf, true);
    QCOMPARE(reply.list.at(1).isSelf, false);
    // Unlike "status", the page count is taken from a JSON number. "total" is absent from the
    // reply and stays 0.
    QCOMPARE(reply.totalPage, 3);
    QCOMPARE(reply.total, 0);

    // Without "memberList" the task has no members, whatever the bean holds.
    m_service.onAction("teamCaseTaskController", "getTeamCaseTask",
                       FakeService::Reply::json(R"({"bean":{"id":"t1","members":[{"name":"x"}]}})"));
    // The new route replaces the earlier one for the same action, and the first spy goes on
    // counting, so the second reply is the one at last().
    option.getTeamCaseTask("u1", "t1");
    QTRY_COMPARE(task.size(), 2);
    QVERIFY(task.last().first().value<TeamNet::TeamCaseTaskBean>().members.isEmpty());
}

// Covers the two replies that follow an addition: addTaskReply answers with a bare array of
// records, addTeamWork with a result and the new task.
void tst_TeamOption::taskReplyRecords()
{
    m_service.onAction(
        "teamCaseTaskController", "addTaskReply",
        FakeService::Reply::json(
            R"([{"id":"p1","playtime":"3","playTime":"4","isTran":true,"chatAtList":[{"id":"u2","sort":2}]},"x",{"id":"p2"}])"));
    m_service.onAction("teamCaseTaskController", "addTeamWork",
                       FakeService::Reply::json(R"({"result":true,"bean":{"id":"t9","name":"新任务"}})"));
    TeamOption option(nullptr);
    QSignalSpy replies(&option, &TeamOption::signalAddTaskReply);
    QSignalSpy added(&option, &TeamOption::signalAddTeamWork);
    option.addTaskReply("u1", "t1", "c", "", "", {}, {}, {}, "0");
    option.addTeamWork("u1", 0, "新任务", "", {}, {}, "c1", {}, "", "");
    QTRY_VERIFY(replies.size() == 1 && added.size() == 1);
    const auto list = replies.first().first().value<QVector<TeamNet::TaskProcess>>();
    // Three entries came in, but the text "x" is not an object, so two records remain and "p2"
    // moves up to index 1.
    QCOMPARE(list.size(), 2);
    // "playtime" and "playTime" are separate fields that differ only in case. The reply gives them
    // different values, 3 and 4, so that reading one into the other would be noticed.
    QCOMPARE(list.at(0).playtime, QString("3"));
    QCOMPARE(list.at(0).playTime, QString("4"));
    // "isTran" does accept a JSON boolean, unlike "isSelf" in the task bean.
    QCOMPARE(list.at(0).isTran, true);
    QCOMPARE(list.at(0).chatAtList.first().sort, 2);
    QCOMPARE(list.at(1).id, QString("p2"));
    const auto reply = added.first().first().value<TeamNet::AddTeamTaskReply>();
    QVERIFY(reply.result);
    QCOMPARE(reply.bean.id, QString("t9"));

    // An object where the list belongs gives no records.
    m_service.onAction("teamCaseTaskController", "addTaskReply", FakeService::Reply::json(R"({"list":[]})"));
    option.addTaskReply("u1", "t1", "c", "", "", {}, {}, {}, "0");
    QTRY_COMPARE(replies.size(), 2);
    QVERIFY(replies.last().first().value<QVector<TeamNet::TaskProcess>>().isEmpty());
}

// Checks the two lawyer lists. Entries of the wrong type are dropped without losing the rest: the
// 1 in "lawyerList" is not an object and the 3 in "letterList" is not a text.
void tst_TeamOption::lawyerReplies()
{
    m_service.onAction(
        "allUserController", "getLocalOfficeLawyerList",
        FakeService::Reply::json(
            R"({"lawyerList":[{"realname":"李思涵","letter":"L"},1],"letterList":["A","B",3]})"));
    m_service.onAction("allUserController", "getOtherLawyerList",
                       FakeService::Reply::json(R"({"pageNum":1,"totalPage":2,"totleNum":25,"list":[{}]})"));
    TeamOption option(nullptr);
    QSignalSpy own(&option, &TeamOption::signalGetLocalOfficeLawyerList);
    QSignalSpy other(&option, &TeamOption::signalGetOtherLawyerList);
    option.getLocalOfficeLawyerList("u1", "", "");
    option.getOtherLawyerList("u1", "", 1, "");
    QTRY_VERIFY(own.size() == 1 && other.size() == 1);
    const auto office = own.first().first().value<TeamNet::LocalOfficeLawyer>();
    QCOMPARE(office.letterList, (QStringList{"A", "B"}));
    QCOMPARE(office.lawyerList.size(), 1);
    const auto page = other.first().first().value<TeamNet::LawyerInfoReply>();
    // The key is spelled "totleNum" in the reply and in the record alike; correcting only one of
    // them would leave the count unread.
    QCOMPARE(page.totleNum, 25);
    QCOMPARE(page.totalPage, 2);
    // An empty object still counts as a record, with its fields left at their defaults.
    QCOMPARE(page.list.size(), 1);
}

// A reply that is no JSON must still raise its signal, with a default record, or whoever waits for
// the signal would never hear back. Three record types are tried: a bean, a reply with a bool
// result and the common reply, whose result is compared with 0.
void tst_TeamOption::notJsonRepliesGiveDefaults()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::text("oops"); });
    TeamOption option(nullptr);
    QSignalSpy task(&option, &TeamOption::signalGetTeamCaseTask);
    QSignalSpy updated(&option, &TeamOption::signalUpdateTeamCaseTask);
    QSignalSpy record(&option, &TeamOption::signalDeleteReplyRecord);
    option.getTeamCaseTask("u1", "t1");
    option.updateTeamCaseTask("u1", "t1", "", "", 0, "", "", "", {}, {}, {}, {});
    option.deleteReplyRecord("u1", "r1", "");
    QTRY_VERIFY(task.size() == 1 && updated.size() == 1 && record.size() == 1);
    QVERIFY(task.first().first().value<TeamNet::TeamCaseTaskBean>().id.isEmpty());
    QVERIFY(!updated.first().first().value<TeamNet::UpdateTeamTaskReply>().result);
    QCOMPARE(record.first().first().value<Network::CommonReply>().result, 0);
}

// The last argument of each list call comes back from replyUserData(), but only while the signal
// is being delivered, so the lambdas read it inside the slot. Each answer is awaited before the
// next call, which fixes the order "1", "2", "3". After the last delivery the value is empty
// again.
void tst_TeamOption::listsCarryTheirUserData()
{
    TeamOption option(nullptr);
    QStringList seen;
    connect(&option, &TeamOption::signalGetTeamCaseTaskListNew, this,
            [&] { seen << option.replyUserData(); });
    connect(&option, &TeamOption::signalGetOtherLawyerList, this, [&] { seen << option.replyUserData(); });
    connect(&option, &TeamOption::signalGetLocalOfficeLawyerList, this,
            [&] { seen << option.replyUserData(); });
    option.getTeamCaseTaskListNew("u1", "", "", 100, 0, 0, "", "20", "1");
    QTRY_COMPARE(seen.size(), 1);
    option.getOtherLawyerList("u1", "", 0, "", "2");
    QTRY_COMPARE(seen.size(), 2);
    option.getLocalOfficeLawyerList("u1", "", "", "3");
    QTRY_COMPARE(seen, (QStringList{"1", "2", "3"}));
    QVERIFY(option.replyUserData().isEmpty());
}

// Checks that a large office is read outside the reply slot, that a later and much smaller reply
// does not overtake it, and that destroying the option in the middle of a read is harmless to the
// receivers.
void tst_TeamOption::ownOfficeIsReadAsideInOrder()
{
    // The search "a" finds a large office, "ab" one lawyer.
    const int large = 50000;
    QByteArray office = R"({"letterList":["A"],"lawyerList":[)";
    for (int i = 0; i < large; ++i) {
        // %1 is the separating comma, empty for the first entry, and both places marked %2 take
        // the index: entry 1 becomes ,{"allUserId":"p1", ...}. The text is assembled by hand as
        // one valid JSON array.
        office += QStringLiteral(R"(%1{"allUserId":"p%2","realname":"律师%2","letter":"A"})")
                      .arg(i ? "," : "")
                      .arg(i)
                      .toUtf8();
    }
    office += "]}";
    m_service.onAction("allUserController", "getLocalOfficeLawyerList",
                       [office](const FakeService::Request &r) {
                           return FakeService::Reply::json(
                               r.field("keyword") == "a" ? office : R"({"lawyerList":[{"allUserId":"p1"}]})");
                       });
    // Held by pointer so that the test can destroy it while an office is still being read.
    auto option = std::make_unique<TeamOption>(nullptr);
    QVector<QPair<QString, int>> seen;
    connect(option.get(), &TeamOption::signalGetLocalOfficeLawyerList, this,
            [&](const TeamNet::LocalOfficeLawyer &reply) {
                seen.append({option->replyUserData(), reply.lawyerList.size()});
            });
    // Connected after the option's own reply slot: what that slot left undone.
    int seenWhenReplied = -1;
    // Slots on a direct connection run in the order they were connected, so this one takes its
    // snapshot right after the option has dealt with the reply. The value -1 means that no reply
    // has come yet.
    connect(option->findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished, this,
            [&] { seenWhenReplied = seen.size(); });

    // The reply slot hands the office to a worker and returns at once.
    option->getLocalOfficeLawyerList("u1", "a", "", "1");
    // Zero means that the reply has been handled but no office delivered. Had the office been read
    // inside the slot, the snapshot would be 1.
    QTRY_COMPARE(seenWhenReplied, 0);
    // A newer reply, read at once, still comes after it.
    option->getLocalOfficeLawyerList("u1", "ab", "", "2");
    QTRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen, (QVector<QPair<QString, int>>{{"1", large}, {"2", 1}}));
    QVERIFY(option->replyUserData().isEmpty());

    // An office read for an object that is gone by then is dropped.
    seenWhenReplied = -1;
    option->getLocalOfficeLawyerList("u1", "a", "", "3");
    // Two offices have been delivered by now, so 2 again means that the third reply has arrived
    // and its office is still to come.
    QTRY_COMPARE(seenWhenReplied, 2);
    option.reset();
    // The count has to fall to zero even though the receiver is gone, or anything waiting for
    // replies to finish would wait for ever.
    QTRY_COMPARE(RepliesInFlight::count(), 0);
    // The read goes on after its owner: what it gives, once it is done, reaches
    // no one.
    QTRY_COMPARE(RepliesReadAside::pool()->activeThreadCount(), 0);
    TestEnv::settle();
    QCOMPARE(seen.size(), 2);
}

// Holds a read on its worker thread with a semaphore and checks that it counts as a reply in
// flight until it has been delivered.
void tst_TeamOption::readAsideCountsAsAReplyInFlight()
{
    // Replies left from earlier tests must be finished first; only then can the count of 1 below
    // be put down to this read.
    QTRY_COMPARE(RepliesInFlight::count(), 0);
    QObject owner;
    auto *aside = new RepliesReadAside(&owner);
    // Declared before the guard and therefore destroyed after it: the guard waits until the worker
    // has left acquire() before the semaphore goes away.
    QSemaphore release;
    // A failed check returns early: the read is let go and waited for.
    const auto unblock = qScopeGuard([&release] {
        release.release();
        RepliesReadAside::pool()->waitForDone();
    });
    bool delivered = false;
    // The first callable produces the records on a worker thread, the second receives them. Were
    // the first run in this thread, acquire() would block the test here for good.
    aside->read(
        [&release] {
            release.acquire();
            return QVariant(1);
        },
        [&delivered](const QVariant &) { delivered = true; });
    // Still reading: whoever waits for the program to settle waits for it.
    QCOMPARE(RepliesInFlight::count(), 1);
    release.release();
    QTRY_VERIFY(delivered);
    // Waited for separately, since the count need not have dropped at the moment the records are
    // delivered.
    QTRY_COMPARE(RepliesInFlight::count(), 0);
}

// Two reads are made ready together, and the receiver of the first deletes their owner. The second
// result must then be dropped, although it was complete before the first one was delivered.
void tst_TeamOption::readsAfterTheOwnerClosesAreDropped()
{
    // On the heap because the first delivery deletes it. Whatever hands out the records must
    // therefore cope with its owner disappearing during the call.
    auto *owner = new QObject;
    auto *aside = new RepliesReadAside(owner);
    QSemaphore release;
    // A failed check returns early: the read is let go and waited for.
    const auto unblock = qScopeGuard([&release] {
        release.release();
        RepliesReadAside::pool()->waitForDone();
    });
    QStringList delivered;
    aside->read(
        [&release] {
            release.acquire();
            return QVariant(QStringLiteral("first"));
        },
        [&](const QVariant &records) {
            delivered << records.toString();
            // The receiver closes its dialog on the records.
            delete owner;
        });
    // This read finishes at once but was asked for second, so its result has to wait until the
    // first one has been delivered.
    aside->read([] { return QVariant(QStringLiteral("second")); },
                [&](const QVariant &records) { delivered << records.toString(); });
    // The second read is over, its thread free again, while the first still
    // waits: both are ready when the first is handed back.
    QTRY_COMPARE(RepliesReadAside::pool()->activeThreadCount(), 1);
    release.release();
    QTRY_VERIFY(!delivered.isEmpty());
    QCOMPARE(delivered, QStringList{QStringLiteral("first")});
    // The dropped read must leave the count as well, even though its receiver is never called.
    QTRY_COMPARE(RepliesInFlight::count(), 0);
    TestEnv::settle();
    // Compared once more after the events have settled, so that a late delivery of "second" would
    // be caught.
    QCOMPARE(delivered, QStringList{QStringLiteral("first")});
}

// Fills both pools with blocked jobs and checks that a read still completes, which it can only do
// on threads that belong to neither pool.
void tst_TeamOption::readsAsideDoNotQueueBehindFileWork()
{
    // Every thread of the file threads and of Qt's shared pool busy with a
    // long job, as with large files being copied and hashed.
    QSemaphore release;
    QList<QThreadPool *> pools{FileWork::pool(), QThreadPool::globalInstance()};
    // Counts the jobs started so far. The guard releases exactly that many permits, one for each
    // acquire(), even if a check fails when only the first pool has been filled.
    int jobs = 0;
    const auto finishJobs = qScopeGuard([&] {
        release.release(jobs);
        for (QThreadPool *pool : qAsConst(pools))
            pool->waitForDone();
    });
    for (QThreadPool *pool : qAsConst(pools)) {
        // One job per thread. With pools of 4 and 8 threads, jobs would end at 12.
        for (int i = 0; i < pool->maxThreadCount(); ++i, ++jobs)
            pool->start([&release] { release.acquire(); });
        // Waits until every thread is really taken; a thread still free could run the read and let
        // the test pass for the wrong reason.
        QTRY_COMPARE(pool->activeThreadCount(), pool->maxThreadCount());
    }

    QObject owner;
    auto *aside = new RepliesReadAside(&owner);
    bool delivered = false;
    aside->read([] { return QVariant(1); }, [&delivered](const QVariant &) { delivered = true; });
    // The blocked jobs are still held at this point and are released only when the guard runs at
    // the end of the function.
    QTRY_VERIFY(delivered);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it; the private slots are found as tests through that meta-object.
QTEST_MAIN(tst_TeamOption)
#include "tst_TeamOption.moc"
