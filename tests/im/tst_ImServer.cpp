/*
 * Drives ImServer from the SDK side: a test pushes JSON text through ImSdkTestControl, and the
 * signals of ImServer and Global, or the text of the tip, show what became of it. Around each test
 * function and data row, init() resets the control and logs in with a new IMServerObject, and
 * cleanup() waits for deliveries before it takes the objects down. Pushes arrive asynchronously,
 * so a test has to wait before it compares, and particularly before it claims that nothing came.
 * Notices from several signals are gathered in one list, which makes their relative order
 * testable.
 */
#include "ImDelivered.h"
#include "common/Global.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TipProbe.h"

#include <QSignalSpy>
#include <QTest>

#include <json/json.h>

#include <memory>

namespace Control = ImSdkTestControl;

namespace {

// One message of the new-message push, with a custom first element when
// pushType is given and a text element otherwise.
std::string message(int convType, const std::string &convId, const std::string &sender, const char *pushType,
                    bool customSecond = false, bool fromSelf = false)
{
    Json::Value text;
    text["elem_type"] = 0;
    text["text_elem_content"] = "hello";
    Json::Value custom;
    if (pushType) {
        // The payload has the same content and module id whatever the code, so a notice raised for
        // the wrong code would have data to show and would be seen.
        Json::Value data;
        data["pushType"] = pushType;
        data["content"] = "审核未通过：执业证照片不清晰";
        data["moduleId"] = "order-7";
        custom["elem_type"] = 3;
        custom["custom_elem_data"] = Json::writeString(Json::StreamWriterBuilder(), data);
    }
    Json::Value msg;
    msg["message_conv_type"] = convType;
    msg["message_conv_id"] = convId;
    msg["message_sender"] = sender;
    msg["message_is_from_self"] = fromSelf;
    msg["message_client_time"] = Json::Int64(4102444800); // 2100-01-01, past 32 bits
    if (!pushType)
        msg["message_elem_array"].append(text);
    else if (customSecond) {
        // The payload is unchanged but in second place, which tests that the first element is the
        // one that counts.
        msg["message_elem_array"].append(text);
        msg["message_elem_array"].append(custom);
    } else {
        msg["message_elem_array"].append(custom);
    }
    // The push carries an array even for a single message; a bare object is ignored, as one of the
    // rows below shows.
    Json::Value array(Json::arrayValue);
    array.append(msg);
    return Json::writeString(Json::StreamWriterBuilder(), array);
}

} // namespace

// The test object outlives the single functions, so whatever init() sets up in its members must be
// undone or cleared before the next function.
class tst_ImServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newMessageNotices_data();
    void newMessageNotices();
    void systemNoticePayload();
    void reloggingNeverDoublesAMessage();
    void uploadProgress_data();
    void uploadProgress();
    void friendPushesTipWithTheUsersName();
    void revokeUpdateAndGroupTips();

private:
    void logIn();
    // Records the name of each notice as it reaches the GUI thread.
    void recordNotices();

    // Made once for the whole run. As the first member it is destroyed last, after the object
    // below.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<IMServerObject> m_object;
    // Names in order of arrival, written by the lambdas of recordNotices() and emptied by init().
    QStringList m_notices;
    // Kept so that cleanup() can cut them. Global stays alive between functions, so a connection
    // left on it would record "unreadOrder" twice in the second function.
    QVector<QMetaObject::Connection> m_connections;
};

// Runs once. The real name set here opens the tip texts that friendPushesTipWithTheUsersName()
// expects.
void tst_ImServer::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    Global::instance();
    UserNet::UserInfo user;
    user.realname = QStringLiteral("张明远");
    Global::instance()->setUserInfo(user);
}

// The control is reset before the login, so the calls it counts start with this login. Recording
// starts last, on the server that this function uses.
void tst_ImServer::init()
{
    Control::reset();
    TipProbe::clearTip();
    m_notices.clear();
    m_object = std::make_unique<IMServerObject>();
    logIn();
    recordNotices();
}

