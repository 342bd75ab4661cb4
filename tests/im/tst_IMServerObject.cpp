/*
 * Drives IMServerObject and the shared ImServer service against a scripted IM library. Control
 * prepares users, messages, files and failures and records the library calls; the tests then
 * compare those calls, the emitted signals, the tip on screen and the captured log. Answers and
 * pushes arrive asynchronously, so positive checks wait on a spy or poll, and checks that nothing
 * happened first let outstanding deliveries finish. Each test starts from a reset library and ends
 * by deleting the service, so the next one sets the library up afresh.
 */
#include "ImDelivered.h"
#include "common/Global.h"
#include "common/ToolTips.h"
#include "im/net/IMServerObject.h"
#include "im/net/ImServer.h"
#include "network/net/ServerSetting.h"
#include "platform/imsdk/ImSdk.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <json/json.h>

#include <memory>
#include <sstream>

namespace Control = ImSdkTestControl;

namespace {

const QString kUser = QStringLiteral("lawyer01");
const QString kSig = QStringLiteral("eJwsecret-signature-77");

// Guards s_log, because messages can be logged from the library's thread while a test reads the
// list.
QMutex s_logMutex;
QStringList s_log;
// The handler that captureMessage replaced; messages are passed on to it so that normal test
// output continues.
QtMessageHandler s_previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // The inner block releases the lock before the message is forwarded. QMutex is not
        // recursive, so a handler that logged again while it was held would deadlock.
        QMutexLocker lock(&s_logMutex);
        s_log << message;
    }
    s_previousHandler(type, context, message);
}

QStringList debugLog()
{
    // Returns a copy taken under the lock, so callers can loop over it while more lines are being
    // logged.
    QMutexLocker lock(&s_logMutex);
    return s_log;
}

ToolTips *tipWindow()
{
    // The tip is found by its type among the top-level windows, which needs no access to whoever
    // created it. The result is null as long as no tip window exists.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *tips = qobject_cast<ToolTips *>(widget))
            return tips;
    }
    return nullptr;
}

// The text of the tip on screen, empty when none is shown.
QString shownTip()
{
    // A hidden window counts as no tip, because init() only hides it and its label may still hold
    // the text of an earlier test.
    ToolTips *tips = tipWindow();
    if (!tips || !tips->isVisible())
        return QString();
    auto *label = tips->findChild<QLabel *>(QStringLiteral("label_msg"));
    return label ? label->text() : QString();
}

// Three cases for the parser: a complete conversation with a last message, a group without name or
// last message, and an entry whose unread count is the text "7" and is therefore expected to come
// out as 0.
const char *kConversations = R"([
  {"conv_id": "lawyer02", "conv_type": 1, "conv_unread_num": 3, "conv_name": "张律师",
   "conv_active_time": 1700000000, "conv_is_has_lastmsg": true,
   "conv_last_msg": {"message_conv_id": "lawyer02", "message_sender": "lawyer02",
                     "message_elem_array": [{"elem_type": 0, "text_elem_content": "开庭改期"}]}},
  {"conv_id": "@TGS#group1", "conv_type": 2, "conv_unread_num": 0},
  {"conv_id": "admin", "conv_type": 3, "conv_unread_num": "7"}
])";

} // namespace

// QTest runs init() and cleanup() around each test function and, for the data-driven ones, around
// each row, so no row sees the calls, tips or log lines of the one before. The _data slots supply
// the rows for the slot of the same name.
class tst_IMServerObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginSucceedsOnce();
    void loginFails_data();
    void loginFails();
    void everyLoginRegistersThePushCallbacksFirst();
    void conversationList();
    void conversationListFailuresStaySilent_data();
    void conversationListFailuresStaySilent();
    void kickOffShowsTipAndSignals();
    void conversationEvents();
    void ownerDeletedBeforeTheAnswer();
    void destroyingTheServiceUninitialises();
    void historyPagesNewestFirst();
    void sendTextAndImage();
    void sendFileReportsUploadProgress();
    void sendMissingFileTips();
    void revokeFindsThenRevokes();
    void overlappingDeletesReportTheirOwnMessage();
    void download_data();
    void download();
    void groupsProfilesAndFriendAnswers();
    void conversationDeleteAndReadReport();

private:
    // Logs the test user in and waits for the answer.
    void logIn(IMServerObject &object);

    // Created in initTestCase and held until the test object itself goes, so it outlasts the
    // cleanup() of the last test.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_IMServerObject::initTestCase()
{
    // The debug lines this test reads are off unless switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*.debug=true"));
    // The sandbox is made before Global::instance() is called below, so that the global state is
    // first asked for with the sandbox in place.
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    s_previousHandler = qInstallMessageHandler(captureMessage);
    Global::instance();
}

void tst_IMServerObject::init()
{
    // Clears scripted results and recorded calls, which lets the tests read call lists from index
    // 0.
    Control::reset();
    if (ToolTips *tips = tipWindow())
        tips->hide();
    QMutexLocker lock(&s_logMutex);
    s_log.clear();
}

void tst_IMServerObject::cleanup()
{
    // Deleting the service uninitialises the library. The next call to instance() builds a new
    // one, which is why TIMSetConfig and TIMInit show up again in each test that looks for them.
    delete ImServer::instance();
}

void tst_IMServerObject::logIn(IMServerObject &object)
{
    // The spy is connected before login() is called, so an answer cannot slip by before the wait
    // begins. The checks here also establish the logged-in state that later steps of the calling
    // test build on.
    QSignalSpy spy(&object, &IMServerObject::signalLogin);
    object.login(kUser, kSig);
    QVERIFY(spy.wait(TestEnv::waitMs));
    QCOMPARE(spy.first().first().toBool(), true);
}

