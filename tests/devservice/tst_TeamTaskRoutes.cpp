/*
 * Posts form requests to a service process that is started once and shared by the test functions
 * below, then compares the parsed answers with seeded records. The private helpers build a request
 * in layers: list() fills in the list filters, task() names the controller, and post() sends the
 * whole form. Data changed by one function stays visible to the next, and Qt Test runs the slots
 * in declaration order. For that reason the two functions that add something, a task and a reply,
 * also delete it before they end.
 */
#include "team/net/TeamNet.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

// Keeps the order of the answer, so comparing the result with a fixed list checks the sorting as
// well as the content.
QStringList idsOf(const QVector<TeamNet::TeamCaseTaskBean> &tasks)
{
    QStringList ids;
    for (const TeamNet::TeamCaseTaskBean &task : tasks)
        ids << task.id;
    return ids;
}

} // namespace

// Drives the team tasks and the other offices' lawyers of the real
// torvale-devservice program, reading the answers with the client's readers.
class tst_TeamTaskRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void seededTasksOfACase();
    void listStatesAndPages_data();
    void listStatesAndPages();
    void tasksAreChangedByTheirCreatorOnly();
    void repliesAreAddedAndDeletedByTheirAuthor();
    void otherOfficesArePagedFromZero();
    void ownOfficeLetters();

private:
    // Puts urlId and actId in front and appends the caller's fields in their given order. Fields
    // is a sequence of name and value pairs, which is why tests can later change one entry by its
    // index.
    QJsonDocument post(const QString &controller, const QString &action, const Fields &fields)
    {
        Fields all{{"urlId", controller}, {"actId", action}};
        all += fields;
        return m_service.postForm(all);
    }
    QJsonDocument task(const QString &action, const Fields &fields)
    {
        return post("teamCaseTaskController", action, fields);
    }
    // Holds just for a JSON boolean true. A missing result, a number or an answer that is not an
    // object counts as false, so actions that answer with a number or an array have to be read
    // through task() instead.
    bool ok(const QString &action, const Fields &fields)
    {
        return task(action, fields).object().value("result") == QJsonValue(true);
    }
    // Sends the full set of filters each time, with empty text where the caller sets none. The
    // status codes asked for here (100, 101, 102) differ from the status inside a task, which the
    // tests see as 0 for open and 1 for ended. Pages count from 0.
    TeamNet::TeamCaseTaskBeanReply list(const QString &user, const QString &status,
                                        const QString &lawCaseId = QString(), int pageNum = 0,
                                        const QString &pageSize = "20")
    {
        return TeamNet::parseTeamCaseTaskBeanReply(
            task("getTeamCaseTaskListNew", {{"allUserId", user},
                                            {"lawCaseId", lawCaseId},
                                            {"advisoryUnitId", ""},
                                            {"keyword", ""},
                                            {"pageNum", QString::number(pageNum)},
                                            {"taskType", "0"},
                                            {"pageSize", pageSize},
                                            {"status", status}})
                .object());
    }

    DevServiceProcess m_service;
};

// Runs once before the other slots; if the start fails here, Qt Test skips the test functions
// instead of letting them fail one by one.
void tst_TeamTaskRoutes::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_TeamTaskRoutes::cleanupTestCase()
{
    m_service.stop();
}

// Checks the case's three tasks without relying on their order: each flag is collected with |=
// over the loop, so it is enough that one task matches. The second half reads one task in detail
// as another user, because isSelf and currentUser depend on who asks.
void tst_TeamTaskRoutes::seededTasksOfACase()
{
    const QVector<TeamNet::TeamCaseTaskBean> tasks = list("u1001", "", "c1002").list;
    QCOMPARE(tasks.size(), 3);
    bool byHim = false;
    bool forHim = false;
    bool ended = false;
    for (const TeamNet::TeamCaseTaskBean &one : tasks) {
        QCOMPARE(one.caseName, QString("刘晓梅与郑某买卖合同纠纷"));
        byHim |= one.isSelf && one.status == 0;
        forHim |= !one.isSelf && one.srcUserName == QString("李思涵") && one.status == 0;
        ended |= one.status == 1;
    }
    QVERIFY(byHim);
    QVERIFY(forHim);
    QVERIFY(ended);

    // u1002 works on tk5001 but did not create it, so isSelf is false, while the record she wrote
    // in it is marked as the current user's.
    const QJsonObject detail = task("getTeamCaseTask", {{"allUserId", "u1002"}, {"id", "tk5001"}}).object();
    const TeamNet::TeamCaseTaskBean bean = TeamNet::parseTeamCaseTaskBean(detail.value("bean").toObject());
    QCOMPARE(bean.name, QString("整理买卖合同纠纷证据目录"));
    QCOMPARE(bean.isSelf, false);
    QCOMPARE(bean.cooperatorList.size(), 1);
    QCOMPARE(bean.taskRecordList.size(), 1);
    QCOMPARE(bean.taskRecordList.first().allUserName, QString("李思涵"));
    QCOMPARE(bean.taskRecordList.first().currentUser, true);
    // Outsiders are refused.
    QCOMPARE(task("getTeamCaseTask", {{"allUserId", "u1003"}, {"id", "tk5001"}}).object().value("result"),
             QJsonValue(false));
}

