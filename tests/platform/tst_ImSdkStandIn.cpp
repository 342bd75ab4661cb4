/*
 * Checks that the TIM* functions behave like a messaging library which answers from its own
 * thread, and that the Control functions can steer it. A test scripts or seeds the library through
 * Control, makes TIM* calls, and the callbacks passed in store what they receive in s_answers. The
 * library's thread writes that list and the test thread reads copies of it, so a mutex guards it.
 * Tests wait until the library is idle, or until enough answers have come, before they look at the
 * list. init() empties the list and resets the library first, so answer counts start from zero in
 * each test.
 */
#include "TestTimeouts.h"
#include "platform/imsdk/ImSdk.h"
#include "platform/imsdk/ImSdkTestControl.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <json/json.h>

#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Control = ImSdkTestControl;

namespace {

// What the library handed to the test's callbacks, from its own thread.
struct Answer
{
    // Tells which callback recorded the entry: "result", "kicked", "conv" or "message".
    std::string kind;
    // The result code for "result" and the event number for "conv"; the other kinds leave it at 0.
    int32_t code = 0;
    std::string json;
    // Compared by address only and never dereferenced, so a test can use any pointer as a tag.
    const void *userData = nullptr;
    std::thread::id thread;
    // Milliseconds since init() started s_clock, not since the call that led to the answer.
    qint64 elapsedMs = 0;
};

// Guards s_answers, which the library's thread appends to while the test thread reads or clears
// it.
std::mutex s_mutex;
std::vector<Answer> s_answers;
QElapsedTimer s_clock;

// Runs inside the callback, so the thread id taken here is that of the calling thread. Id and time
// are filled in before the lock is taken, so waiting for the mutex does not add to elapsedMs. The
// callbacks below therefore pass empty placeholders for both.
void record(Answer answer)
{
    answer.thread = std::this_thread::get_id();
    answer.elapsedMs = s_clock.elapsed();
    std::lock_guard<std::mutex> lock(s_mutex);
    s_answers.push_back(std::move(answer));
}

// Returns a copy made under the lock. A test can index it freely while further answers arrive, but
// must call again to see those.
std::vector<Answer> answers()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_answers;
}

// The second argument is not recorded. A null json becomes an empty string, because a std::string
// must not be built from a null pointer.
void onResult(int32_t code, const char *, const char *json, const void *userData)
{
    record({"result", code, json ? json : "", userData, {}, 0});
}

void onKicked(const void *userData)
{
    record({"kicked", 0, "", userData, {}, 0});
}

// The event number goes into code, so tests compare Answer::code with the TIMConvEvent values.
void onConvEvent(TIMConvEvent event, const char *json, const void *userData)
{
    record({"conv", event, json ? json : "", userData, {}, 0});
}

// Only the address matters: it is a recognisable non-null tag to find again in Answer::userData.
// Static storage keeps it valid for callbacks that run late.
const int kTag = 0;
const void *const kUserData = &kTag;

// Waits for the login to finish, so the login result is already the first recorded answer when
// this returns. Tests that use this helper from an empty list therefore find their own answers
// from index 1 on.
void initAndLogin()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    QCOMPARE(TIMLogin("alice", "sig-a", onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::loggedInUser(), std::string("alice"));
}

} // namespace

// Qt Test runs each private slot as a test, except init(), which it calls before every test
// function and every data row, and the slot ending in _data, which supplies the rows for the test
// of the same name.
class tst_ImSdkStandIn : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void resultsComeOnTheWorkerThread();
    void preconditionsRefuseAtOnce_data();
    void preconditionsRefuseAtOnce();
    void scriptedReturnCodesAreUsedOnce();
    void scriptedResultsFollowTheirDelay();
    void resultWithoutAnswer();
    void registeredSignatureIsChecked();
    void callLogKeepsFunctionsAndArguments();
    void conversationListOfTheLoggedInUser();
    void kickOffPushLogsOutOnTheWorkerThread();
    void convEventPushCarriesEventAndText();
    void pushWithoutCallbackDoesNothing();
    void uninitDropsPendingWork();
    void seededWorld();
    void worldFileFromTheEnvironment();
    void groupsMadeLaterJoinTheWorld();
    void onlyTheSenderRevokes();
};