// Covers the plain successful login: one signal, one library call with the given user and
// signature, the set-up done by the service, and a log that does not reveal the signature.
void tst_IMServerObject::loginSucceedsOnce()
{
    IMServerObject object;
    QSignalSpy spy(&object, &IMServerObject::signalLogin);
    QThread *receivedIn = nullptr;
    // With this as context object the lambda runs in the test's thread, and receivedIn stays null
    // until the signal has been delivered there.
    connect(&object, &IMServerObject::signalLogin, this, [&] { receivedIn = QThread::currentThread(); });

    object.login(kUser, kSig);
    // A successful login is not answered inside the call; the signal needs the event loop, which
    // first runs in the wait below.
    QCOMPARE(spy.count(), 0);
    QVERIFY(spy.wait(TestEnv::waitMs));
    // Lets everything still under way arrive, so that a second signalLogin would be counted by the
    // next check.
    QVERIFY(imDelivered());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), true);
    QCOMPARE(receivedIn, QThread::currentThread());
    QCOMPARE(shownTip(), QString());

    const auto logins = Control::callsTo("TIMLogin");
    QCOMPARE(logins.size(), size_t(1));
    QCOMPARE(QString::fromStdString(logins[0].arguments.at(0)), kUser);
    QCOMPARE(QString::fromStdString(logins[0].arguments.at(1)), kSig);
    QCOMPARE(Control::loggedInUser(), kUser.toStdString());

    // The library was set up by the service with the configured application.
    QCOMPARE(Control::sdkAppId(), uint64_t(ServerSetting::instance()->imAppId));
    // The configuration was recorded as JSON text, so it is parsed again and compared by key; the
    // order of keys and the spacing do not matter.
    Json::Value config;
    Json::CharReaderBuilder builder;
    std::istringstream stream(Control::callsTo("TIMSetConfig").at(0).arguments.at(0));
    QVERIFY(Json::parseFromStream(builder, stream, &config, nullptr));
    QCOMPARE(config["set_config_user_config"]["user_config_is_read_receipt"].asBool(), true);

    const QStringList log = debugLog();
    // Finding this line proves that debug output is being captured. Without it the loop below
    // would also pass on an empty log.
    QVERIFY(log.contains(QStringLiteral("IMServerObject::login")));
    for (const QString &line : log)
        QVERIFY2(!line.contains(kSig), qPrintable(line));
}

void tst_IMServerObject::loginFails_data()
{
    // how selects the failure to set up, answeredAtOnce tells whether signalLogin must come before
    // login() returns, and tip is the full text expected on screen.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answeredAtOnce");
    QTest::addColumn<QString>("tip");

    // The two rows refused by the call itself expect a different wording from the two whose
    // failure comes with the later answer; each tip ends in the code the library gave.
    QTest::newRow("refused by the call")
        << "return" << true << QStringLiteral("即时通信登录调用失败 code = 6017");
    QTest::newRow("refused before set-up")
        << "uninit" << true << QStringLiteral("即时通信登录调用失败 code = -1");
    QTest::newRow("failed later") << "result" << false << QStringLiteral("即时通信登录失败 code = 6206");
    QTest::newRow("signature rejected")
        << "signature" << false << QStringLiteral("即时通信登录失败 code = 70001");
}

// A failed login must still give exactly one signalLogin, carrying false, and show a tip. For
// example, the "result" row scripts code 6206: no signal right after the call, then one with
// false, then a tip ending in 6206.
void tst_IMServerObject::loginFails()
{
    QFETCH(QString, how);
    QFETCH(bool, answeredAtOnce);
    QFETCH(QString, tip);

    IMServerObject object;
    QSignalSpy spy(&object, &IMServerObject::signalLogin);
    // scriptReturn changes what the call itself returns, scriptResult what its callback reports
    // later. The "signature" row scripts neither and registers the user with another signature, so
    // the mismatch has to be found by the library.
    if (how == "return")
        Control::scriptReturn("TIMLogin", 6017);
    else if (how == "result")
        Control::scriptResult("TIMLogin", 6206, 10);
    else if (how == "signature")
        Control::addUser(kUser.toStdString(), "another-signature");
    else if (how == "uninit") {
        // The service has to exist before TIMUninit() is called. Otherwise login() would create it
        // afterwards and set the library up again, and nothing would be refused.
        ImServer::instance();
        TIMUninit();
    }

    object.login(kUser, kSig);
    // When the answer came inside login() the spy already holds it, and wait() would time out
    // because it only notices signals emitted after it starts.
    QCOMPARE(spy.count(), answeredAtOnce ? 1 : 0);
    if (!answeredAtOnce)
        QVERIFY(spy.wait(TestEnv::waitMs));
    QVERIFY(imDelivered());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    // Polled, since the tip need not be visible at the moment the signal is counted.
    QTRY_COMPARE(shownTip(), tip);
    QCOMPARE(Control::loggedInUser(), std::string());
    for (const QString &line : debugLog())
        QVERIFY2(!line.contains(kSig), qPrintable(line));
}

// Logs in twice and compares the complete sequence of library calls. Callbacks must be registered
// again before each TIMLogin so that no push after the login lacks a receiver, while the set-up
// pair is made only once.
void tst_IMServerObject::everyLoginRegistersThePushCallbacksFirst()
{
    IMServerObject object;
    logIn(object);
    logIn(object);

    const std::vector<std::string> registration{"TIMAddRecvNewMsgCallback",
                                                "TIMSetMsgUpdateCallback",
                                                "TIMSetMsgReadedReceiptCallback",
                                                "TIMSetMsgRevokeCallback",
                                                "TIMSetMsgElemUploadProgressCallback",
                                                "TIMSetGroupTipsEventCallback",
                                                "TIMSetConvEventCallback",
                                                "TIMSetOnAddFriendCallback",
                                                "TIMSetFriendAddRequestCallback",
                                                "TIMSetNetworkStatusListenerCallback",
                                                "TIMSetKickedOfflineCallback"};
    // The expected list has 28 names: 2 for the set-up, then twice the 11 registrations followed
    // by the version query and the login. As the comparison is exact, adding or moving a library
    // call in the login path means changing this list.
    std::vector<std::string> expected{"TIMSetConfig", "TIMInit"};
    for (int i = 0; i < 2; ++i) {
        expected.insert(expected.end(), registration.begin(), registration.end());
        expected.insert(expected.end(), {"TIMGetSDKVersion", "TIMLogin"});
    }
    QCOMPARE(Control::callNames(), expected);
}

