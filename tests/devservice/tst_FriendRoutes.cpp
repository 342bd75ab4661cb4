/*
 * Checks friends, friend requests and groups by posting forms to one service process that runs for
 * the whole test class. Changes therefore stay from one test function to the next, and the
 * functions that check seeded data come before those that change the same data. post() sends a
 * request, ok() reduces the reply to success or failure, and page() and groups() turn it into the
 * client's types. Two tests also compare the service with the seeded IM world, and one reads the
 * groups file that the running service writes for the IM side.
 */
#include "team/net/FriendNet.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

// Keeps the order and any repeated names, so a comparison with a list is exact.
QStringList namesOf(const QVector<FriendNet::Friend> &friends)
{
    QStringList names;
    for (const FriendNet::Friend &one : friends)
        names << one.name;
    return names;
}

} // namespace

// Drives the friends and groups of the real torvale-devservice program,
// reading the answers with the client's readers.
class tst_FriendRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs these slots in the order of declaration. The seeded group counts below hold
    // only as long as groupsAreChangedByTheirMembersOnly() has not added its group yet, so mind
    // the shared state when moving or adding a test.
    void seededFriendsAndRequests();
    void requestsWaitingForTheUserArePendingInTheImWorld();
    void friendAddPermissionIsKept();
    void requestsAreAnsweredFromBothSides();
    void seededGroupsAreTheImWorldsGroups();
    void groupsAreChangedByTheirMembersOnly();
    void memberCardsAndSearch();

private:
    // Returns the document and not an object because the replies differ: getTeamGroupList answers
    // with an array, the other actions with an object. Fields is a list, so a key such as
    // "userList" may be sent several times.
    QJsonDocument post(const QString &controller, const QString &action, const Fields &fields)
    {
        Fields all{{"urlId", controller}, {"actId", action}};
        all += fields;
        return m_service.postForm(all);
    }
    // Only a JSON true counts as success. A missing "result", a string or a reply that is no
    // object all give false.
    bool ok(const QString &controller, const QString &action, const Fields &fields)
    {
        return post(controller, action, fields).object().value("result") == QJsonValue(true);
    }
    // Pages are counted from 0, so with a totalPage of 1 page 1 is already past the end.
    FriendNet::FriendList page(const QString &action, const QString &user, int pageNum = 0)
    {
        return parseFriendList(
            post("friendController", action, {{"allUserId", user}, {"pageNum", QString::number(pageNum)}})
                .object());
    }
    // With friendFlag set to "1" a keyword search also finds groups the user does not belong to;
    // without it only the user's own groups are searched.
    QVector<FriendNet::FriendGroup> groups(const QString &user, const QString &teamType,
                                           const QString &keyword = QString(),
                                           const QString &friendFlag = QString())
    {
        QVector<FriendNet::FriendGroup> list;
        parseFriendGroupList(
            post("teamOrgGroupController", "getTeamGroupList",
                 {{"allUserId", user}, {"teamType", teamType}, {"keyword", keyword}, {"friend", friendFlag}})
                .array(),
            list);
        return list;
    }

    // The path handed to the service at its start and read again in
    // groupsAreChangedByTheirMembersOnly().
    QString imGroupsFile() const { return m_imDir.filePath(QStringLiteral("groups.json")); }

    // Declared before m_service and so destroyed after it: the directory still exists while the
    // service object is being destroyed.
    QTemporaryDir m_imDir;
    DevServiceProcess m_service;
};

void tst_FriendRoutes::initTestCase()
{
    QVERIFY(m_imDir.isValid());
    // A program receives its environment when it is launched, so the variable must be set before
    // start(). It is removed afterwards to keep it from processes started later.
    qputenv("TORVALE_IM_WORLD_GROUPS", imGroupsFile().toLocal8Bit());
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    qunsetenv("TORVALE_IM_WORLD_GROUPS");
}

void tst_FriendRoutes::cleanupTestCase()
{
    m_service.stop();
}

