/*
 * Calls the friends and groups client and checks its two directions separately: the form and
 * upload tests look at the fields, header and file parts that arrive at a local service, and the
 * reply tests look at the signals that scripted bodies produce. The service is shared, and its
 * routes, requests and fallback are reset before each test and data row. Replies come through the
 * event loop, so a test connects its spies first, then sends, then waits. The last test points the
 * client at a dead port and has to put the service back.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "common/Global.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/ServerSetting.h"
#include "team/net/FriendOption.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Send = std::function<void(FriendOption &)>;
// QTest keeps the values of a data table in QVariant, which needs the type declared here. With it
// a data row can carry the call to make along with the form it should give.
Q_DECLARE_METATYPE(Send)

// The friends and groups client against the fake service: the forms it posts
// and how its replies turn into signals.
class tst_FriendOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void forms_data();
    void forms();
    void uploadsFilesAsParts();
    void resultReplies_data();
    void resultReplies();
    void recordReplies();
    void notJsonReplies();
    void groupListCarriesItsUserData();
    void refusedConnectionEmitsNothing();

private:
    FakeService m_service;
    // Takes the cache, the directory set for FileUpDownLoadDataBase and the file to upload, and is
    // removed with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

// Both directories are redirected before the first FriendOption is made, so what is written there
// lands in the temporary folder.
void tst_FriendOption::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
}

// The empty object is a reply without any of the keys the client looks for. Tests that care about
// the body replace it by a route or by a fallback of their own.
void tst_FriendOption::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_FriendOption::cleanupTestCase()
{
    m_service.stop();
}

// names and values run in parallel and in the order the fields are sent. They leave out urlId and
// actId at the start and clientFlag at the end, which forms adds for each row.
void tst_FriendOption::forms_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    // The number travels as a request header and not in the form, and it is different for each of
    // the methods listed here.
    QTest::addColumn<QByteArray>("actionId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("myFriends") << Send([](FriendOption &o) { o.myFriends("u1", 0); }) << "friendController"
                               << "myFriends" << QByteArray("0") << QStringList{"allUserId", "pageNum"}
                               << QStringList{"u1", "0"};
    // The keyword contains the character that separates form fields, so it has to be escaped to
    // arrive as one value and not to split the form.
    QTest::newRow("getTeamGroupList")
        << Send([](FriendOption &o) { o.getTeamGroupList("u1", "organization", "a&b", "1"); })
        << "teamOrgGroupController"
        << "getTeamGroupList" << QByteArray("2") << QStringList{"allUserId", "teamType", "keyword", "friend"}
        << QStringList{"u1", "organization", "a&b", "1"};
    QTest::newRow("updateFriendStatus")
        << Send([](FriendOption &o) { o.updateFriendStatus("u1", "f1", 2); }) << "friendController"
        << "updateFriendStatus" << QByteArray("5") << QStringList{"allUserId", "friendUserId", "status"}
        << QStringList{"u1", "f1", "2"};
    // A list of ids is sent as the same field once for each id, in the order given: f1 and f2 make
    // two friendUserIds fields.
    QTest::newRow("deleteFriend repeats its ids")
        << Send([](FriendOption &o) {
               o.deleteFriend("u1", {"f1", "f2"});
           })
        << "friendController"
        << "deleteFriend" << QByteArray("6") << QStringList{"allUserId", "friendUserIds", "friendUserIds"}
        << QStringList{"u1", "f1", "f2"};
    // The name is outside ASCII and has to come through the encoding of the form unchanged.
    QTest::newRow("updateTeamName") << Send([](FriendOption &o) { o.updateTeamName("t1", "新名"); })
                                    << "teamOrgGroupController"
                                    << "updateTeamName" << QByteArray("10") << QStringList{"teamId", "name"}
                                    << QStringList{"t1", "新名"};
    QTest::newRow("updateTeamMember") << Send([](FriendOption &o) {
        o.updateTeamMember("u1", "t1", {"m1", "m2"});
    }) << "teamOrgGroupController"
                                      << "updateTeamMember" << QByteArray("12")
                                      << QStringList{"allUserId", "teamId", "memberId", "memberId"}
                                      << QStringList{"u1", "t1", "m1", "m2"};
    QTest::newRow("getMemberDetail names no user")
        << Send([](FriendOption &o) { o.getMemberDetail("im1"); }) << "teamOrgGroupController"
        << "getMemberDetail" << QByteArray("15") << QStringList{"memberAccount"} << QStringList{"im1"};
    QTest::newRow("updateMsgFlag") << Send([](FriendOption &o) { o.updateMsgFlag("im1", "g1", "Discard"); })
                                   << "teamOrgGroupController"
                                   << "updateMsgFlag" << QByteArray("17")
                                   << QStringList{"memberAccount", "groupId", "msgFlag"}
                                   << QStringList{"im1", "g1", "Discard"};
    QTest::newRow("searchChat") << Send([](FriendOption &o) { o.searchChat("u1", "李"); })
                                << "teamOrgGroupController"
                                << "searchChat" << QByteArray("18") << QStringList{"allUserId", "keyword"}
                                << QStringList{"u1", "李"};
}

// Checks one call from end to end. The names are compared as a whole list, so an extra, missing or
// moved field fails as well as a wrong one.
void tst_FriendOption::forms()
{
    QFETCH(Send, send);
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QFETCH(QByteArray, actionId);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    FriendOption option(nullptr);
    send(option);
    // init has cleared the requests of the row before, so the one awaited here belongs to this
    // row.
    QVERIFY(m_service.waitForRequests(1));
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId"} + names + QStringList{"clientFlag"}));
    QCOMPARE(request.urlId(), urlId);
    QCOMPARE(request.actId(), actId);
    QCOMPARE(request.header("actionId"), actionId);
    // The offset 2 skips urlId and actId. Values are compared by position because names can
    // repeat: for deleteFriend the two ids are at 3 and 4 under one name, and a lookup by name
    // could not tell them apart.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(request.form.at(i + 2).second, values.at(i));
}

void tst_FriendOption::uploadsFilesAsParts()
{
    const QString path = m_dir.filePath("notice.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // Closing writes out what is still buffered, so the upload finds the whole content on disk.
    file.close();

    FriendOption option(nullptr);
    option.updateTeamFile("u1", "t1", {path}, {"a", "b"});
    QVERIFY(m_service.waitForRequests(1));
    FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), QString("updateTeamFile"));
    QCOMPARE(request.header("actionId"), QByteArray("13"));
    // The ids of deleted files are sent differently from other id lists: as one field that holds a
    // JSON array, not as a repeated field.
    QCOMPARE(request.field("delFileIdList"), QString(R"(["a","b"])"));
    QStringList fileParts;
    // In a multipart form plain fields are parts too. Only those with a file name are files, and
    // one path gives one of them.
    for (const FakeService::Part &part : request.parts) {
        if (!part.fileName.isEmpty())
            fileParts << part.name;
    }
    QCOMPARE(fileParts, QStringList{"uploaded_file"});

    // Without deleted files the field is left out.
    m_service.clearRequests();
    option.updateTeamFile("u1", "t1", {path}, {});
    QVERIFY(m_service.waitForRequests(1));
    QVERIFY(!m_service.lastRequest().hasField("delFileIdList"));

    m_service.clearRequests();
    option.addTeamGroup("u1", "群", "", {"p1", "p2"}, {path});
    QVERIFY(m_service.waitForRequests(1));
    request = m_service.lastRequest();
    // The member ids of a new group go back to the repeated field, even though this form carries a
    // file as well.
    QCOMPARE(request.fields("userList"), (QStringList{"p1", "p2"}));
    QCOMPARE(request.header("actionId"), QByteArray("3"));
}

// Only the JSON value true and the text "true" count as success. A number, a missing key and a
// body that is not an object all give false, and each still has to produce a signal.
void tst_FriendOption::resultReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::newRow("bool") << QByteArray(R"({"result":true})") << true;
    QTest::newRow("text true") << QByteArray(R"({"result":"true"})") << true;
    QTest::newRow("number") << QByteArray(R"({"result":1})") << false;
    QTest::newRow("missing") << QByteArray("{}") << false;
    QTest::newRow("not json") << QByteArray("true") << false;
}

// Ten methods share one way to read "result", so each body is tried on all of them at once.
void tst_FriendOption::resultReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    m_service.setFallback([body](const FakeService::Request &) { return FakeService::Reply::json(body); });
    FriendOption option(nullptr);
    QList<bool> seen;
    // One recorder serves all ten signals. The replies may come in any order, which does not
    // matter because the same value is expected from each.
    const auto record = [&seen](bool value) {
        seen << value;
    };
    connect(&option, &FriendOption::signalAddFriendReply, this, record);
    connect(&option, &FriendOption::signalUpdateFriendStatusReply, this, record);
    connect(&option, &FriendOption::signalDeleteFriendReply, this, record);
    connect(&option, &FriendOption::signalDeleteTeamGroupReply, this, record);
    connect(&option, &FriendOption::signalQuitTeamGroupReply, this, record);
    connect(&option, &FriendOption::signalUpdateTeamNameReply, this, record);
    connect(&option, &FriendOption::signalUpdateTeamNoticeReply, this, record);
    connect(&option, &FriendOption::signalUpdateTeamMemberReply, this, record);
    connect(&option, &FriendOption::signalUpdateTeamFile, this, record);
    connect(&option, &FriendOption::signalUpdateMsgFlag, this, record);
    option.addFriend("u1", "f1", "");
    option.updateFriendStatus("u1", "f1", 1);
    option.deleteFriend("u1", {"f1"});
    option.deleteTeamGroup("u1", "t1");
    option.quitTeamGroup("u1", "t1");
    option.updateTeamName("t1", "n");
    option.updateTeamNotice("t1", "n");
    // An empty list of members or files is allowed: the request is still sent and its reply still
    // counted.
    option.updateTeamMember("u1", "t1", {});
    option.updateTeamFile("u1", "t1", {}, {});
    option.updateMsgFlag("im", "g", "Discard");
    QTRY_COMPARE(seen.size(), 10);
    QCOMPARE(seen, QList<bool>() << result << result << result << result << result << result << result
                                 << result << result << result);
}

// Mixes good values with values of the wrong type, to show that a bad part is dropped or read as
// empty while the rest of the reply is kept and the signal still comes.
void tst_FriendOption::recordReplies()
{
    // Here list is an object and totalPage a text. They read as an empty list and 0, while pageNum
    // beside them keeps its 2.
    m_service.onAction("friendController", "myFriends",
                       FakeService::Reply::json(R"({"list":{"a":1},"pageNum":2,"totalPage":"3"})"));
    // The 7 is not an object and is skipped, so three entries give two friends. The status "3" is
    // a text and not a number, and reads as 0.
    m_service.onAction(
        "friendController", "myNewFriends",
        FakeService::Reply::json(
            R"({"list":[{"friendUserId":"f1","status":4,"name":"李"},7,{"status":"3"}],"total":2})"));
    // The group under "list" is not picked up and the signal carries an empty vector, unlike
    // myFriends, which takes its entries from a key of that name.
    m_service.onAction("teamOrgGroupController", "getTeamGroupList",
                       FakeService::Reply::json(R"({"list":[{"teamId":"t1"}]})"));
    // The text "x" among the members is skipped, which leaves one. msgFlag comes from memberBean,
    // beside teamInfo and not inside it, and both end up in the same record.
    m_service.onAction(
        "teamOrgGroupController", "getTeamDetail",
        FakeService::Reply::json(
            R"({"teamInfo":{"teamId":"t1","memberList":[{"name":"甲","role":"Admin"},"x"],"fileList":5},"memberBean":{"msgFlag":"Discard"}})"));
    // One signal carries both results, so a bad teamList gives an empty second argument and leaves
    // the friend in the first untouched.
    m_service.onAction("teamOrgGroupController", "searchChat",
                       FakeService::Reply::json(R"({"friendList":[{"name":"李"}],"teamList":"none"})"));
    m_service.onAction("teamOrgGroupController", "getTeamMembers",
                       FakeService::Reply::json(R"({"list":[{"realname":"王"},1]})"));

    FriendOption option(nullptr);
    QSignalSpy friends(&option, &FriendOption::signalMyFriendsReply);
    QSignalSpy requests(&option, &FriendOption::signalMyNewFriendsReply);
    QSignalSpy groups(&option, &FriendOption::signalGetTeamGroupListReply);
    QSignalSpy detail(&option, &FriendOption::signalGetTeamDetailReply);
    QSignalSpy search(&option, &FriendOption::signalSearchChat);
    QSignalSpy members(&option, &FriendOption::signalGetTeamMembers);
    option.myFriends("u1", 0);
    option.myNewFriends("u1", 0);
    option.getTeamGroupList("u1", "", "", "");
    option.getTeamDetail("u1", "g1");
    option.searchChat("u1", "");
    option.getTeamMembers("u1", "organization");
    // The six replies may arrive in any order, so all are awaited before one is read.
    QTRY_VERIFY(friends.size() == 1 && requests.size() == 1 && groups.size() == 1 && detail.size() == 1 &&
                search.size() == 1 && members.size() == 1);

    // The first call picks the emission and the second its argument. The spy keeps arguments as
    // QVariant, so the type must be registered, which initTestCase does.
    const auto page = friends.first().first().value<FriendNet::FriendList>();
    QVERIFY(page.list.isEmpty());
    QCOMPARE(page.pageNum, 2);
    QCOMPARE(page.totalPage, 0);
    const auto newFriends = requests.first().first().value<FriendNet::FriendList>();
    QCOMPARE(newFriends.list.size(), 2);
    QCOMPARE(newFriends.list.at(0).status, 4);
    QCOMPARE(newFriends.list.at(1).status, 0);
    QCOMPARE(newFriends.total, 2);
    QVERIFY(groups.first().first().value<QVector<FriendNet::FriendGroup>>().isEmpty());
    const auto info = detail.first().first().value<FriendNet::GroupDetailInfo>();
    QCOMPARE(info.msgFlag, QString("Discard"));
    QCOMPARE(info.teamInfo.memberList.size(), 1);
    QCOMPARE(info.teamInfo.memberList.first().role, QString("Admin"));
    QCOMPARE(search.first().at(0).value<QVector<FriendNet::Friend>>().size(), 1);
    QVERIFY(search.first().at(1).value<QVector<FriendNet::FriendGroup>>().isEmpty());
    QCOMPARE(members.first().first().value<QVector<Network::LawyerInfo>>().size(), 1);
}

// A body that is not JSON is handled in two ways: lists, searches and new groups still emit, with
// empty values, but the two member requests stay silent. A caller that asks for a member cannot
// count on an answer.
void tst_FriendOption::notJsonReplies()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::text("<html>"); });
    FriendOption option(nullptr);
    QSignalSpy member(&option, &FriendOption::signalGetMemberDetailReply);
    QSignalSpy members(&option, &FriendOption::signalGetTeamMembers);
    QSignalSpy groups(&option, &FriendOption::signalGetTeamGroupListReply);
    QSignalSpy added(&option, &FriendOption::signalAddTeamGroupReply);
    QSignalSpy search(&option, &FriendOption::signalSearchChat);
    option.getMemberDetail("im1");
    option.getTeamMembers("u1", "organization");
    option.getTeamGroupList("u1", "", "", "");
    option.addTeamGroup("u1", "n", "", {}, {});
    option.searchChat("u1", "");
    // Five requests were sent but three signals are awaited, since the member requests have none
    // to wait for.
    QTRY_VERIFY(groups.size() == 1 && added.size() == 1 && search.size() == 1);
    QVERIFY(groups.first().first().value<QVector<FriendNet::FriendGroup>>().isEmpty());
    QVERIFY(added.first().first().value<FriendNet::FriendGroup>().teamId.isEmpty());
    // Member replies without their key emit nothing: the first member signal
    // below must carry the later, complete reply.
    QCOMPARE(member.size(), 0);
    QCOMPARE(members.size(), 0);

    // A member reply that carries "userInfo" is read.
    m_service.setFallback([](const FakeService::Request &) {
        return FakeService::Reply::json(R"({"userInfo":{"allUserId":"u2","realname":"李思涵"}})");
    });
    option.getMemberDetail("im2");
    QVERIFY(member.wait(TestEnv::waitMs));
    QCOMPARE(member.first().first().value<UserNet::UserInfo>().realname, QString("李思涵"));
    // Checked again because the reply to getTeamMembers has had more time to be handled by now.
    QCOMPARE(members.size(), 0);
}

// The last argument of these calls is handed back through replyUserData, so that a slot can tell
// which call is being answered.
void tst_FriendOption::groupListCarriesItsUserData()
{
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("[]"); });
    FriendOption option(nullptr);
    QStringList seen;
    // The sender and this live in the same thread, so the slot runs during the emission, the
    // moment at which the value can be read.
    connect(&option, &FriendOption::signalGetTeamGroupListReply, this,
            [&] { seen << option.replyUserData(); });
    connect(&option, &FriendOption::signalSearchChat, this, [&] { seen << option.replyUserData(); });
    option.getTeamGroupList("u1", "", "", "", "4");
    QTRY_COMPARE(seen.size(), 1);
    // Sent only after the first reply is in, which fixes the order of the two values.
    option.searchChat("u1", "k", "5");
    QTRY_COMPARE(seen, (QStringList{"4", "5"}));
    // The value is gone once the signal has been delivered, so a slot that needs it later has to
    // keep a copy.
    QVERIFY(option.replyUserData().isEmpty());
}

void tst_FriendOption::refusedConnectionEmitsNothing()
{
    // Listening without a port lets the system choose a free one. Closing the server at once
    // leaves a port where nothing answers, so connections to it are refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    ServerSetting::useBases(base, base, base, base);
    FriendOption option(nullptr);
    QSignalSpy added(&option, &FriendOption::signalAddFriendReply);
    QSignalSpy groups(&option, &FriendOption::signalGetTeamGroupListReply);
    // No reply signal is expected, so this one, which also comes after a failed transfer, tells
    // when both requests are over.
    QSignalSpy failed(Global::instance(), &Global::signalTransferFinished);
    option.addFriend("u1", "f1", "");
    option.getTeamGroupList("u1", "", "", "");
    QTRY_COMPARE(failed.size(), 2);
    // Put back before the checks, because a failing QCOMPARE leaves the function and the client
    // would stay on the dead port.
    TestEnv::useFakeService(m_service);
    // A failed connection is not reported as a false result or an empty list, so whoever waits for
    // a reply signal gets none.
    QCOMPARE(added.size(), 0);
    QCOMPARE(groups.size(), 0);
}

QTEST_MAIN(tst_FriendOption)
#include "tst_FriendOption.moc"