// Follows a list from the library's JSON to the ConvInfo values in the signal, including fields
// that are absent or of the wrong type.
void tst_IMServerObject::conversationList()
{
    QVERIFY(Control::setConvList(kUser.toStdString(), kConversations));
    IMServerObject object;
    logIn(object);
    QSignalSpy spy(&object, &IMServerObject::signalGetConvList);
    object.getConvList();
    QVERIFY(spy.wait(TestEnv::waitMs));

    // Signal arguments are stored by the spy as QVariant, so the vector has to be unpacked by its
    // exact type; a mismatch would give an empty vector and fail on the size.
    const auto convs = spy.first().first().value<QVector<ImServerDefine::ConvInfo>>();
    QCOMPARE(convs.size(), 3);
    QCOMPARE(convs[0].conv_id, QStringLiteral("lawyer02"));
    QCOMPARE(convs[0].conv_type, 1u);
    QCOMPARE(convs[0].conv_unread_num, uint64_t(3));
    QCOMPARE(convs[0].conv_name, QStringLiteral("张律师"));
    QCOMPARE(convs[0].conv_active_time, uint64_t(1700000000));
    QVERIFY(convs[0].conv_is_has_lastmsg);
    QCOMPARE(convs[0].conv_last_msg.message_elem_array.size(), 1);
    QCOMPARE(convs[0].conv_last_msg.message_elem_array[0].text_elem_content, QStringLiteral("开庭改期"));
    QCOMPARE(convs[1].conv_type, 2u);
    QCOMPARE(convs[1].conv_unread_num, uint64_t(0));
    QVERIFY(!convs[1].conv_is_has_lastmsg);
    // A count sent as text is not a number.
    QCOMPARE(convs[2].conv_unread_num, uint64_t(0));

    // An owner without conversations gets an empty list.
    QVERIFY(Control::setConvList(kUser.toStdString(), "[]"));
    // The same spy is used again, so the second answer is read with last(). An empty list is a
    // valid answer and does emit the signal, unlike the failures in the next test.
    object.getConvList();
    QVERIFY(spy.wait(TestEnv::waitMs));
    QCOMPARE(spy.last().first().value<QVector<ImServerDefine::ConvInfo>>().size(), 0);
}

void tst_IMServerObject::conversationListFailuresStaySilent_data()
{
    // A row either has nobody logged in, a failure code, or code 0 with a text that is not a JSON
    // array. In each of them signalGetConvList must not be emitted.
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("json");

    QTest::newRow("refused: nobody logged in") << false << 0 << QString();
    QTest::newRow("failure code") << true << 6014 << QString();
    QTest::newRow("object instead of array") << true << 0 << QStringLiteral("{\"conv_id\":\"x\"}");
    QTest::newRow("not JSON") << true << 0 << QStringLiteral("[{\"conv_id\":");
    QTest::newRow("empty text") << true << 0 << QStringLiteral("");
}

void tst_IMServerObject::conversationListFailuresStaySilent()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, code);
    QFETCH(QString, json);

    IMServerObject object;
    if (loggedIn) {
        logIn(object);
        // Tests isNull() and not isEmpty(), so that a row can script an empty text as the answer.
        // Only a null text together with code 0 leaves the call unscripted.
        if (code != 0 || !json.isNull())
            Control::scriptResult("TIMConvGetConvList", code, 0, json.toStdString());
    } else {
        // Sets the library up without a login, so the request is refused for want of a user and
        // not because the library is uninitialised.
        ImServer::instance();
    }
    QSignalSpy spy(&object, &IMServerObject::signalGetConvList);
    object.getConvList();
    QVERIFY(imDelivered());
    QCOMPARE(spy.count(), 0);
    // The request must have reached the library once; otherwise the silence checked above would
    // prove nothing.
    QCOMPARE(Control::callsTo("TIMConvGetConvList").size(), size_t(1));
    if (!loggedIn)
        QVERIFY(debugLog().contains(QStringLiteral("TIMConvGetConvList 调用失败")));
}

void tst_IMServerObject::kickOffShowsTipAndSignals()
{
    IMServerObject object;
    logIn(object);
    // The kick-off is announced by the shared service and not by the object that logged in, so the
    // spy listens there.
    QSignalSpy spy(ImServer::instance(), &ImServer::signalKickedOffline);
    QThread *receivedIn = nullptr;
    connect(ImServer::instance(), &ImServer::signalKickedOffline, this,
            [&] { receivedIn = QThread::currentThread(); });

    Control::pushKickedOffline();
    // Doubles as the wait: receivedIn stays null until the event loop has run the lambda in this
    // thread.
    QTRY_COMPARE(receivedIn, QThread::currentThread());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(shownTip(), QStringLiteral("您的账号在另一客户端登录"));
    QCOMPARE(Control::loggedInUser(), std::string());
}

// Pushes five conversation events and expects three signals. The JSON object and the truncated
// array are dropped, while the empty array and the array with oddly typed values are passed on.
void tst_IMServerObject::conversationEvents()
{
    IMServerObject object;
    logIn(object);
    QSignalSpy spy(ImServer::instance(), &ImServer::signalConvUpdate);

    Control::pushConvEvent(TIMConvEvent_Updated, R"([{"conv_id":"lawyer02","conv_type":1,"conv_unread_num":5},
                                                     {"conv_id":"lawyer03","conv_type":1,"conv_unread_num":1}])");
    Control::pushConvEvent(TIMConvEvent_Deleted, "[]");
    Control::pushConvEvent(TIMConvEvent_Added, "{\"conv_id\":\"lawyer04\"}");
    Control::pushConvEvent(TIMConvEvent_Added, "[{\"conv_id\":");
    Control::pushConvEvent(TIMConvEvent_Added, R"([{"conv_id":["odd"],"conv_unread_num":{"n":1}}])");
    QVERIFY(Control::waitForIdle());
    // Signals keep the order of the pushes. With the third and fourth dropped, spy[0] is the
    // update, spy[1] the deletion and spy[2] the fifth push.
    QTRY_COMPARE(spy.count(), 3);

    QCOMPARE(spy[0][0].value<TIMConvEvent>(), TIMConvEvent_Updated);
    const auto updated = spy[0][1].value<QVector<ImServerDefine::ConvInfo>>();
    QCOMPARE(updated.size(), 2);
    QCOMPARE(updated[0].conv_id, QStringLiteral("lawyer02"));
    QCOMPARE(updated[0].conv_unread_num, uint64_t(5));
    QCOMPARE(updated[1].conv_unread_num, uint64_t(1));
    QCOMPARE(spy[1][0].value<TIMConvEvent>(), TIMConvEvent_Deleted);
    QCOMPARE(spy[1][1].value<QVector<ImServerDefine::ConvInfo>>().size(), 0);
    // Values of the wrong kind are left at their defaults.
    const auto odd = spy[2][1].value<QVector<ImServerDefine::ConvInfo>>();
    QCOMPARE(odd.size(), 1);
    QCOMPARE(odd[0].conv_id, QString());
    QCOMPARE(odd[0].conv_unread_num, uint64_t(0));
}

