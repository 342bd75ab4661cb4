#include "common/Global.h"
#include "common/ToolTips.h"
#include "im/IMServerObject.h"
#include "im/ImServer.h"
#include "network/net/ServerSetting.h"
#include "platform/imsdk/ImSdk.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "tests/support/TestEnv.h"

#include <QLabel>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <json/json.h>

#include <memory>
#include <sstream>

namespace Control = ImSdkTestControl;

namespace {

const QString kUser = QStringLiteral("lawyer01");
const QString kSig = QStringLiteral("eJwsecret-signature-77");

QMutex s_logMutex;
QStringList s_log;
QtMessageHandler s_previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&s_logMutex);
        s_log << message;
    }
    s_previousHandler(type, context, message);
}

QStringList debugLog()
{
    QMutexLocker lock(&s_logMutex);
    return s_log;
}

ToolTips *tipWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *tips = qobject_cast<ToolTips *>(widget))
            return tips;
    }
    return nullptr;
}

// The text of the tip on screen, empty when none is shown.
QString shownTip()
{
    ToolTips *tips = tipWindow();
    if (!tips || !tips->isVisible())
        return QString();
    auto *label = tips->findChild<QLabel *>(QStringLiteral("label_msg"));
    return label ? label->text() : QString();
}

const char *kConversations = R"([
  {"conv_id": "lawyer02", "conv_type": 1, "conv_unread_num": 3, "conv_name": "张律师",
   "conv_active_time": 1700000000, "conv_is_has_lastmsg": true,
   "conv_last_msg": {"message_conv_id": "lawyer02", "message_sender": "lawyer02",
                     "message_elem_array": [{"elem_type": 0, "text_elem_content": "开庭改期"}]}},
  {"conv_id": "@TGS#group1", "conv_type": 2, "conv_unread_num": 0},
  {"conv_id": "admin", "conv_type": 3, "conv_unread_num": "7"}
])";

} // namespace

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

private:
    // Logs the test user in and waits for the answer.
    void logIn(IMServerObject &object);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_IMServerObject::initTestCase()
{
    // The debug lines this test reads are off unless switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*.debug=true"));
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    s_previousHandler = qInstallMessageHandler(captureMessage);
    Global::instance();
}

void tst_IMServerObject::init()
{
    Control::reset();
    if (ToolTips *tips = tipWindow())
        tips->hide();
    QMutexLocker lock(&s_logMutex);
    s_log.clear();
}

void tst_IMServerObject::cleanup()
{
    delete ImServer::instance();
}

void tst_IMServerObject::logIn(IMServerObject &object)
{
    QSignalSpy spy(&object, &IMServerObject::signalLogin);
    object.login(kUser, kSig);
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.first().first().toBool(), true);
}

void tst_IMServerObject::loginSucceedsOnce()
{
    IMServerObject object;
    QSignalSpy spy(&object, &IMServerObject::signalLogin);
    QThread *receivedIn = nullptr;
    connect(&object, &IMServerObject::signalLogin, this, [&] { receivedIn = QThread::currentThread(); });

    object.login(kUser, kSig);
    QCOMPARE(spy.count(), 0);
    QVERIFY(spy.wait(5000));
    QVERIFY(Control::waitForIdle());
    QTest::qWait(20);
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
    Json::Value config;
    Json::CharReaderBuilder builder;
    std::istringstream stream(Control::callsTo("TIMSetConfig").at(0).arguments.at(0));
    QVERIFY(Json::parseFromStream(builder, stream, &config, nullptr));
    QCOMPARE(config["set_config_user_config"]["user_config_is_read_receipt"].asBool(), true);

    const QStringList log = debugLog();
    QVERIFY(log.contains(QStringLiteral("IMServerObject::login")));
    for (const QString &line : log)
        QVERIFY2(!line.contains(kSig), qPrintable(line));
}

void tst_IMServerObject::loginFails_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answeredAtOnce");
    QTest::addColumn<QString>("tip");

    QTest::newRow("refused by the call")
        << "return" << true << QStringLiteral("即时通信登录调用失败 code = 6017");
    QTest::newRow("refused before set-up")
        << "uninit" << true << QStringLiteral("即时通信登录调用失败 code = -1");
    QTest::newRow("failed later") << "result" << false << QStringLiteral("即时通信登录失败 code = 6206");
    QTest::newRow("signature rejected")
        << "signature" << false << QStringLiteral("即时通信登录失败 code = 70001");
}