void tst_ImServer::cleanup()
{
    // What this function pushed reaches this function's server, not the next
    // function's.
    QVERIFY(imDelivered());
    // Disconnecting comes before the objects are destroyed, so nothing is recorded during
    // teardown.
    for (const auto &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_object.reset();
    // The server goes after the object that logged in through it. recordNotices() asks for the
    // instance anew each time and must not keep a pointer across functions.
    delete ImServer::instance();
}

// The spy is in place before the call. Its wait() runs the event loop and counts signals from then
// on, so the login signal has to come after login() has returned.
void tst_ImServer::logIn()
{
    QSignalSpy spy(m_object.get(), &IMServerObject::signalLogin);
    m_object->login(QStringLiteral("lawyer_zhang"), QStringLiteral("sig"));
    QVERIFY(spy.wait(TestEnv::waitMs));
}

// Turns the signals into short strings such as "order:order-7", with arguments included where a
// test needs them.
void tst_ImServer::recordNotices()
{
    Global *global = Global::instance();
    ImServer *server = ImServer::instance();
    auto note = [this](const QString &name) {
        m_notices << name;
    };
    // Passing this as the context makes a signal from another thread run its lambda in the thread
    // of the test object, so the list needs no lock.
    m_connections << connect(global, &Global::signalUpdateUnReadOrder, this, [=] { note("unreadOrder"); });
    m_connections << connect(global, &Global::signalHetongLawyerCheckResult, this,
                             [=](bool passed, const QString &content) {
                                 note(QStringLiteral("review:%1:%2").arg(passed).arg(content));
                             });
    m_connections << connect(global, &Global::signalUpdateOrderMsg, this,
                             [=](const QString &id) { note("order:" + id); });
    m_connections << connect(global, &Global::signalUpdateChatMsg, this,
                             [=](const ImServerDefine::MsgC2CMsg &msg, bool flag) {
                                 // The marker message raises this signal too. Leaving it out here
                                 // means the marker adds a single entry, which the test can take
                                 // off the end.
                                 if (msg.message_sender != QLatin1String("marker"))
                                     note(QStringLiteral("chat:%1").arg(flag));
                             });
    m_connections << connect(server, &ImServer::signalRecvNewC2CMsg, this,
                             [=](const ImServerDefine::MsgC2CMsg &msg, time_t time, const QString &sender) {
                                 // The separate arguments must agree with the message. On a
                                 // mismatch QCOMPARE leaves the lambda, so the notice is missing
                                 // from the list as well.
                                 QCOMPARE(qint64(time), qint64(4102444800));
                                 QCOMPARE(sender, msg.message_sender);
                                 note(sender == QLatin1String("marker") ? "marker" : "c2c");
                             });
    m_connections << connect(
        server, &ImServer::signalRecvNewSystemMsg, this,
        [=](const ImServerDefine::MsgC2CMsg &, time_t, const QString &) { note("system"); });
}

// Rows list the expected notices in order. The unread notice needs a one-to-one conversation (type
// 1) with the system account as both id and sender, and a message that is not the user's own. A
// review or order notice needs, on top of that, a fitting code in the first element. The later
// rows break these conditions in turn.
void tst_ImServer::newMessageNotices_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QStringList>("notices");

    // The 0 is the bool false as QString::arg prints it; a passed review gives 1. The text after
    // it is the content of the payload.
    const QString reviewFailed = QStringLiteral("review:0:审核未通过：执业证照片不清晰");
    QTest::newRow("review not passed")
        << QString::fromStdString(message(1, "selvardAdmin", "selvardAdmin", "52"))
        << QStringList{"unreadOrder", reviewFailed, "chat:0", "c2c"};
    QTest::newRow("review passed") << QString::fromStdString(message(1, "selvardAdmin", "selvardAdmin", "51"))
                                   << QStringList{"unreadOrder",
                                                  QStringLiteral("review:1:审核未通过：执业证照片不清晰"),
                                                  "chat:0", "c2c"};
    // 59 lies among the order codes, and the module id of the payload becomes the argument of the
    // signal.
    QTest::newRow("order changed") << QString::fromStdString(message(1, "selvardAdmin", "selvardAdmin", "59"))
                                   << QStringList{"unreadOrder", "order:order-7", "chat:0", "c2c"};
    // 62 is no order code: the unread notice still comes, without a more specific one.
    QTest::newRow("other code") << QString::fromStdString(message(1, "selvardAdmin", "selvardAdmin", "62"))
                                << QStringList{"unreadOrder", "chat:0", "c2c"};
    QTest::newRow("custom second") << QString::fromStdString(
                                          message(1, "selvardAdmin", "selvardAdmin", "52", true))
                                   << QStringList{"unreadOrder", "chat:0", "c2c"};
    QTest::newRow("order code from another sender")
        << QString::fromStdString(message(1, "lawyer_li", "lawyer_li", "56")) << QStringList{"chat:0", "c2c"};
    // Type 2 with the id and sender of the system account. The conversation type decides, so it is
    // handled as an ordinary message; group messages use the same signal as one-to-one ones.
    QTest::newRow("group named like the system account")
        << QString::fromStdString(message(2, "selvardAdmin", "selvardAdmin", "52"))
        << QStringList{"chat:0", "c2c"};
    QTest::newRow("system account's id, another sender")
        << QString::fromStdString(message(1, "selvardAdmin", "lawyer_li", "52"))
        << QStringList{"chat:0", "c2c"};
    QTest::newRow("own message to the system account")
        << QString::fromStdString(message(1, "selvardAdmin", "selvardAdmin", "52", false, true))
        << QStringList{"chat:0", "c2c"};
    // Type 3 has its own signal and raises none of the others, even with a review code from the
    // system account.
    QTest::newRow("system conversation")
        << QString::fromStdString(message(3, "selvardAdmin", "selvardAdmin", "52")) << QStringList{"system"};
    QTest::newRow("other conversation type")
        << QString::fromStdString(message(4, "x", "x", nullptr)) << QStringList{};
    QTest::newRow("empty text") << QString() << QStringList{};
    QTest::newRow("not JSON") << QStringLiteral("[{\"message_conv_type\":") << QStringList{};
    QTest::newRow("object, not array") << QStringLiteral(R"({"message_conv_type":1})") << QStringList{};
    // The first message has payload values of the wrong kinds: they name no code, but the message
    // itself is still announced. The entries after it have a type given as text, or are no objects
    // at all, and must pass without a notice or a crash.
    QTest::newRow("odd payload values")
        << QStringLiteral(
               R"([{"message_conv_type":1,"message_conv_id":"selvardAdmin","message_sender":"selvardAdmin",
            "message_client_time":4102444800,"message_elem_array":[{"elem_type":3,
            "custom_elem_data":"{\"pushType\":{},\"content\":[1],\"moduleId\":null}"}]},
            {"message_conv_type":"1"}, 7, null])")
        << QStringList{"unreadOrder", "chat:0", "c2c"};
}