// The clock restarts here, before the test makes any call, so a recorded time can only be longer
// than the delay of the call behind it. The timing check in scriptedResultsFollowTheirDelay()
// relies on that.
void tst_ImSdkStandIn::init()
{
    Control::reset();
    std::lock_guard<std::mutex> lock(s_mutex);
    s_answers.clear();
    s_clock.start();
}

// The return value only says that a call was accepted; the outcome comes later through the
// callback. The login state is therefore read after waitForIdle(), once for login and once for
// logout.
void tst_ImSdkStandIn::resultsComeOnTheWorkerThread()
{
    QCOMPARE(TIMInit(1400000001, "{\"sdk_config_log_file_path\":\"/tmp\"}"), int(TIM_SUCC));
    QVERIFY(Control::isInitialised());
    QCOMPARE(Control::sdkAppId(), uint64_t(1400000001));

    QCOMPARE(TIMLogin("alice", "sig-a", onResult, kUserData), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    const auto got = answers();
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].code, 0);
    QCOMPARE(got[0].userData, kUserData);
    // The callback must not run on the test's own thread, neither inside TIMLogin nor inside
    // waitForIdle().
    QVERIFY(got[0].thread != std::this_thread::get_id());
    QCOMPARE(Control::loggedInUser(), std::string("alice"));

    QCOMPARE(TIMLogout(onResult, kUserData), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(answers().size(), size_t(2));
    QCOMPARE(Control::loggedInUser(), std::string());
}

void tst_ImSdkStandIn::preconditionsRefuseAtOnce_data()
{
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("expected");

    // The casts to int match the declared column type; Qt Test does not accept a cell whose type
    // differs from its column.
    QTest::newRow("login before init") << false << false << "login" << int(TIM_ERR_SDKUNINIT);
    QTest::newRow("login without identifier") << true << false << "login-empty" << int(TIM_ERR_PARAM);
    QTest::newRow("logout before init") << false << false << "logout" << int(TIM_ERR_SDKUNINIT);
    QTest::newRow("conversations before login") << true << false << "convlist" << int(TIM_ERR_NOTLOGIN);
    QTest::newRow("init without app id") << false << false << "init-zero" << int(TIM_ERR_PARAM);
    QTest::newRow("init with broken config") << false << false << "init-json" << int(TIM_ERR_JSON);
}

// Each row makes one call that must fail through its return value. For "conversations before
// login", TIMInit succeeds first, then TIMConvGetConvList returns TIM_ERR_NOTLOGIN and no callback
// follows.
void tst_ImSdkStandIn::preconditionsRefuseAtOnce()
{
    QFETCH(bool, initialised);
    QFETCH(QString, call);
    QFETCH(int, expected);

    if (initialised)
        QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    // Every row expects an error, so a call name that matches no branch below leaves TIM_SUCC here
    // and fails the comparison.
    int code = TIM_SUCC;
    if (call == "login")
        code = TIMLogin("alice", "sig-a", onResult, nullptr);
    else if (call == "login-empty")
        code = TIMLogin("", "sig-a", onResult, nullptr);
    else if (call == "logout")
        code = TIMLogout(onResult, nullptr);
    else if (call == "convlist")
        code = TIMConvGetConvList(onResult, nullptr);
    else if (call == "init-zero")
        code = TIMInit(0, "{}");
    else if (call == "init-json")
        code = TIMInit(1400000001, "{not json");
    QCOMPARE(code, expected);
    QVERIFY(Control::waitForIdle());
    // A refused call reports its error once, by return value; the callback must not hear of it as
    // well.
    QVERIFY(answers().empty());
    QCOMPARE(Control::loggedInUser(), std::string());
}