// The same task falls under different codes for different users: tk5001 is 101 (tracking) for
// u1001 and 100 (to-do) for u1002. The last row sends no status at all and still expects nothing,
// so it checks access and not the state filter.
void tst_TeamTaskRoutes::listStatesAndPages_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("his to-do") << "u1001"
                               << "100" << QStringList{"tk5002"};
    QTest::newRow("his tracking") << "u1001"
                                  << "101" << QStringList{"tk5001"};
    QTest::newRow("his done") << "u1001"
                              << "102" << QStringList{"tk5003"};
    QTest::newRow("her to-do") << "u1002"
                               << "100" << QStringList{"tk5001"};
    QTest::newRow("outsider") << "ol7001"
                              << "" << QStringList();
}

void tst_TeamTaskRoutes::listStatesAndPages()
{
    QFETCH(QString, user);
    QFETCH(QString, status);
    QFETCH(QStringList, ids);
    const TeamNet::TeamCaseTaskBeanReply reply = list(user, status, "c1002");
    QCOMPARE(idsOf(reply.list), ids);
    QCOMPARE(reply.pageNum, 0);
    // Total can equal the number of ids because each expected list fits on one page of 20.
    QCOMPARE(reply.total, ids.size());
}

// Follows one new task through its life: created by u1002, changed, refused by a collaborator,
// ended and deleted. Each refused attempt comes before the permitted one, since afterwards the
// task would no longer be in the state that the refusal is meant to test.
void tst_TeamTaskRoutes::tasksAreChangedByTheirCreatorOnly()
{
    // The lambda is called on the spot so that added can be const although its members are filled
    // one at a time. The userList field carries a JSON array as text, hence the raw string.
    const TeamNet::AddTeamTaskReply added = [&] {
        const QJsonObject reply = task("addTeamWork", {{"allUserId", "u1002"},
                                                       {"taskType", "1"},
                                                       {"name", "准备庭审提纲"},
                                                       {"description", "列出争议焦点"},
                                                       {"lawCaseId", "c1002"},
                                                       {"advisoryUnitId", ""},
                                                       {"completedate", "2026-12-30 18:00:00"},
                                                       {"members", "[]"},
                                                       {"userList", R"(["u1001","u1003"])"}})
                                      .object();
        TeamNet::AddTeamTaskReply read;
        read.result = reply.value("result").toBool();
        read.bean = TeamNet::parseTeamCaseTaskBean(reply.value("bean").toObject());
        return read;
    }();
    QVERIFY(added.result);
    const QString id = added.bean.id;
    QVERIFY(!id.isEmpty());
    QVERIFY(added.bean.isSelf);
    // Creating the task places it in the collaborator's to-do list and in the creator's tracking
    // list at once.
    QVERIFY(idsOf(list("u1001", "100").list).contains(id));
    QVERIFY(idsOf(list("u1002", "101").list).contains(id));

    // Two pages of one task each, counted from 0.
    const TeamNet::TeamCaseTaskBeanReply second = list("u1002", "", "c1002", 1, "1");
    QCOMPARE(second.pageNum, 1);
    QCOMPARE(second.list.size(), 1);
    QVERIFY(second.totalPage >= 2);

    // allUserId has to stay the first entry, because byOwner replaces the user through index 0.
    // The new userList leaves out u1003, which the check after the update relies on.
    const Fields change{{"allUserId", "u1001"},  {"id", id},          {"lawCaseId", "c1002"},
                        {"unitId", ""},          {"taskType", "1"},   {"completedate", ""},
                        {"name", "改名"},        {"description", ""}, {"userList", R"(["u1001"])"},
                        {"delFileIdList", "[]"}, {"members", "[]"}};
    QVERIFY(!ok("updateTeamCaseTask", change));
    Fields byOwner = change;
    byOwner[0].second = "u1002";
    QVERIFY(ok("updateTeamCaseTask", byOwner));
    // 王浩然 is no longer a collaborator.
    QVERIFY(!idsOf(list("u1003", "").list).contains(id));

    // Refusing is for collaborators: the creator is turned down, and once u1001 has refused, the
    // task leaves his list under any status.
    QVERIFY(!ok("refuesTask", {{"allUserId", "u1002"}, {"taskId", id}}));
    QVERIFY(ok("refuesTask", {{"allUserId", "u1001"}, {"taskId", id}}));
    QVERIFY(!idsOf(list("u1001", "").list).contains(id));
    QVERIFY(!ok("endTask", {{"allUserId", "u1001"}, {"taskId", id}}));
    QVERIFY(ok("endTask", {{"allUserId", "u1002"}, {"taskId", id}}));
    QVERIFY(idsOf(list("u1002", "102").list).contains(id));
    // Ending works once; a second attempt fails even for the creator.
    QVERIFY(!ok("endTask", {{"allUserId", "u1002"}, {"taskId", id}}));
    QVERIFY(!ok("deleteTask", {{"allUserId", "u1001"}, {"taskId", id}}));
    QVERIFY(ok("deleteTask", {{"allUserId", "u1002"}, {"taskId", id}}));
    QVERIFY(!idsOf(list("u1002", "").list).contains(id));
}