void tst_FriendRoutes::seededFriendsAndRequests()
{
    const FriendNet::FriendList friends = page("myFriends", "u1001");
    QCOMPARE(namesOf(friends.list), QStringList{"李思涵"});
    // Status 1 marks an accepted friend; requestsAreAnsweredFromBothSides() sends the same value
    // to accept a request.
    QCOMPARE(friends.list.first().status, 1);
    QCOMPARE(friends.list.first().memberAccount, QString("lawyer_li"));
    QCOMPARE(friends.pageNum, 0);
    QCOMPARE(friends.totalPage, 1);

    // insert() replaces an earlier entry with the same status, so the map holds one office for
    // each status and serves only to show which of them occur.
    QMap<int, QString> byStatus;
    const FriendNet::FriendList requests = page("myNewFriends", "u1001");
    for (const FriendNet::Friend &request : requests.list)
        byStatus.insert(request.status, request.allOfficeName);
    QVERIFY(byStatus.contains(4));
    QVERIFY(byStatus.contains(3));
    QVERIFY(byStatus.contains(5));
    // The request from another office.
    bool otherOffice = false;
    // Several requests may have status 4, and the map keeps just one of them, so the office is
    // looked for in the full list.
    for (const FriendNet::Friend &request : requests.list)
        otherOffice |= request.status == 4 && request.allOfficeName == QString("杭州正衡律师事务所");
    QVERIFY(otherOffice);
    // A page past the end is empty; an unknown user has nothing.
    QVERIFY(page("myFriends", "u1001", 1).list.isEmpty());
    QVERIFY(page("myFriends", "nobody").list.isEmpty());
}