// Deletes an object while its list request and a login are both unanswered. The late answers must
// neither reach another object nor raise a tip.
void tst_IMServerObject::ownerDeletedBeforeTheAnswer()
{
    QVERIFY(Control::setConvList(kUser.toStdString(), kConversations));
    auto *early = new IMServerObject;
    logIn(*early);

    // Both answers are held back so that they are still outstanding when the object is deleted.
    // Each script serves one call, so the later object's request gets the stored list.
    Control::scriptResult("TIMConvGetConvList", 0, 40);
    Control::scriptResult("TIMLogin", 6206, 40);
    early->getConvList();
    early->login(kUser, kSig);
    delete early;

    // A second owner's answers are its own and still arrive.
    IMServerObject later;
    QSignalSpy laterSpy(&later, &IMServerObject::signalGetConvList);
    later.getConvList();
    QVERIFY(laterSpy.wait(TestEnv::waitMs));
    QVERIFY(imDelivered());
    // A count of 2 would mean that the deleted object's answer had been handed to the later one.
    QCOMPARE(laterSpy.count(), 1);
    // The failed login of the deleted owner raises no tip.
    QCOMPARE(shownTip(), QString());
}

void tst_IMServerObject::destroyingTheServiceUninitialises()
{
    IMServerObject object;
    logIn(object);
    // The kick-off is scheduled with a delay so that it is still pending when the service is
    // deleted; if it got through, its tip would be on screen at the end.
    Control::pushKickedOffline(50);

    delete ImServer::instance();
    // Read straight after the delete, because uninitialising belongs to the service's destructor
    // and is not put off to the event loop.
    QVERIFY(!Control::isInitialised());
    QVERIFY(debugLog().contains(QStringLiteral("ImSDK卸载成功")));
    QVERIFY(imDelivered());
    QCOMPARE(shownTip(), QString());

    // A new service sets the library up again.
    ImServer::instance();
    QVERIFY(Control::isInitialised());
}

namespace {

// Ends the run with qFatal on bad JSON. QVERIFY cannot be used here, since it expands to a plain
// return and this function returns a value.
Json::Value parsed(const std::string &text)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::istringstream stream(text);
    if (!Json::parseFromStream(builder, stream, &root, nullptr))
        qFatal("not JSON: %s", text.c_str());
    return root;
}

// Leaves elem_type at its default; sendTextAndImage confirms that such an element is sent with
// type 0.
ImServerDefine::MsgElemInfo textElem(const QString &text)
{
    ImServerDefine::MsgElemInfo elem;
    elem.text_elem_content = text;
    return elem;
}

// Writes a file for the library to upload and returns its path. The QFile is closed, and with it
// flushed, on return, so the content is complete on disk before a message refers to it. A file of
// the same name is overwritten.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir::temp().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

void tst_IMServerObject::historyPagesNewestFirst()
{
    // Stores m1 to m65 from oldest to newest, enough for two full pages of 30 and a last one of 5.
    for (int i = 1; i <= 65; ++i) {
        Control::addMessage(kUser.toStdString(), 1, "李思涵",
                            QStringLiteral(R"({"message_sender":"李思涵","message_elem_array":
                                [{"elem_type":0,"text_elem_content":"m%1"}]})")
                                .arg(i)
                                .toStdString());
    }
    IMServerObject object;
    logIn(object);
    QSignalSpy spy(&object, &IMServerObject::signalGetConvMsgList);

    object.getConvMsgList(QStringLiteral("李思涵"), 1, Json::Value(), false);
    QVERIFY(spy.wait(TestEnv::waitMs));
    auto calls = Control::callsTo("TIMMsgGetMsgList");
    QCOMPARE(QString::fromStdString(calls.back().arguments.at(0)), QStringLiteral("李思涵"));
    QCOMPARE(calls.back().arguments.at(1), std::string("1"));
    const Json::Value first = parsed(calls.back().arguments.at(2));
    // The first request has no message to start from: the null value passed in is sent as an empty
    // object, not as JSON null.
    QCOMPARE(first["msg_getmsglist_param_last_msg"], Json::Value(Json::objectValue));
    QCOMPARE(first["msg_getmsglist_param_is_remble"], Json::Value(true));
    QCOMPARE(first["msg_getmsglist_param_is_forward"], Json::Value(false));
    QCOMPARE(first["msg_getmsglist_param_count"].asInt(), 30);

    QVector<int> sizes;
    QStringList texts;
    for (int page = 0; page < 3; ++page) {
        // Page 0 was requested above. Each later page starts from the last message handed over
        // with the previous signal, which must go back to the library unchanged.
        if (page > 0) {
            const Json::Value last = spy.last().at(1).value<Json::Value>();
            object.getConvMsgList(QStringLiteral("李思涵"), 1, last, true);
            QVERIFY(spy.wait(TestEnv::waitMs));
            const Json::Value sent = parsed(Control::callsTo("TIMMsgGetMsgList").back().arguments.at(2));
            QCOMPARE(sent["msg_getmsglist_param_last_msg"], last);
        }
        const auto msgs = spy.last().first().value<QVector<ImServerDefine::MsgC2CMsg>>();
        sizes << msgs.size();
        for (const auto &msg : msgs)
            texts << msg.message_elem_array.first().text_elem_content;
        // The carried last element is the page's oldest message, as given.
        QCOMPARE(spy.last().at(1).value<Json::Value>(), msgs.last().raw);
    }
    // The pages hold m65 to m36, m35 to m6 and m5 to m1. Index 30 is thus the first text of the
    // second page, m35, which shows that the message paged from is neither repeated nor skipped.
    QCOMPARE(sizes, (QVector<int>{30, 30, 5}));
    QCOMPARE(texts.first(), QStringLiteral("m65"));
    QCOMPARE(texts.at(30), QStringLiteral("m35"));
    QCOMPARE(texts.last(), QStringLiteral("m1"));

    // Past the oldest message nothing comes.
    object.getConvMsgList(QStringLiteral("李思涵"), 1, spy.last().at(1).value<Json::Value>(), true);
    QVERIFY(imDelivered());
    // Still the three signals of the pages: an exhausted history is met with silence, not with an
    // empty list.
    QCOMPARE(spy.count(), 3);
}