// Many rows expect few or no notices, which waiting alone cannot prove. The marker is pushed
// second and arrives second, so once it is in the list the earlier push has been dealt with.
void tst_ImServer::newMessageNotices()
{
    QFETCH(QString, push);
    QFETCH(QStringList, notices);

    Control::pushNewMsg(push.toStdString());
    // A marker message afterwards shows that everything before it has arrived.
    Control::pushNewMsg(message(1, "marker", "marker", nullptr));
    QVERIFY(Control::waitForIdle());
    QTRY_VERIFY(m_notices.contains("marker"));
    // The marker must be the very last entry; a late notice of the first push would fail here.
    QCOMPARE(m_notices.takeLast(), QStringLiteral("marker"));
    QCOMPARE(m_notices, notices);
}

// Checks the message as carried by the signals, down to the payload of its custom element.
void tst_ImServer::systemNoticePayload()
{
    QSignalSpy chat(Global::instance(), &Global::signalUpdateChatMsg);
    QSignalSpy c2c(ImServer::instance(), &ImServer::signalRecvNewC2CMsg);
    Control::pushNewMsg(message(1, "selvardAdmin", "selvardAdmin", "52"));
    QTRY_COMPARE(c2c.count(), 1);
    const auto msg = c2c.first().first().value<ImServerDefine::MsgC2CMsg>();
    QCOMPARE(msg.message_conv_id, QStringLiteral("selvardAdmin"));
    QCOMPARE(msg.message_elem_array.first().custom.data.pushType, QStringLiteral("52"));
    // No retry is needed: the chat signal comes before the c2c signal, which has already been
    // waited for.
    QCOMPARE(chat.count(), 1);
    QCOMPARE(chat.first().first().value<ImServerDefine::MsgC2CMsg>().message_client_time,
             uint64_t(4102444800));
}