void tst_ImSdkStandIn::scriptedReturnCodesAreUsedOnce()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    // Scripted codes queue up per function name and are used in order, one for each call: the
    // first login gets 6017, the second gets 0, and the third finds nothing scripted.
    Control::scriptReturn("TIMLogin", 6017);
    Control::scriptReturn("TIMLogin", 0);

    QCOMPARE(TIMLogin("alice", "sig-a", onResult, nullptr), 6017);
    QVERIFY(Control::waitForIdle());
    QVERIFY(answers().empty());
    QCOMPARE(Control::loggedInUser(), std::string());

    // A scripted 0 lets the call run as usual, and so does every later call.
    QCOMPARE(TIMLogin("alice", "sig-a", onResult, nullptr), int(TIM_SUCC));
    QCOMPARE(TIMLogin("bob", "sig-b", onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    // Three logins were made, but the refused one leaves no answer. The later login replaces alice
    // without a logout in between.
    QCOMPARE(answers().size(), size_t(2));
    QCOMPARE(Control::loggedInUser(), std::string("bob"));
}

void tst_ImSdkStandIn::scriptedResultsFollowTheirDelay()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    // The arguments are the function, the result code and the delay in milliseconds. Each call
    // takes the next entry, so the first login fails with 6206 after 80 ms and the second succeeds
    // without delay.
    Control::scriptResult("TIMLogin", 6206, 80);
    Control::scriptResult("TIMLogin", 0, 0);

    // The addresses tell the two answers apart, the values are not read. Both locals outlive the
    // callbacks because the test waits for idle before it returns.
    const int first = 1;
    const int second = 2;
    QCOMPARE(TIMLogin("alice", "sig-a", onResult, &first), int(TIM_SUCC));
    QCOMPARE(TIMLogin("alice", "sig-a", onResult, &second), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());

    // The undelayed second answer overtakes the delayed first one; the
    // failure leaves the user logged in by the success.
    const auto got = answers();
    QCOMPARE(got.size(), size_t(2));
    QCOMPARE(got[0].userData, static_cast<const void *>(&second));
    QCOMPARE(got[0].code, 0);
    QCOMPARE(got[1].userData, static_cast<const void *>(&first));
    QCOMPARE(got[1].code, 6206);
    // The delay is 80 ms; the limit of 75 leaves 5 ms of slack for timer rounding. There is no
    // upper limit, so a slow machine does not fail the test.
    QVERIFY2(got[1].elapsedMs >= 75, qPrintable(QString::number(got[1].elapsedMs)));
    QCOMPARE(Control::loggedInUser(), std::string("alice"));

    // A logout that is accepted but then fails must leave the user logged in, just as a failed
    // login changes nothing.
    Control::scriptResult("TIMLogout", 6014, 0);
    QCOMPARE(TIMLogout(onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(answers().back().code, 6014);
    QCOMPARE(Control::loggedInUser(), std::string("alice"));
}

void tst_ImSdkStandIn::resultWithoutAnswer()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    // kNoAnswer takes the place of the delay: the call still returns TIM_SUCC, but no callback
    // runs and the login does not take effect, although the scripted code is 0.
    Control::scriptResult("TIMLogin", 0, Control::kNoAnswer);
    QCOMPARE(TIMLogin("alice", "sig-a", onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    // A result that never comes leaves nothing queued to wait for.
    TestEnv::settle();
    QVERIFY(answers().empty());
    QCOMPARE(Control::loggedInUser(), std::string());
}

// Other tests log in with made-up signatures because they register no user. Once addUser() has
// been called, signatures count: a wrong one and the unregistered carol are both turned down.
void tst_ImSdkStandIn::registeredSignatureIsChecked()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    Control::addUser("alice", "right");
    // A bad signature is not a bad argument: the call is accepted, and the refusal arrives as the
    // callback's code.
    QCOMPARE(TIMLogin("alice", "wrong", onResult, nullptr), int(TIM_SUCC));
    QCOMPARE(TIMLogin("carol", "", onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::loggedInUser(), std::string());
    QCOMPARE(TIMLogin("alice", "right", onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());

    const auto got = answers();
    QCOMPARE(got.size(), size_t(3));
    QCOMPARE(got[0].code, int(TIM_CODE_USERSIG_INVALID));
    QCOMPARE(got[1].code, int(TIM_CODE_USERSIG_INVALID));
    QCOMPARE(got[2].code, 0);
    QCOMPARE(Control::loggedInUser(), std::string("alice"));
}

// The log covers calls made before TIMInit and calls that are refused, such as the last login with
// its empty identifier. The names are compared without waiting for idle, so a call must be logged
// by the time it returns.
void tst_ImSdkStandIn::callLogKeepsFunctionsAndArguments()
{
    TIMSetConfig("{\"a\":1}", nullptr, nullptr);
    TIMInit(1400000001, "{}");
    TIMSetKickedOfflineCallback(onKicked, nullptr);
    TIMLogin("alice", "sig-a", onResult, nullptr);
    TIMGetSDKVersion();
    TIMLogin("", "x", onResult, nullptr);

    const std::vector<std::string> expected{"TIMSetConfig", "TIMInit",          "TIMSetKickedOfflineCallback",
                                            "TIMLogin",     "TIMGetSDKVersion", "TIMLogin"};
    QCOMPARE(Control::callNames(), expected);
    const auto logins = Control::callsTo("TIMLogin");
    QCOMPARE(logins.size(), size_t(2));
    // Only the text arguments are logged, not the callback or user data. The extra parentheses are
    // needed because the preprocessor would otherwise split the macro's arguments at the comma
    // inside the braces.
    QCOMPARE(logins[0].arguments, (std::vector<std::string>{"alice", "sig-a"}));
    QCOMPARE(logins[1].arguments, (std::vector<std::string>{"", "x"}));
    // Numbers are logged as decimal text.
    QCOMPARE(Control::callsTo("TIMInit").at(0).arguments, (std::vector<std::string>{"1400000001", "{}"}));

    Control::clearCalls();
    QVERIFY(Control::calls().empty());
}

void tst_ImSdkStandIn::conversationListOfTheLoggedInUser()
{
    // A list must be a JSON array: an object and broken text are both rejected with false, and
    // neither shows up in the answer checked below.
    QVERIFY(!Control::setConvList("alice", "{\"conv_id\":\"x\"}"));
    QVERIFY(!Control::setConvList("alice", "[broken"));
    QVERIFY(Control::setConvList("alice", "[{\"conv_id\":\"bob\",\"conv_unread_num\":4}]"));
    // A second user's list, which must not leak into the answer for alice.
    QVERIFY(Control::setConvList("dave", "[{\"conv_id\":\"eve\"}]"));
    initAndLogin();

    QCOMPARE(TIMConvGetConvList(onResult, kUserData), int(TIM_SUCC));
    // Scripted after the first list call, so only the second one may use it. The last argument
    // replaces the callback's JSON and is passed on as it is, even though it cannot be parsed.
    Control::scriptResult("TIMConvGetConvList", 0, 0, "not json");
    QCOMPARE(TIMConvGetConvList(onResult, kUserData), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());

    const auto got = answers();
    // The login result, the real list and the scripted text, in that order.
    QCOMPARE(got.size(), size_t(3));
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream stream(got[1].json);
    QVERIFY(Json::parseFromStream(builder, stream, &root, &errors));
    QVERIFY(root.isArray());
    QCOMPARE(root.size(), 1u);
    QCOMPARE(root[0]["conv_id"].asString(), std::string("bob"));
    QCOMPARE(root[0]["conv_unread_num"].asInt(), 4);
    QCOMPARE(got[2].json, std::string("not json"));
}

// The push must reach the callback with its user data and also end the session, without any
// TIMLogout call.
void tst_ImSdkStandIn::kickOffPushLogsOutOnTheWorkerThread()
{
    initAndLogin();
    TIMSetKickedOfflineCallback(onKicked, kUserData);
    Control::pushKickedOffline();
    QVERIFY(Control::waitForIdle());

    const auto got = answers();
    QCOMPARE(got.back().kind, std::string("kicked"));
    QCOMPARE(got.back().userData, kUserData);
    QVERIFY(got.back().thread != std::this_thread::get_id());
    QCOMPARE(Control::loggedInUser(), std::string());
}

void tst_ImSdkStandIn::convEventPushCarriesEventAndText()
{
    initAndLogin();
    TIMSetConvEventCallback(onConvEvent, kUserData);
    Control::pushConvEvent(TIMConvEvent_Updated, "[{\"conv_id\":\"bob\"}]");
    // The pushed text is not parsed on its way, so a test can feed broken JSON to a callback.
    Control::pushConvEvent(TIMConvEvent_Deleted, "[oops");
    QVERIFY(Control::waitForIdle());

    const auto got = answers();
    QCOMPARE(got.size(), size_t(3));
    QCOMPARE(got[1].kind, std::string("conv"));
    QCOMPARE(got[1].code, int(TIMConvEvent_Updated));
    QCOMPARE(got[1].json, std::string("[{\"conv_id\":\"bob\"}]"));
    QCOMPARE(got[2].code, int(TIMConvEvent_Deleted));
    QCOMPARE(got[2].json, std::string("[oops"));
    QVERIFY(got[2].thread != std::this_thread::get_id());
}

void tst_ImSdkStandIn::pushWithoutCallbackDoesNothing()
{
    // Not initialised: even a registered callback hears nothing.
    TIMSetKickedOfflineCallback(onKicked, kUserData);
    Control::pushKickedOffline();
    QVERIFY(Control::waitForIdle());
    QVERIFY(answers().empty());

    initAndLogin();
    // Registering a null callback removes the earlier one. The pushes that follow must then pass
    // without a call, also for conversation events, for which no callback was set.
    TIMSetKickedOfflineCallback(nullptr, nullptr);
    Control::pushKickedOffline();
    Control::pushConvEvent(TIMConvEvent_Added, "[]");
    QVERIFY(Control::waitForIdle());
    QCOMPARE(answers().size(), size_t(1)); // the login result only
}

void tst_ImSdkStandIn::uninitDropsPendingWork()
{
    initAndLogin();
    TIMSetKickedOfflineCallback(onKicked, kUserData);
    // The logout result and the kick-off are both due after 60 ms, so they are still queued when
    // TIMUninit() is called.
    Control::scriptResult("TIMLogout", 0, 60);
    QCOMPARE(TIMLogout(onResult, nullptr), int(TIM_SUCC));
    Control::pushKickedOffline(60);

    QCOMPARE(TIMUninit(), int(TIM_SUCC));
    QVERIFY(!Control::isInitialised());
    // A second call has nothing to shut down and says so with an error code.
    QCOMPARE(TIMUninit(), int(TIM_ERR_SDKUNINIT));
    // Idle counts delayed work still queued: what the uninitialisation
    // failed to drop would run before this returns.
    QVERIFY(Control::waitForIdle());
    // Just the login result from initAndLogin(): neither the delayed logout nor the kick-off was
    // delivered.
    QCOMPARE(answers().size(), size_t(1));

    // Callbacks registered before do not survive a new initialisation.
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    Control::pushKickedOffline();
    QVERIFY(Control::waitForIdle());
    QCOMPARE(answers().size(), size_t(1));
}

namespace {

void onNewMsg(const char *json, const void *userData)
{
    record({"message", 0, json ? json : "", userData, {}, 0});
}

// Ends the whole test program on bad JSON. QVERIFY cannot be used here, as it expands to a plain
// return and this function returns a value.
Json::Value parsedJson(const std::string &text)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::istringstream stream(text);
    if (!Json::parseFromStream(builder, stream, &root, nullptr))
        qFatal("not JSON: %s", text.c_str());
    return root;
}

} // namespace

void tst_ImSdkStandIn::seededWorld()
{
    QVERIFY(Control::loadWorld(TORVALE_SOURCE_DIR "/devservice/seed/imworld.json"));
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    QCOMPARE(TIMLogin("lawyer_zhang", "any", onResult, nullptr), int(TIM_SUCC));
    // The login has to take effect before the next calls, since the conversation list is refused
    // with TIM_ERR_NOTLOGIN until then.
    QTRY_COMPARE(Control::loggedInUser(), std::string("lawyer_zhang"));
    QCOMPARE(TIMConvGetConvList(onResult, nullptr), int(TIM_SUCC));
    QCOMPARE(TIMMsgGetMsgList("lawyer_li", TIMConvType_C2C, "{\"msg_getmsglist_param_count\":30}", onResult,
                              nullptr),
             int(TIM_SUCC));
    // The seeded arrival keeps the library busy for seconds: wait for the answers only.
    QTRY_COMPARE(answers().size(), size_t(3));

    const auto got = answers();
    const Json::Value convs = parsedJson(got[1].json);
    // This count and the unread total of 9 below come from the seed file, so a change to its
    // conversations has to be matched here.
    QCOMPARE(convs.size(), 12u);
    uint64_t unread = 0;
    QStringList kinds;
    for (const auto &conv : convs) {
        unread += conv["conv_unread_num"].asUInt64();
        kinds << QString::number(conv["conv_type"].asInt());
        QVERIFY(conv["conv_is_has_lastmsg"].asBool());
    }
    QCOMPARE(unread, uint64_t(9));
    QVERIFY(kinds.contains("2"));

    // The history holds every kind of element and a revoked message, newest first.
    const Json::Value history = parsedJson(got[2].json);
    QSet<int> elementKinds;
    bool revoked = false;
    for (Json::ArrayIndex i = 0; i < history.size(); ++i) {
        // Sequence numbers must fall strictly: 7, 5, 4 passes, while 7, 7, 4 fails.
        if (i > 0)
            QVERIFY(history[i]["message_seq"].asUInt64() < history[i - 1]["message_seq"].asUInt64());
        elementKinds << history[i]["message_elem_array"][0]["elem_type"].asInt();
        // Status 6 is the value a message shows after a successful TIMMsgRevoke, see
        // onlyTheSenderRevokes().
        revoked = revoked || history[i]["message_status"].asInt() == 6;
    }
    QVERIFY(revoked);
    QCOMPARE(elementKinds, (QSet<int>{0, 1, 2, 3, 4}));
    // Passing the id as the message makes a failure name the file that is not there.
    for (const char *id : {"seed-photo", "seed-letter", "seed-voice", "seed-video", "seed-cover"})
        QVERIFY2(Control::hasStoredFile(id), id);
}

// The world is picked up during initialisation from the path in TORVALE_IM_WORLD. File paths
// inside it are relative to the folder of the world file, which is why note.txt is written next to
// it.
void tst_ImSdkStandIn::worldFileFromTheEnvironment()
{
    QTemporaryDir dir;
    QFile media(dir.filePath("note.txt"));
    QVERIFY(media.open(QIODevice::WriteOnly));
    media.write("note");
    media.close();
    QFile world(dir.filePath("world.json"));
    QVERIFY(world.open(QIODevice::WriteOnly));
    // The arrival for alice comes after 20 ms. The one for carol has no delay, but must stay
    // silent because she is not the user who logs in.
    world.write(R"({"files":[{"id":"f-note","path":"note.txt"}],
        "arrivals":[{"owner":"alice","delayMs":20,"conv_type":1,"conv_id":"bob",
                     "message":{"message_sender":"bob","message_elem_array":[{"elem_type":0,"text_elem_content":"hi"}]}},
                    {"owner":"carol","delayMs":0,"conv_type":1,"conv_id":"bob","message":{}}]})");
    // Closing writes the buffered text to disk, so the library reads a complete file.
    world.close();

    // Files outside the world's folder are refused, and nothing is loaded then.
    QFile escape(dir.filePath("escape.json"));
    QVERIFY(escape.open(QIODevice::WriteOnly));
    escape.write(
        R"({"files":[{"id":"f-out","path":"../etc/passwd"}],"profiles":[{"user_profile_identifier":"x"}]})");
    escape.close();
    QVERIFY(!Control::loadWorld(escape.fileName().toStdString()));
    QVERIFY(!Control::hasStoredFile("f-out"));

    // Registered before TIMInit, and the first initialisation keeps it. The second, identical
    // registration must not lead to a second delivery.
    TIMAddRecvNewMsgCallback(onNewMsg, kUserData);
    TIMAddRecvNewMsgCallback(onNewMsg, kUserData);
    TIMSetConvEventCallback(onConvEvent, kUserData);
    qputenv("TORVALE_IM_WORLD", world.fileName().toLocal8Bit());
    initAndLogin();
    // The environment belongs to the whole process, so the variable is removed at once to keep it
    // from later initialisations.
    qunsetenv("TORVALE_IM_WORLD");
    QVERIFY(Control::hasStoredFile("f-note"));
    QVERIFY(Control::waitForIdle());

    // One new message (the callback is kept once), then its conversation's update.
    const auto got = answers();
    // The login result, the message and the conversation update.
    QCOMPARE(got.size(), size_t(3));
    QCOMPARE(got[1].kind, std::string("message"));
    const Json::Value message = parsedJson(got[1].json)[0];
    QCOMPARE(message["message_elem_array"][0]["text_elem_content"].asString(), std::string("hi"));
    // The sender is bob and the owner is alice, so the message is not her own and raises the
    // unread number from 0 to 1.
    QCOMPARE(message["message_is_from_self"].asBool(), false);
    QCOMPARE(got[2].kind, std::string("conv"));
    QCOMPARE(parsedJson(got[2].json)[0]["conv_unread_num"].asInt(), 1);

    // A second initialisation does not load the world again: no second arrival.
    QCOMPARE(TIMUninit(), int(TIM_SUCC));
    // Uninitialising dropped the callbacks, so this one is set again; without it a repeated
    // arrival would go unnoticed and the check would prove nothing.
    TIMAddRecvNewMsgCallback(onNewMsg, kUserData);
    qputenv("TORVALE_IM_WORLD", world.fileName().toLocal8Bit());
    initAndLogin();
    qunsetenv("TORVALE_IM_WORLD");
    QVERIFY(Control::waitForIdle());
    // The three answers from before plus the new login result.
    QCOMPARE(answers().size(), size_t(4));
    QCOMPARE(answers().back().kind, std::string("result"));
}

void tst_ImSdkStandIn::groupsMadeLaterJoinTheWorld()
{
    QTemporaryDir dir;
    const QString groups = dir.filePath("groups.json");
    // The path is set while no file exists there. The library keeps it from initialisation on, as
    // the variable is already gone when the groups are asked for.
    qputenv("TORVALE_IM_WORLD_GROUPS", groups.toLocal8Bit());
    initAndLogin();
    qunsetenv("TORVALE_IM_WORLD_GROUPS");
    // Asks for the one group and returns the result code given for it in the answer. It yields -1
    // if the call is refused or the library does not become idle, because the checking macros
    // cannot return from a lambda with an int result.
    const auto askFor = [] {
        if (TIMGroupGetGroupInfoList(R"(["@TGS#tg6101"])", onResult, kUserData) != TIM_SUCC ||
            !Control::waitForIdle())
            return -1;
        return parsedJson(answers().back().json)[0]["get_groups_info_result_code"].asInt();
    };
    // No file yet: the group is unknown.
    QCOMPARE(askFor(), int(TIM_GROUP_GONE));

    // The development service wrote the group it made: the next call knows it.
    QFile file(groups);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"groups":[{"group_detial_info_group_id":"@TGS#tg6101","group_detial_info_group_type":1,)"
               R"("group_detial_info_group_name":"新团队","group_detial_info_owener_identifier":"alice"}]})");
    // The text has to be on disk before the next call reads it.
    file.close();
    QCOMPARE(askFor(), 0);
    QCOMPARE(
        parsedJson(answers().back().json)[0]["get_groups_info_result_info"]["group_detial_info_group_name"]
            .asString(),
        std::string("新团队"));
}

// Whether a user may revoke depends on the message's sender. Both messages lie in alice's
// conversation with bob; the first names bob as sender, the second names nobody and counts as her
// own.
void tst_ImSdkStandIn::onlyTheSenderRevokes()
{
    const Json::Value theirs =
        parsedJson(Control::addMessage("alice", 1, "bob", R"({"message_sender":"bob"})"));
    const Json::Value mine = parsedJson(Control::addMessage("alice", 1, "bob", "{}"));
    initAndLogin();
    // The serialised text is a temporary that lives until the end of this statement, so the
    // library must be done with the pointer when the call returns. The refusal comes through the
    // callback, not the return value.
    QCOMPARE(TIMMsgRevoke("bob", TIMConvType_C2C,
                          Json::writeString(Json::StreamWriterBuilder(), theirs).c_str(), onResult, nullptr),
             int(TIM_SUCC));
    QCOMPARE(TIMMsgRevoke("bob", TIMConvType_C2C,
                          Json::writeString(Json::StreamWriterBuilder(), mine).c_str(), onResult, nullptr),
             int(TIM_SUCC));
    // Text that is not JSON is refused at once, so four calls including the login give only three
    // answers.
    QCOMPARE(TIMMsgRevoke("bob", TIMConvType_C2C, "not json", onResult, nullptr), int(TIM_ERR_JSON));
    QVERIFY(Control::waitForIdle());
    const auto got = answers();
    QCOMPARE(got.size(), size_t(3));
    QCOMPARE(got[1].code, int(TIM_CODE_NOT_ALLOWED));
    QCOMPARE(got[2].code, 0);
    const Json::Value conv = parsedJson(Control::conversation("alice", 1, "bob"));
    // The revoked message was added last, so it is the conversation's last message and shows the
    // new status there.
    QCOMPARE(conv["conv_last_msg"]["message_status"].asInt(), 6);
}

// Provides a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_GUILESS_MAIN(tst_ImSdkStandIn)
#include "tst_ImSdkStandIn.moc"