// Sends one message with a text and an image element, then checks both the JSON given to the
// library and the message that comes back in signalsendMsg.
void tst_IMServerObject::sendTextAndImage()
{
    const QString picture = writeFile(QStringLiteral("tst_im_证据.png"), QByteArray("png bytes"));
    IMServerObject object;
    logIn(object);
    QSignalSpy sent(&object, &IMServerObject::signalsendMsg);
    QSignalSpy progress(ImServer::instance(), &ImServer::signalUploadProgress);

    ImServerDefine::MsgC2CMsg msg;
    ImServerDefine::MsgElemInfo image;
    image.elem_type = 1;
    image.image.image_elem_orig_path = picture;
    image.image.image_elem_format = 3;
    msg.message_elem_array = {textElem(QStringLiteral("请看证据")), image};
    object.sendMsg(QStringLiteral("lawyer02"), 1, msg);
    QVERIFY(sent.wait(TestEnv::waitMs));

    // In the recorded call argument 0 is the conversation and argument 2 the message as JSON. The
    // order of the elements has to survive the conversion.
    const auto call = Control::callsTo("TIMMsgSendNewMsg").at(0);
    QCOMPARE(call.arguments.at(0), std::string("lawyer02"));
    const Json::Value elems = parsed(call.arguments.at(2))["message_elem_array"];
    QCOMPARE(elems.size(), 2u);
    QCOMPARE(elems[0]["elem_type"].asInt(), 0);
    QCOMPARE(elems[1]["elem_type"].asInt(), 1);
    QCOMPARE(QString::fromStdString(elems[1]["image_elem_orig_path"].asString()), picture);

    const auto result = sent.first().first().value<ImServerDefine::MsgC2CMsg>();
    // The returned message carries status 2, whereas the copies reported during a file upload
    // carry 1.
    QCOMPARE(result.message_status, 2u);
    QVERIFY(result.message_is_from_self);
    QCOMPARE(result.message_elem_array.size(), 2);
    // The picture is kept by the library and can be fetched by its id.
    QVERIFY(Control::hasStoredFile(result.message_elem_array[1].image.image_elem_orig_id.toStdString()));
    // Uploading the image reports no progress; the next test shows that a file element does.
    QCOMPARE(progress.count(), 0);
}

void tst_IMServerObject::sendFileReportsUploadProgress()
{
    const QByteArray bytes(10000, 'x');
    const QString path = writeFile(QStringLiteral("tst_im_合同.pdf"), bytes);
    IMServerObject object;
    logIn(object);
    QSignalSpy sent(&object, &IMServerObject::signalsendMsg);
    // Records both signals in one list, so the test can tell not just that they came but that no
    // progress follows the final "sent".
    QStringList order;
    QVector<QPair<uint32_t, uint32_t>> sizes;
    QVector<ImServerDefine::MsgC2CMsg> uploading;
    // Both lambdas use this as context and so run in the test's thread, which lets them fill the
    // lists without a lock.
    connect(ImServer::instance(), &ImServer::signalUploadProgress, this,
            [&](const ImServerDefine::MsgC2CMsg &msg, uint32_t current, uint32_t total) {
                order << "progress";
                sizes << qMakePair(current, total);
                uploading << msg;
            });
    connect(&object, &IMServerObject::signalsendMsg, this, [&] { order << "sent"; });

    ImServerDefine::MsgC2CMsg msg;
    ImServerDefine::MsgElemInfo file;
    file.elem_type = 4;
    file.file.file_elem_file_path = path;
    file.file.file_elem_file_name = QStringLiteral("合同.pdf");
    file.file.file_elem_file_size = bytes.size();
    msg.message_elem_array = {file};
    object.sendMsg(QStringLiteral("lawyer02"), 1, msg);
    QVERIFY(sent.wait(TestEnv::waitMs));

    QVERIFY(order.size() >= 2);
    QCOMPARE(order.last(), QStringLiteral("sent"));
    // All entries but the closing "sent" must be progress. Their number is left open, because it
    // depends on how the library splits the 10000 bytes.
    QCOMPARE(order.count("progress"), order.size() - 1);
    QCOMPARE(sizes.last(), qMakePair(uint32_t(10000), uint32_t(10000)));
    const auto result = sent.first().first().value<ImServerDefine::MsgC2CMsg>();
    // Progress carries the same unique id as the finished message, which is what lets a receiver
    // match an upload to the message it belongs to.
    for (const auto &msg : qAsConst(uploading)) {
        QCOMPARE(msg.message_status, 1u);
        QCOMPARE(msg.message_unique_id, result.message_unique_id);
    }
    std::string stored;
    QVERIFY(
        Control::hasStoredFile(result.message_elem_array[0].file.file_elem_file_id.toStdString(), &stored));
    QCOMPARE(QByteArray::fromStdString(stored), bytes);
}