void tst_IMServerObject::loginFails()
{
    QFETCH(QString, how);
    QFETCH(bool, answeredAtOnce);
    QFETCH(QString, tip);

    IMServerObject object;
    QSignalSpy spy(&object, &IMServerObject::signalLogin);
    if (how == "return")
        Control::scriptReturn("TIMLogin", 6017);
    else if (how == "result")
        Control::scriptResult("TIMLogin", 6206, 10);
    else if (how == "signature")
        Control::addUser(kUser.toStdString(), "another-signature");
    else if (how == "uninit") {
        ImServer::instance();
        TIMUninit();
    }

    object.login(kUser, kSig);
    QCOMPARE(spy.count(), answeredAtOnce ? 1 : 0);
    if (!answeredAtOnce)
        QVERIFY(spy.wait(5000));
    QVERIFY(Control::waitForIdle());
    QTest::qWait(20);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    QTRY_COMPARE(shownTip(), tip);
    QCOMPARE(Control::loggedInUser(), std::string());
    for (const QString &line : debugLog())
        QVERIFY2(!line.contains(kSig), qPrintable(line));
}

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
    std::vector<std::string> expected{"TIMSetConfig", "TIMInit"};
    for (int i = 0; i < 2; ++i) {
        expected.insert(expected.end(), registration.begin(), registration.end());
        expected.insert(expected.end(), {"TIMGetSDKVersion", "TIMLogin"});
    }
    QCOMPARE(Control::callNames(), expected);
}

void tst_IMServerObject::conversationList()
{
    QVERIFY(Control::setConvList(kUser.toStdString(), kConversations));
    IMServerObject object;
    logIn(object);
    QSignalSpy spy(&object, &IMServerObject::signalGetConvList);
    object.getConvList();
    QVERIFY(spy.wait(5000));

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
    object.getConvList();
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.last().first().value<QVector<ImServerDefine::ConvInfo>>().size(), 0);
}

void tst_IMServerObject::conversationListFailuresStaySilent_data()
{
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
        if (code != 0 || !json.isNull())
            Control::scriptResult("TIMConvGetConvList", code, 0, json.toStdString());
    } else {
        ImServer::instance();
    }
    QSignalSpy spy(&object, &IMServerObject::signalGetConvList);
    object.getConvList();
    QVERIFY(Control::waitForIdle());
    QTest::qWait(30);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(Control::callsTo("TIMConvGetConvList").size(), size_t(1));
    if (!loggedIn)
        QVERIFY(debugLog().contains(QStringLiteral("TIMConvGetConvList 调用失败")));
}

void tst_IMServerObject::kickOffShowsTipAndSignals()
{
    IMServerObject object;
    logIn(object);
    QSignalSpy spy(ImServer::instance(), &ImServer::signalKickedOffline);
    QThread *receivedIn = nullptr;
    connect(ImServer::instance(), &ImServer::signalKickedOffline, this,
            [&] { receivedIn = QThread::currentThread(); });

    Control::pushKickedOffline();
    QTRY_COMPARE(receivedIn, QThread::currentThread());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(shownTip(), QStringLiteral("您的账号在另一客户端登录"));
    QCOMPARE(Control::loggedInUser(), std::string());
}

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

void tst_IMServerObject::ownerDeletedBeforeTheAnswer()
{
    QVERIFY(Control::setConvList(kUser.toStdString(), kConversations));
    auto *early = new IMServerObject;
    logIn(*early);

    Control::scriptResult("TIMConvGetConvList", 0, 40);
    Control::scriptResult("TIMLogin", 6206, 40);
    early->getConvList();
    early->login(kUser, kSig);
    delete early;

    // A second owner's answers are its own and still arrive.
    IMServerObject later;
    QSignalSpy laterSpy(&later, &IMServerObject::signalGetConvList);
    later.getConvList();
    QVERIFY(laterSpy.wait(5000));
    QVERIFY(Control::waitForIdle());
    QTest::qWait(30);
    QCOMPARE(laterSpy.count(), 1);
    // The failed login of the deleted owner raises no tip.
    QCOMPARE(shownTip(), QString());
}

void tst_IMServerObject::destroyingTheServiceUninitialises()
{
    IMServerObject object;
    logIn(object);
    Control::pushKickedOffline(50);

    delete ImServer::instance();
    QVERIFY(!Control::isInitialised());
    QVERIFY(debugLog().contains(QStringLiteral("ImSDK卸载成功")));
    QTest::qWait(80);
    QVERIFY(Control::waitForIdle());
    QCOMPARE(shownTip(), QString());

    // A new service sets the library up again.
    ImServer::instance();
    QVERIFY(Control::isInitialised());
}

QTEST_MAIN(tst_IMServerObject)
#include "tst_IMServerObject.moc"