// Adding a reply answers with a bare array of processes when it succeeds, and with something else
// when the user has no part in the task. Both outcomes are checked before the new reply is deleted
// again.
void tst_TeamTaskRoutes::repliesAreAddedAndDeletedByTheirAuthor()
{
    const QJsonDocument reply = task("addTaskReply", {{"allUserId", "u1001"},
                                                      {"taskId", "tk5002"},
                                                      {"replycontent", "初稿已上传"},
                                                      {"amrFileName", ""},
                                                      {"playTime", ""},
                                                      {"istrun", "0"},
                                                      {"atUserIdList", R"(["u1002"])"}});
    QVector<TeamNet::TaskProcess> processes;
    TeamNet::parseTaskProcessList(reply.array(), processes);
    QCOMPARE(processes.size(), 1);
    QCOMPARE(processes.first().content, QString("初稿已上传"));
    QCOMPARE(processes.first().chatAtList.size(), 1);
    const QString recordId = processes.first().id;
    QVERIFY(!task("addTaskReply", {{"allUserId", "u1003"}, {"taskId", "tk5002"}, {"replycontent", "x"}})
                 .isArray());

    // Asks the service anew on each call, so the same expression gives the count before and after
    // the deletion.
    const auto records = [&] {
        return TeamNet::parseTeamCaseTaskBean(
                   task("getTeamCaseTask", {{"allUserId", "u1002"}, {"id", "tk5002"}})
                       .object()
                       .value("bean")
                       .toObject())
            .taskRecordList.size();
    };
    QCOMPARE(records(), 1);
    const Fields remove{{"allUserId", "u1002"}, {"taskRecordId", recordId}, {"allFileId", ""}};
    // The result is a number here, 0 for refused and 1 for deleted, so ok() would not recognise
    // success.
    QCOMPARE(task("deleteReplyRecord", remove).object().value("result").toInt(), 0);
    Fields byAuthor = remove;
    byAuthor[0].second = "u1001";
    QCOMPARE(task("deleteReplyRecord", byAuthor).object().value("result").toInt(), 1);
    QCOMPARE(records(), 0);
}

// Walks through all pages and checks that together they hold each lawyer exactly once, with nobody
// from the user's own office.
void tst_TeamTaskRoutes::otherOfficesArePagedFromZero()
{
    const auto page = [&](int number, const QString &keyword = QString()) {
        return TeamNet::parseLawyerInfoReply(post("allUserController", "getOtherLawyerList",
                                                  {{"allUserId", "u1001"},
                                                   {"keyword", keyword},
                                                   {"pageNum", QString::number(number)},
                                                   {"friend", ""}})
                                                 .object());
    };
    const TeamNet::LawyerInfoReply first = page(0);
    QVERIFY(first.totleNum >= 25);
    QCOMPARE(first.pageNum, 0);
    QVERIFY(first.totalPage >= 3);
    QStringList seen;
    for (int number = 0; number < first.totalPage; ++number) {
        for (const Network::LawyerInfo &lawyer : page(number).list) {
            QVERIFY(lawyer.officename != QString("杭州明理律师事务所"));
            seen << lawyer.allUserId;
        }
    }
    // If two pages overlapped, removing duplicates would leave fewer ids than totleNum, and so
    // would a lawyer left out between pages.
    seen.removeDuplicates();
    QCOMPARE(seen.size(), first.totleNum);
    // Counting from 0, the last page is totalPage - 1. With three pages these are 0, 1 and 2, and
    // page 3 must be empty.
    QVERIFY(page(first.totalPage).list.isEmpty());
    QCOMPARE(page(0, "白").totleNum, 1);
}

void tst_TeamTaskRoutes::ownOfficeLetters()
{
    const TeamNet::LocalOfficeLawyer office =
        TeamNet::parseLocalOfficeLawyer(post("allUserController", "getLocalOfficeLawyerList",
                                             {{"allUserId", "u1001"}, {"keyword", ""}, {"friend", ""}})
                                            .object());
    // The extra parentheses are needed: without them the preprocessor would split the braced list
    // at its commas into further macro arguments.
    QCOMPARE(office.letterList, (QStringList{"L", "W", "Z"}));
    QCOMPARE(office.lawyerList.size(), 3);
}

// Needs just an event loop and no GUI. The moc file is included because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(tst_TeamTaskRoutes)
#include "tst_TeamTaskRoutes.moc"