// A file element whose path does not exist raises a tip and emits no signalsendMsg. Another
// failure code emits nothing either, but also shows no tip.
void tst_IMServerObject::sendMissingFileTips()
{
    IMServerObject object;
    logIn(object);
    QSignalSpy sent(&object, &IMServerObject::signalsendMsg);
    ImServerDefine::MsgC2CMsg msg;
    ImServerDefine::MsgElemInfo file;
    file.elem_type = 4;
    file.file.file_elem_file_path = QDir::temp().filePath(QStringLiteral("tst_im_no_such_file.pdf"));
    msg.message_elem_array = {file};
    object.sendMsg(QStringLiteral("lawyer02"), 1, msg);
    QTRY_COMPARE(shownTip(), QStringLiteral("文件不能为空"));
    QCOMPARE(sent.count(), 0);

    // Other failures stay silent.
    ToolTips *tips = tipWindow();
    // The tip from the first part would otherwise still be visible and be taken for one raised by
    // the second failure.
    tips->hide();
    Control::scriptResult("TIMMsgSendNewMsg", 6013, 0);
    object.sendMsg(QStringLiteral("lawyer02"), 1, ImServerDefine::MsgC2CMsg());
    QVERIFY(imDelivered());
    QCOMPARE(shownTip(), QString());
    QCOMPARE(sent.count(), 0);
}

// Revoking takes two library calls: the message is first looked up by a locator built from its
// fields, and what was found is then revoked.
void tst_IMServerObject::revokeFindsThenRevokes()
{
    Control::addMessage(kUser.toStdString(), 1, "lawyer02", R"({"message_elem_array":[]})");
    IMServerObject object;
    logIn(object);
    QSignalSpy history(&object, &IMServerObject::signalGetConvMsgList);
    // The message is fetched through the history so that it carries the unique id the library
    // assigned, which the locator needs.
    object.getConvMsgList(QStringLiteral("lawyer02"), 1, Json::Value(), false);
    QVERIFY(history.wait(TestEnv::waitMs));
    ImServerDefine::MsgC2CMsg msg =
        history.first().first().value<QVector<ImServerDefine::MsgC2CMsg>>().first();

    QSignalSpy revoked(ImServer::instance(), &ImServer::signalRevokeMsg);
    object.revokeMsg(QStringLiteral("lawyer02"), 1, msg);
    // Pushes are emitted on the library's thread: the spy may hear them before it waits.
    QTRY_COMPARE(revoked.count(), 1);
    // The news arrives through the service's signal, which names the message by its unique id, so
    // the id is compared and not the conversation.
    const auto info = revoked.first().first().value<ImServerDefine::RevokeInfo>();
    QCOMPARE(info.message_locator_unique_id, msg.message_unique_id);
    QVERIFY(info.message_locator_is_revoked);
    const auto find = Control::callsTo("TIMMsgFindByMsgLocatorList").at(0);
    QCOMPARE(find.arguments.at(0), std::string("lawyer02"));
    const Json::Value locators = parsed(find.arguments.at(2));
    QCOMPARE(locators.size(), 1u);
    QCOMPARE(locators[0]["message_locator_is_revoked"].asBool(), false);
    QCOMPARE(locators[0]["message_locator_unique_id"].asUInt64(), msg.message_unique_id);
    QCOMPARE(Control::callsTo("TIMMsgRevoke").size(), size_t(1));

    // A message already revoked is located as revoked.
    msg.message_status = 6;
    object.revokeMsg(QStringLiteral("lawyer02"), 1, msg);
    // Waiting for the library alone is enough here, as only the recorded call is examined and no
    // signal.
    QVERIFY(Control::waitForIdle());
    const Json::Value again = parsed(Control::callsTo("TIMMsgFindByMsgLocatorList").at(1).arguments.at(2));
    QCOMPARE(again[0]["message_locator_is_revoked"].asBool(), true);
}

// Starts two deletions whose lookups finish in reverse order. Each signal must name the
// conversation and message of its own request, so the state of a request cannot be kept in one
// shared place on the object.
void tst_IMServerObject::overlappingDeletesReportTheirOwnMessage()
{
    // addMessage returns the stored message as JSON, from which the ids assigned by the library
    // are taken.
    const auto first = parsed(Control::addMessage(kUser.toStdString(), 1, "lawyer02", "{}"));
    const auto second = parsed(Control::addMessage(kUser.toStdString(), 2, "@TGS#g", "{}"));
    const auto third = parsed(Control::addMessage(kUser.toStdString(), 1, "lawyer02", "{}"));
    IMServerObject object;
    logIn(object);
    QSignalSpy deleted(&object, &IMServerObject::signalMsgDelete);

    ImServerDefine::MsgC2CMsg a;
    a.message_unique_id = first["message_unique_id"].asUInt64();
    ImServerDefine::MsgC2CMsg b;
    b.message_unique_id = second["message_unique_id"].asUInt64();
    // The first find answers last.
    Control::scriptResult("TIMMsgFindByMsgLocatorList", 0, 60);
    // The script delays only this first lookup. The second one is answered sooner, so its signal
    // and its TIMMsgDelete come first: deleted[0] belongs to b and deleted[1] to a.
    object.deleteMsg(QStringLiteral("lawyer02"), 1, a);
    object.deleteMsg(QStringLiteral("@TGS#g"), 2, b);
    QTRY_COMPARE(deleted.count(), 2);
    QCOMPARE(deleted[0][0].toString(), QStringLiteral("@TGS#g"));
    QCOMPARE(deleted[0][1].value<uint64_t>(), b.message_unique_id);
    QCOMPARE(deleted[1][0].toString(), QStringLiteral("lawyer02"));
    QCOMPARE(deleted[1][1].value<uint64_t>(), a.message_unique_id);
    // Call 0 is the deletion of b for the same reason, hence the comparison with second and not
    // with first.
    const Json::Value param = parsed(Control::callsTo("TIMMsgDelete").at(0).arguments.at(2));
    QCOMPARE(param["msg_delete_param_is_remble"], Json::Value(false));
    QCOMPARE(param["msg_delete_param_msg"]["message_unique_id"], second["message_unique_id"]);

    // An owner deleted before the answer hears nothing; the message still goes.
    auto *gone = new IMServerObject;
    QSignalSpy goneSpy(gone, &IMServerObject::signalMsgDelete);
    ImServerDefine::MsgC2CMsg c;
    c.message_unique_id = third["message_unique_id"].asUInt64();
    Control::scriptResult("TIMMsgFindByMsgLocatorList", 0, 40);
    gone->deleteMsg(QStringLiteral("lawyer02"), 1, c);
    delete gone;
    QVERIFY(imDelivered());
    // Two deletions from above and one from the deleted object: once the lookup has been sent, the
    // deletion goes through without its owner.
    QCOMPARE(Control::callsTo("TIMMsgDelete").size(), size_t(3));
    QCOMPARE(deleted.count(), 2);
    const Json::Value conv = parsed(Control::conversation(kUser.toStdString(), 1, "lawyer02"));
    // The first and third messages were the only ones in this conversation, so with both deleted
    // it has no last message left.
    QCOMPARE(conv["conv_is_has_lastmsg"].asBool(), false);
}