// A login registers the message callback again, so after the one in init() and this one there are
// two registrations. A message must still be announced once.
void tst_ImServer::reloggingNeverDoublesAMessage()
{
    logIn();
    QCOMPARE(Control::callsTo("TIMAddRecvNewMsgCallback").size(), size_t(2));
    QSignalSpy c2c(ImServer::instance(), &ImServer::signalRecvNewC2CMsg);
    Control::receiveMessage(
        "lawyer_zhang", 1, "lawyer_li",
        R"({"message_sender":"lawyer_li","message_client_time":4102444800,"message_elem_array":[{"elem_type":0}]})");
    QTRY_COMPARE(c2c.count(), 1);
    // The first copy has arrived by now. Waiting for the remaining deliveries gives a second copy
    // the time to show up before the count is checked again.
    QVERIFY(imDelivered());
    QCOMPARE(c2c.count(), 1);
}

// The index picks an element of the message, and its kind decides: files (4) and videos (9) signal
// progress, while text, image and sound do not.
void tst_ImServer::uploadProgress_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<uint>("index");
    QTest::addColumn<bool>("signalled");

    // One message serves three rows: index 0 is text, index 1 a file, and index 2 is just past the
    // end.
    const QString twoElements =
        QStringLiteral(R"({"message_unique_id":9,"message_elem_array":[{"elem_type":0},{"elem_type":4}]})");
    QTest::newRow("file") << twoElements << 1u << true;
    QTest::newRow("video") << QStringLiteral(R"({"message_elem_array":[{"elem_type":9}]})") << 0u << true;
    QTest::newRow("text") << twoElements << 0u << false;
    QTest::newRow("image") << QStringLiteral(R"({"message_elem_array":[{"elem_type":1}]})") << 0u << false;
    QTest::newRow("sound") << QStringLiteral(R"({"message_elem_array":[{"elem_type":2}]})") << 0u << false;
    QTest::newRow("index past the elements") << twoElements << 2u << false;
    // The object has the kind of a file, but it is no list, so index 0 finds nothing in it.
    QTest::newRow("elements not an array")
        << QStringLiteral(R"({"message_elem_array":{"elem_type":4}})") << 0u << false;
    QTest::newRow("not JSON") << QStringLiteral("{") << 0u << false;
}

// Waits until the SDK side is idle before counting, because half the point is that no signal comes
// for the other kinds.
void tst_ImServer::uploadProgress()
{
    QFETCH(QString, msg);
    QFETCH(uint, index);
    QFETCH(bool, signalled);

    QSignalSpy spy(ImServer::instance(), &ImServer::signalUploadProgress);
    Control::pushUploadProgress(msg.toStdString(), index, 512, 2048);
    QVERIFY(Control::waitForIdle());
    QCOMPARE(spy.count(), signalled ? 1 : 0);
    if (signalled) {
        // The two numbers of the push follow the message in the signal, in the order in which they
        // were pushed.
        QCOMPARE(spy.first().at(1).value<uint32_t>(), 512u);
        QCOMPARE(spy.first().at(2).value<uint32_t>(), 2048u);
    }
}

