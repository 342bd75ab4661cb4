#include "platform/imsdk/ImSdk.h"
#include "platform/imsdk/ImSdkTestControl.h"

#include <QElapsedTimer>
#include <QtTest>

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
    std::string kind;
    int32_t code = 0;
    std::string json;
    const void *userData = nullptr;
    std::thread::id thread;
    qint64 elapsedMs = 0;
};

std::mutex s_mutex;
std::vector<Answer> s_answers;
QElapsedTimer s_clock;

void record(Answer answer)
{
    answer.thread = std::this_thread::get_id();
    answer.elapsedMs = s_clock.elapsed();
    std::lock_guard<std::mutex> lock(s_mutex);
    s_answers.push_back(std::move(answer));
}

std::vector<Answer> answers()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_answers;
}

void onResult(int32_t code, const char *, const char *json, const void *userData)
{
    record({"result", code, json ? json : "", userData, {}, 0});
}

void onKicked(const void *userData)
{
    record({"kicked", 0, "", userData, {}, 0});
}

void onConvEvent(TIMConvEvent event, const char *json, const void *userData)
{
    record({"conv", event, json ? json : "", userData, {}, 0});
}

const int kTag = 0;
const void *const kUserData = &kTag;

void initAndLogin()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    QCOMPARE(TIMLogin("alice", "sig-a", onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(Control::loggedInUser(), std::string("alice"));
}

} // namespace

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
};

void tst_ImSdkStandIn::init()
{
    Control::reset();
    std::lock_guard<std::mutex> lock(s_mutex);
    s_answers.clear();
    s_clock.start();
}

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

    QTest::newRow("login before init") << false << false << "login" << int(TIM_ERR_SDKUNINIT);
    QTest::newRow("login without identifier") << true << false << "login-empty" << int(TIM_ERR_PARAM);
    QTest::newRow("logout before init") << false << false << "logout" << int(TIM_ERR_SDKUNINIT);
    QTest::newRow("conversations before login") << true << false << "convlist" << int(TIM_ERR_NOTLOGIN);
    QTest::newRow("init without app id") << false << false << "init-zero" << int(TIM_ERR_PARAM);
    QTest::newRow("init with broken config") << false << false << "init-json" << int(TIM_ERR_JSON);
}

void tst_ImSdkStandIn::preconditionsRefuseAtOnce()
{
    QFETCH(bool, initialised);
    QFETCH(QString, call);
    QFETCH(int, expected);

    if (initialised)
        QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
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
    QVERIFY(answers().empty());
    QCOMPARE(Control::loggedInUser(), std::string());
}

void tst_ImSdkStandIn::scriptedReturnCodesAreUsedOnce()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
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
    QCOMPARE(answers().size(), size_t(2));
    QCOMPARE(Control::loggedInUser(), std::string("bob"));
}

void tst_ImSdkStandIn::scriptedResultsFollowTheirDelay()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    Control::scriptResult("TIMLogin", 6206, 80);
    Control::scriptResult("TIMLogin", 0, 0);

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
    QVERIFY2(got[1].elapsedMs >= 75, qPrintable(QString::number(got[1].elapsedMs)));
    QCOMPARE(Control::loggedInUser(), std::string("alice"));

    Control::scriptResult("TIMLogout", 6014, 0);
    QCOMPARE(TIMLogout(onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());
    QCOMPARE(answers().back().code, 6014);
    QCOMPARE(Control::loggedInUser(), std::string("alice"));
}

void tst_ImSdkStandIn::resultWithoutAnswer()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    Control::scriptResult("TIMLogin", 0, Control::kNoAnswer);
    QCOMPARE(TIMLogin("alice", "sig-a", onResult, nullptr), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle(1000));
    QTest::qWait(30);
    QVERIFY(answers().empty());
    QCOMPARE(Control::loggedInUser(), std::string());
}

void tst_ImSdkStandIn::registeredSignatureIsChecked()
{
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    Control::addUser("alice", "right");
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
    QCOMPARE(logins[0].arguments, (std::vector<std::string>{"alice", "sig-a"}));
    QCOMPARE(logins[1].arguments, (std::vector<std::string>{"", "x"}));
    QCOMPARE(Control::callsTo("TIMInit").at(0).arguments, (std::vector<std::string>{"1400000001", "{}"}));

    Control::clearCalls();
    QVERIFY(Control::calls().empty());
}

void tst_ImSdkStandIn::conversationListOfTheLoggedInUser()
{
    QVERIFY(!Control::setConvList("alice", "{\"conv_id\":\"x\"}"));
    QVERIFY(!Control::setConvList("alice", "[broken"));
    QVERIFY(Control::setConvList("alice", "[{\"conv_id\":\"bob\",\"conv_unread_num\":4}]"));
    QVERIFY(Control::setConvList("dave", "[{\"conv_id\":\"eve\"}]"));
    initAndLogin();

    QCOMPARE(TIMConvGetConvList(onResult, kUserData), int(TIM_SUCC));
    Control::scriptResult("TIMConvGetConvList", 0, 0, "not json");
    QCOMPARE(TIMConvGetConvList(onResult, kUserData), int(TIM_SUCC));
    QVERIFY(Control::waitForIdle());

    const auto got = answers();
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
    Control::scriptResult("TIMLogout", 0, 60);
    QCOMPARE(TIMLogout(onResult, nullptr), int(TIM_SUCC));
    Control::pushKickedOffline(60);

    QCOMPARE(TIMUninit(), int(TIM_SUCC));
    QVERIFY(!Control::isInitialised());
    QCOMPARE(TIMUninit(), int(TIM_ERR_SDKUNINIT));
    QTest::qWait(120);
    QVERIFY(Control::waitForIdle());
    QCOMPARE(answers().size(), size_t(1));

    // Callbacks registered before do not survive a new initialisation.
    QCOMPARE(TIMInit(1400000001, "{}"), int(TIM_SUCC));
    Control::pushKickedOffline();
    QVERIFY(Control::waitForIdle());
    QCOMPARE(answers().size(), size_t(1));
}

QTEST_GUILESS_MAIN(tst_ImSdkStandIn)
#include "tst_ImSdkStandIn.moc"