void tst_IMServerObject::download_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileId");
    // The parameters the library should receive, without their common prefix and in alphabetical
    // order. Integers are given with their value, other fields by name only.
    QTest::addColumn<QString>("expectedKeys");

    QTest::newRow("image") << 1 << "f-image"
                           << "id,type=1,url";
    QTest::newRow("file") << 4 << "f-file"
                          << "business_id=7,flag=2,id,type=1,url";
    // Each kind sends its own set: the sound takes its business id from the sound fields (5, not
    // the file's 7) and has no flag, and the video sends neither a type nor a business id.
    QTest::newRow("sound") << 2 << "f-sound"
                           << "business_id=5,id,type=3,url";
    QTest::newRow("video") << 9 << "f-video"
                           << "id,url";
    QTest::newRow("unknown id") << 1 << "no-such-file"
                                << "id,type=1,url";
    QTest::newRow("empty file") << 4 << "f-empty"
                                << "business_id=7,flag=2,id,type=1,url";
}

// Runs one download per row and checks the parameters sent, the closing signal, the progress and
// the file on disk. The rows for an unknown id and for an empty file leave early, as they have no
// progress or content to compare.
void tst_IMServerObject::download()
{
    QFETCH(int, kind);
    QFETCH(QString, fileId);
    QFETCH(QString, expectedKeys);

    const QByteArray bytes(9000, 'd');
    Control::storeFile("f-image", bytes.toStdString());
    Control::storeFile("f-file", bytes.toStdString());
    Control::storeFile("f-sound", bytes.toStdString());
    Control::storeFile("f-video", bytes.toStdString());
    Control::storeFile("f-empty", std::string());
    IMServerObject object;
    logIn(object);
    QSignalSpy finished(&object, &IMServerObject::signalDownLoadFileFinished);
    QSignalSpy progress(&object, &IMServerObject::signalDownLoadFileProgress);

    ImServerDefine::MsgElemInfo elem;
    elem.elem_type = kind;
    // The file and sound fields are filled for every kind, with different numbers, so a value
    // taken from the wrong part of the element shows up in the key list.
    elem.file.file_elem_download_flag = 2;
    elem.file.file_elem_business_id = 7;
    elem.sound.sound_elem_business_id = 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("下载.bin"));
    // The 77 is the caller's own tag. It comes back in both the finished and the progress signal,
    // so a caller can tell its downloads apart.
    object.downloadElem(elem, fileId, QStringLiteral("https://elsewhere.invalid/x"), path, 77);
    QVERIFY(finished.wait(TestEnv::waitMs));

    const Json::Value param = parsed(Control::callsTo("TIMMsgDownloadElemToPath").at(0).arguments.at(0));
    QStringList keys;
    // JsonCpp keeps object members sorted by name, which gives the joined keys a fixed order. For
    // the file row they become business_id=7, flag=2, id, type=1 and url.
    for (const std::string &name : param.getMemberNames()) {
        QString key = QString::fromStdString(name).remove(QStringLiteral("msg_download_elem_param_"));
        if (param[name].isInt())
            key += QLatin1Char('=') + QString::number(param[name].asInt());
        keys << key;
    }
    QCOMPARE(keys.join(QLatin1Char(',')), expectedKeys);
    QCOMPARE(QString::fromStdString(param["msg_download_elem_param_id"].asString()), fileId);
    QCOMPARE(QString::fromStdString(Control::callsTo("TIMMsgDownloadElemToPath").at(0).arguments.at(1)),
             path);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(1).toString(), path);
    QCOMPARE(finished.first().at(2).value<uint64_t>(), uint64_t(77));
    // An unknown id still ends in one finished signal, now with false, and must not leave a file
    // at the path.
    if (fileId == QLatin1String("no-such-file")) {
        QCOMPARE(finished.first().at(0).toBool(), false);
        QCOMPARE(progress.count(), 0);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(finished.first().at(0).toBool(), true);
    if (fileId == QLatin1String("f-empty")) {
        // Sizes of 0 and 0 mean complete.
        QCOMPARE(progress.count(), 0);
        QVERIFY(QFile::exists(path));
        return;
    }
    QVERIFY(progress.count() >= 1);
    // Argument 1 is the total size, which is already 9000 in the first report, however many
    // reports follow.
    QCOMPARE(progress.first().at(1).value<uint32_t>(), 9000u);
    QCOMPARE(progress.first().at(2).value<uint64_t>(), uint64_t(77));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

// Covers three lookups and answers, each with one entry that succeeds and one that differs: an
// existing and a removed group, a known and an unknown user, a refused and an accepted friend
// request.
void tst_IMServerObject::groupsProfilesAndFriendAnswers()
{
    QVERIFY(Control::setGroup(
        R"({"group_detial_info_group_id":"@TGS#case","group_detial_info_group_name":"案件群"})"));
    QVERIFY(Control::setGroup(
        R"({"group_detial_info_group_id":"@TGS#old","group_detial_info_group_name":"旧群"})"));
    // The group is added and then removed, so the library knows the id but can no longer give its
    // details.
    Control::removeGroup("@TGS#old");
    QVERIFY(
        Control::setProfile(R"({"user_profile_identifier":"lawyer02","user_profile_nick_name":"李思涵"})"));
    QVERIFY(
        Control::addFriendRequest(kUser.toStdString(), R"({"friend_add_pendency_identifier":"lawyer03"})"));
    QVERIFY(
        Control::addFriendRequest(kUser.toStdString(), R"({"friend_add_pendency_identifier":"lawyer04"})"));
    IMServerObject object;
    logIn(object);

    QSignalSpy groups(&object, &IMServerObject::signalGetGroupInfoList);
    object.getGroupInfoList({QStringLiteral("@TGS#case"), QStringLiteral("@TGS#old")});
    QVERIFY(groups.wait(TestEnv::waitMs));
    QCOMPARE(parsed(Control::callsTo("TIMGroupGetGroupInfoList").at(0).arguments.at(0)).size(), 2u);
    const auto infos = groups.first().first().value<QVector<ImServerDefine::GroupsInfoResult>>();
    // The removed group keeps its place in the result with code 10010, so callers have to check
    // the code of each entry. The codes are strings here, unlike friend_result_code below.
    QCOMPARE(infos.size(), 2);
    QCOMPARE(infos[0].get_groups_info_result_code, QStringLiteral("0"));
    QCOMPARE(infos[0].group_detial_info_group_name, QStringLiteral("案件群"));
    QCOMPARE(infos[1].get_groups_info_result_code, QStringLiteral("10010"));

    QSignalSpy profiles(&object, &IMServerObject::signalGetUserProfileList);
    object.getUserProfileList({QStringLiteral("lawyer02"), QStringLiteral("nobody")});
    QVERIFY(profiles.wait(TestEnv::waitMs));
    const Json::Value profileParam =
        parsed(Control::callsTo("TIMProfileGetUserProfileList").at(0).arguments.at(0));
    QCOMPARE(profileParam["friendship_getprofilelist_param_force_update"], Json::Value(false));
    QCOMPARE(profileParam["friendship_getprofilelist_param_identifier_array"][1].asString(),
             std::string("nobody"));
    const auto list = profiles.first().first().value<QVector<ImServerDefine::MsgUserProfile>>();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].user_profile_nick_name, QStringLiteral("李思涵"));
    // An unknown user is not left out: the entry comes back with the identifier that was asked
    // for.
    QCOMPARE(list[1].user_profile_identifier, QStringLiteral("nobody"));

    QSignalSpy answers(&object, &IMServerObject::signalFriendAddRequest);
    QSignalSpy newFriend(ImServer::instance(), &ImServer::signalNewFriend);
    // Action 2 refuses and action 1 accepts, as the isFriend checks below confirm. Both get an
    // answer through signalFriendAddRequest.
    object.handleFriendAddRequest(QStringLiteral("lawyer03"), 2);
    object.handleFriendAddRequest(QStringLiteral("lawyer04"), 1);
    QTRY_COMPARE(answers.count(), 2);
    const Json::Value refusal =
        parsed(Control::callsTo("TIMFriendshipHandleFriendAddRequest").at(0).arguments.at(0));
    QCOMPARE(refusal["friend_respone_action"], Json::Value(2));
    QCOMPARE(refusal["friend_respone_identifier"].asString(), std::string("lawyer03"));
    QCOMPARE(answers[0][0].value<ImServerDefine::FriendResult>().friend_result_code, 0);
    QCOMPARE(answers[1][0].value<ImServerDefine::FriendResult>().friend_result_identifier,
             QStringLiteral("lawyer04"));
    QVERIFY(!Control::isFriend(kUser.toStdString(), "lawyer03"));
    QVERIFY(Control::isFriend(kUser.toStdString(), "lawyer04"));
    // Two requests were answered but only the accepted one makes a friend, so the service reports
    // one new friend.
    QTRY_COMPARE(newFriend.count(), 1);
}

// Two received messages give an unread count of 2. Reporting them as read brings it to 0 through
// an update event, and deleting the conversation gives both the object's own signal and a deletion
// event from the service.
void tst_IMServerObject::conversationDeleteAndReadReport()
{
    Control::addMessage(kUser.toStdString(), 1, "lawyer02", R"({"message_sender":"lawyer02"})");
    Control::addMessage(kUser.toStdString(), 1, "lawyer02", R"({"message_sender":"lawyer02"})");
    IMServerObject object;
    logIn(object);
    QSignalSpy events(ImServer::instance(), &ImServer::signalConvUpdate);
    // Checks the starting point, since a count that was already 0 would make the check after the
    // report meaningless.
    QCOMPARE(parsed(Control::conversation(kUser.toStdString(), 1, "lawyer02"))["conv_unread_num"].asInt(), 2);

    object.msgReportReaded(QStringLiteral("lawyer02"), 1);
    QTRY_COMPARE(events.count(), 1);
    QCOMPARE(events.last().at(0).value<TIMConvEvent>(), TIMConvEvent_Updated);
    QCOMPARE(events.last().at(1).value<QVector<ImServerDefine::ConvInfo>>().first().conv_unread_num,
             uint64_t(0));
    QCOMPARE(Control::callsTo("TIMMsgReportReaded").at(0).arguments.at(2), std::string());

    QSignalSpy deleted(&object, &IMServerObject::signalDeleteConv);
    object.deleteConv(QStringLiteral("lawyer02"), 1);
    QVERIFY(deleted.wait(TestEnv::waitMs));
    QCOMPARE(deleted.first().first().toString(), QStringLiteral("lawyer02"));
    // The deletion event comes from the service independently of signalDeleteConv, so it may not
    // be there yet and is polled for.
    QTRY_COMPARE(events.last().at(0).value<TIMConvEvent>(), TIMConvEvent_Deleted);
    QCOMPARE(Control::conversation(kUser.toStdString(), 1, "lawyer02"), std::string());

    // A conversation that is not there: no signal.
    object.deleteConv(QStringLiteral("lawyer02"), 1);
    QVERIFY(imDelivered());
    // The count stays at the one signal from the first deletion.
    QCOMPARE(deleted.count(), 1);
}

QTEST_MAIN(tst_IMServerObject)
#include "tst_IMServerObject.moc"