// The tip and the signal are independent: the tip is shown even when the request cannot be parsed,
// but the list of requests is then not announced.
void tst_ImServer::friendPushesTipWithTheUsersName()
{
    QSignalSpy pendencies(ImServer::instance(), &ImServer::signalFriendAddPendency);
    QSignalSpy newFriend(ImServer::instance(), &ImServer::signalNewFriend);

    Control::pushFriendAddRequest("[{\"friend_add_pendency_identifier\":");
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("张明远收到好友请求"));
    QCOMPARE(pendencies.count(), 0);

    // The next push expects the same text, so a tip left standing would satisfy the check without
    // a new one being shown.
    TipProbe::clearTip();
    Control::pushFriendAddRequest(R"([{"friend_add_pendency_identifier":"lawyer_wang",
                                       "friend_add_pendency_nick_name":"王浩然"}])");
    QTRY_COMPARE(pendencies.count(), 1);
    const auto list = pendencies.first().first().value<QVector<ImServerDefine::FriendAddPendency>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().friend_add_pendency_nick_name, QStringLiteral("王浩然"));
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("张明远收到好友请求"));

    TipProbe::clearTip();
    // The text of this push does not matter to the signal, so even something that is not JSON
    // announces a new friend.
    Control::pushAddFriend("not even JSON");
    QTRY_COMPARE(newFriend.count(), 1);
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("张明远添加了新好友"));
}

// Sends a series of pushes and then checks the totals, which shows both what is announced and what
// is ignored.
void tst_ImServer::revokeUpdateAndGroupTips()
{
    QSignalSpy revoked(ImServer::instance(), &ImServer::signalRevokeMsg);
    QSignalSpy updated(ImServer::instance(), &ImServer::signalUpdateMsg);
    QSignalSpy tips(ImServer::instance(), &ImServer::signalUpdateGroupTips);

    // One signal goes out per locator in the array, so this gives two. The bare object in the next
    // push adds none, and the count stays at 2.
    Control::pushRevoke(R"([{"message_locator_conv_id":"lawyer_li","message_locator_unique_id":5},
                            {"message_locator_conv_id":"lawyer_li","message_locator_unique_id":6}])");
    Control::pushRevoke("{\"message_locator_unique_id\":7}");
    Control::pushMsgUpdate(R"([{"message_unique_id":1},{"message_unique_id":2},{"message_unique_id":3}])");
    // Receipts and network changes must not raise the signals watched here; they are mixed in to
    // show that the counts stay the same.
    Control::pushReadReceipt("[]");
    Control::pushNetworkStatus(TIMNetworkStatus_Disconnected, 0, "down");
    Control::pushGroupTips(R"({"group_tips_elem_tip_type":1,"group_tips_elem_group_id":"@TGS#1",
        "group_tips_elem_changed_user_info_array":[{"user_profile_nick_name":"李思涵"}]})");
    // Group tips come as a single object, the reverse of the other pushes, so an array is ignored
    // and the count stays at 1.
    Control::pushGroupTips("[]");
    QVERIFY(Control::waitForIdle());

    QCOMPARE(revoked.count(), 2);
    QCOMPARE(revoked[1][0].value<ImServerDefine::RevokeInfo>().message_locator_unique_id, uint64_t(6));
    QCOMPARE(updated.count(), 3);
    QCOMPARE(updated[2][0].value<ImServerDefine::MsgC2CMsg>().message_unique_id, uint64_t(3));
    QCOMPARE(tips.count(), 1);
    const auto info = tips.first().first().value<ImServerDefine::GroupTipsElemInfo>();
    QCOMPARE(info.group_tips_elem_group_id, QStringLiteral("@TGS#1"));
    // The sentence composed by the reader arrives with the signal, with one entry for the one
    // changed user.
    QCOMPARE(info.texts, QStringList{QStringLiteral("李思涵 加入本群")});
}

QTEST_MAIN(tst_ImServer)
#include "tst_ImServer.moc"