void tst_FriendRoutes::requestsWaitingForTheUserArePendingInTheImWorld()
{
    // Accepting goes to the IM service first, so each request that waits for
    // 张明远 must wait there too.
    QFile world(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json");
    QVERIFY(world.open(QIODevice::ReadOnly));
    QStringList pending;
    for (const QJsonValue &value :
         QJsonDocument::fromJson(world.readAll()).object().value("friendRequests").toArray()) {
        // The owner is the account that received the request, and the pending identifier is the
        // account that sent it. The latter is what memberAccount is compared with below.
        const QJsonObject request = value.toObject();
        if (request.value("owner").toString() == QLatin1String("lawyer_zhang"))
            pending << request.value("friend_add_pendency_identifier").toString();
    }
    int waiting = 0;
    for (const FriendNet::Friend &request : page("myNewFriends", "u1001").list) {
        // Status 4 is a request that waits for the user's answer; the others need no counterpart
        // on the IM side.
        if (request.status != 4)
            continue;
        ++waiting;
        QVERIFY2(pending.contains(request.memberAccount), qPrintable(request.memberAccount));
    }
    // Without this count the loop would also pass on an empty list.
    QVERIFY(waiting >= 2);
}

void tst_FriendRoutes::friendAddPermissionIsKept()
{
    QVERIFY(ok("allUserController", "updateIMAllowType",
               {{"allUserId", "u1001"}, {"allowType", "AllowType_Type_DenyAny"}}));
    // The user exists but the value is not a known one; in the next call it is the other way
    // round. Both must be refused.
    QVERIFY(!ok("allUserController", "updateIMAllowType",
                {{"allUserId", "u1001"}, {"allowType", "AllowType_Type_Other"}}));
    QVERIFY(!ok("allUserController", "updateIMAllowType",
                {{"allUserId", "nobody"}, {"allowType", "AllowType_Type_AllowAny"}}));
    // The next login brings the kept value.
    const QJsonObject login =
        post("loginController", "login", {{"account", "13800000001"}, {"password", "torvale123"}}).object();
    // Finding DenyAny also shows that the two refused calls have not overwritten the kept value.
    QCOMPARE(login.value("bean").toObject().value("allowType").toString(), QString("AllowType_Type_DenyAny"));
}

void tst_FriendRoutes::requestsAreAnsweredFromBothSides()
{
    // 王浩然 asks 李思涵; only she can answer, and only once.
    QVERIFY(ok("friendController", "addFriend",
               {{"allUserId", "u1003"}, {"friendUserId", "u1002"}, {"describe", "你好"}}));
    // A second request to the same person is refused while the first one is still open.
    QVERIFY(!ok("friendController", "addFriend",
                {{"allUserId", "u1003"}, {"friendUserId", "u1002"}, {"describe", "再问"}}));
    // The sender cannot accept his own request: here u1003 acts, although the answer is up to
    // u1002.
    QVERIFY(!ok("friendController", "updateFriendStatus",
                {{"allUserId", "u1003"}, {"friendUserId", "u1002"}, {"status", "1"}}));
    QVERIFY(ok("friendController", "updateFriendStatus",
               {{"allUserId", "u1002"}, {"friendUserId", "u1003"}, {"status", "1"}}));
    // The request has been accepted, so a later status 2 comes too late.
    QVERIFY(!ok("friendController", "updateFriendStatus",
                {{"allUserId", "u1002"}, {"friendUserId", "u1003"}, {"status", "2"}}));
    // One acceptance makes the friendship appear in the lists of both users.
    QVERIFY(namesOf(page("myFriends", "u1003").list).contains("李思涵"));
    QVERIFY(namesOf(page("myFriends", "u1002").list).contains("王浩然"));

    // Lawyers of other offices can be asked; unknown users ask nobody.
    QVERIFY(ok("friendController", "addFriend",
               {{"allUserId", "u1002"}, {"friendUserId", "ol7010"}, {"describe", ""}}));
    QVERIFY(!ok("friendController", "addFriend",
                {{"allUserId", "nobody"}, {"friendUserId", "u1002"}, {"describe", ""}}));

    // Deleting takes friends only, from both sides.
    QVERIFY(!ok("friendController", "deleteFriend",
                {{"allUserId", "u1002"}, {"friendUserIds", "u1003"}, {"friendUserIds", "ol7010"}}));
    QVERIFY(ok("friendController", "deleteFriend", {{"allUserId", "u1002"}, {"friendUserIds", "u1003"}}));
    // u1002 has deleted the friendship, and it is gone from the list of u1003 too.
    QVERIFY(!namesOf(page("myFriends", "u1003").list).contains("李思涵"));
}

void tst_FriendRoutes::seededGroupsAreTheImWorldsGroups()
{
    QFile world(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json");
    QVERIFY(world.open(QIODevice::ReadOnly));
    QStringList imGroups;
    for (const QJsonValue &group :
         QJsonDocument::fromJson(world.readAll()).object().value("groups").toArray())
        imGroups << group.toObject().value("group_detial_info_group_id").toString();

    // Collects the groups of all four types. The empty type stands for plain chat groups and must
    // not bring the others as well, which the teamType comparison checks.
    QStringList listed;
    for (const char *type : {"", "organization", "task", "lawcase"}) {
        for (const FriendNet::FriendGroup &group : groups("u1001", type)) {
            QCOMPARE(group.teamType, QString(type));
            listed << group.groupId;
        }
    }
    // The two sources need not agree on the order, so both are sorted. Comparing lists and not
    // sets also catches a group that is listed twice.
    listed.sort();
    imGroups.sort();
    QCOMPARE(listed, imGroups);

    const QVector<FriendNet::FriendGroup> chats = groups("u1001", "");
    QCOMPARE(chats.size(), 1);
    QCOMPARE(chats.first().allUserId, QString("u1001"));
    QCOMPARE(chats.first().memberList.size(), 3);
    // The owner comes first in the member list and has the role Admin.
    QCOMPARE(chats.first().memberList.first().role, QString("Admin"));
    // The chat group shares a file that can be fetched.
    QCOMPARE(chats.first().fileList.size(), 1);
    const Network::AllFileModel shared = chats.first().fileList.first();
    QCOMPARE(shared.name, QString("交流群须知.txt"));
    QVERIFY2(shared.url.startsWith(m_service.baseUrl() + "/"), qPrintable(shared.url));
    // This counts characters after decoding UTF-8, while the next comparison counts bytes, the
    // unit of the size in the file entry. The two numbers differ as soon as the text has
    // characters outside ASCII.
    QCOMPARE(QString::fromUtf8(m_service.get(shared.url)).size(), 39);
    QCOMPARE(m_service.get(shared.url).size(), shared.size.toInt());
    const QVector<FriendNet::FriendGroup> teams = groups("u1001", "organization");
    QCOMPARE(teams.size(), 1);
    // u1001 sees this group although it belongs to u1002, so membership is enough to have it
    // listed.
    QCOMPARE(teams.first().allUserId, QString("u1002"));

    // Task groups belong to seeded tasks.
    const QJsonArray tasks = post("teamCaseTaskController", "getTeamCaseTaskListNew",
                                  {{"allUserId", "u1001"},
                                   {"lawCaseId", ""},
                                   {"advisoryUnitId", ""},
                                   {"keyword", ""},
                                   {"pageNum", "0"},
                                   {"taskType", "0"},
                                   {"pageSize", "20"},
                                   {"status", ""}})
                                 .object()
                                 .value("list")
                                 .toArray();
    QStringList taskIds;
    for (const QJsonValue &task : tasks)
        taskIds << task.toObject().value("id").toString();
    const QVector<FriendNet::FriendGroup> taskGroups = groups("u1001", "task");
    // Makes sure that the loop below has something to check; fromModuleId is the link from a group
    // to its task.
    QVERIFY(taskGroups.size() >= 2);
    for (const FriendNet::FriendGroup &group : taskGroups)
        QVERIFY2(taskIds.contains(group.fromModuleId), qPrintable(group.fromModuleId));
}

void tst_FriendRoutes::groupsAreChangedByTheirMembersOnly()
{
    // Both members are sent under the repeated key "userList". u1003 comes second there but
    // creates the group, and so becomes its owner and the first member with the role Admin.
    const FriendNet::FriendGroup created = parseFriendGroup(post("teamOrgGroupController", "addTeamGroup",
                                                                 {{"allUserId", "u1003"},
                                                                  {"name", "执行小组"},
                                                                  {"teamType", ""},
                                                                  {"userList", "u1002"},
                                                                  {"userList", "u1003"}})
                                                                .object());
    QVERIFY(!created.teamId.isEmpty());
    QCOMPARE(created.allUserId, QString("u1003"));
    // The IM stand-in of the running program learns of the group.
    QFile imGroups(imGroupsFile());
    QVERIFY(imGroups.open(QIODevice::ReadOnly));
    const QJsonArray imWorld = QJsonDocument::fromJson(imGroups.readAll()).object().value("groups").toArray();
    // Stays empty if the file has no group with this id, and the name comparison below then fails.
    QJsonObject imGroup;
    for (const QJsonValue &entry : imWorld) {
        if (entry.toObject().value("group_detial_info_group_id").toString() == created.groupId)
            imGroup = entry.toObject();
    }
    QCOMPARE(imGroup.value("group_detial_info_group_name").toString(), QString("执行小组"));
    QVERIFY(!imGroup.value("group_detial_info_owener_identifier").toString().isEmpty());
    QCOMPARE(created.memberList.size(), 2);
    QCOMPARE(created.memberList.first().role, QString("Admin"));
    // The group must also reach u1002, who was only named as a member.
    bool listed = false;
    for (const FriendNet::FriendGroup &group : groups("u1002", ""))
        listed |= group.teamId == created.teamId;
    QVERIFY(listed);

    const Fields team{{"teamId", created.teamId}};
    QVERIFY(ok("teamOrgGroupController", "updateTeamName", team + Fields{{"name", "执行一组"}}));
    // The same action with an unknown team id is refused.
    QVERIFY(!ok("teamOrgGroupController", "updateTeamName", Fields{{"teamId", "tg0"}, {"name", "x"}}));
    QVERIFY(ok("teamOrgGroupController", "updateTeamNotice", team + Fields{{"introduction", "周五开会"}}));
    // u1001 is not in the group yet and cannot add himself.
    QVERIFY(!ok("teamOrgGroupController", "updateTeamMember",
                Fields{{"allUserId", "u1001"}, {"teamId", created.teamId}, {"memberId", "u1001"}}));
    // A plain member may add others. u1002 names herself and u1001, and the detail below counts
    // three members: she is not added twice, and u1003 is not dropped for being left out.
    QVERIFY(ok("teamOrgGroupController", "updateTeamMember",
               Fields{{"allUserId", "u1002"},
                      {"teamId", created.teamId},
                      {"memberId", "u1002"},
                      {"memberId", "u1001"}}));

    const FriendNet::GroupDetailInfo detail =
        parseGroupDetailInfo(post("teamOrgGroupController", "getTeamDetail",
                                  {{"allUserId", "u1001"}, {"groupId", created.groupId}})
                                 .object());
    QCOMPARE(detail.teamInfo.name, QString("执行一组"));
    QCOMPARE(detail.teamInfo.introduction, QString("周五开会"));
    QCOMPARE(detail.teamInfo.memberList.size(), 3);
    // The setting a new member starts with, before any updateMsgFlag call.
    QCOMPARE(detail.msgFlag, QString("AcceptAndNotify"));
    // The setting is addressed by member account, not by user id. lawyer_zhang is the account of
    // u1001, whose detail shows the new value below.
    QVERIFY(ok("teamOrgGroupController", "updateMsgFlag",
               {{"memberAccount", "lawyer_zhang"}, {"groupId", created.groupId}, {"msgFlag", "Discard"}}));
    // This account does not belong to a member of the group, so there is no setting to change.
    QVERIFY(!ok("teamOrgGroupController", "updateMsgFlag",
                {{"memberAccount", "lawyer_ol7001"}, {"groupId", created.groupId}, {"msgFlag", "Discard"}}));
    QCOMPARE(parseGroupDetailInfo(post("teamOrgGroupController", "getTeamDetail",
                                       {{"allUserId", "u1001"}, {"groupId", created.groupId}})
                                      .object())
                 .msgFlag,
             QString("Discard"));
    // A user outside the group gets a reply without "teamInfo".
    QVERIFY(!post("teamOrgGroupController", "getTeamDetail",
                  {{"allUserId", "ol7001"}, {"groupId", created.groupId}})
                 .object()
                 .contains("teamInfo"));

    // The owner dissolves; members quit.
    QVERIFY(!ok("teamOrgGroupController", "deleteTeamGroup",
                {{"allUserId", "u1002"}, {"teamId", created.teamId}}));
    // The owner cannot quit, which would leave the group without one; he has to dissolve it.
    QVERIFY(
        !ok("teamOrgGroupController", "quitTeamGroup", {{"allUserId", "u1003"}, {"teamId", created.teamId}}));
    QVERIFY(
        ok("teamOrgGroupController", "quitTeamGroup", {{"allUserId", "u1002"}, {"teamId", created.teamId}}));
    // The add-friend search finds groups the caller is not in.
    QVERIFY(groups("u1002", "", "执行").isEmpty());
    QCOMPARE(groups("u1002", "", "执行", "1").size(), 1);
    QVERIFY(ok("teamOrgGroupController", "deleteTeamGroup",
               {{"allUserId", "u1003"}, {"teamId", created.teamId}}));
    // The test for an empty list has to come first, because first() must not be called on one.
    QVERIFY(groups("u1003", "").isEmpty() || groups("u1003", "").first().teamId != created.teamId);
}

void tst_FriendRoutes::memberCardsAndSearch()
{
    const QJsonObject card =
        post("teamOrgGroupController", "getMemberDetail", {{"memberAccount", "lawyer_li"}})
            .object()
            .value("userInfo")
            .toObject();
    QCOMPARE(card.value("realname").toString(), QString("李思涵"));
    QCOMPARE(card.value("allOfficeName").toString(), QString("杭州明理律师事务所"));
    // Compares the complete set of keys, so an additional field in the card fails the test just
    // like a missing one.
    QStringList keys = card.keys();
    keys.sort();
    QCOMPARE(keys,
             (QStringList{"allOfficeName", "allUserId", "headUrl", "memberAccount", "name", "realname"}));
    // An unknown account gets a reply without "userInfo", not an empty card.
    QVERIFY(!post("teamOrgGroupController", "getMemberDetail", {{"memberAccount", "nobody"}})
                 .object()
                 .contains("userInfo"));

    const QJsonArray members = post("teamOrgGroupController", "getTeamMembers",
                                    {{"allUserId", "u1001"}, {"teamType", "organization"}})
                                   .object()
                                   .value("list")
                                   .toArray();
    QCOMPARE(members.size(), 3);

    const QJsonObject found =
        post("teamOrgGroupController", "searchChat", {{"allUserId", "u1001"}, {"keyword", "李"}}).object();
    // One searchChat reply carries friends under "friendList" and groups under "teamList", each
    // read by its own parser.
    QVector<FriendNet::Friend> friends;
    parseFriendArray(found.value("friendList").toArray(), friends);
    QCOMPARE(namesOf(friends), QStringList{"李思涵"});
    QVector<FriendNet::FriendGroup> teams;
    parseFriendGroupList(
        post("teamOrgGroupController", "searchChat", {{"allUserId", "u1001"}, {"keyword", "明远"}})
            .object()
            .value("teamList")
            .toArray(),
        teams);
    QCOMPARE(teams.size(), 2);
}

// Runs on a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(tst_FriendRoutes)
#include "tst_FriendRoutes.moc"
