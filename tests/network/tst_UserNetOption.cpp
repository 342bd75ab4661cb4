/*
 * Drives a UserNetOption against a FakeService, both built anew for each test, and compares the
 * recorded request or the structs that the signals deliver. Request tests are table-driven: a row
 * stores the call as a function object together with the form it should produce. Reply tests set a
 * canned body, connect a lambda, make the call and let the event loop run until the lambda has
 * stored its arguments, so the body and the connection must be in place before the wait. A message
 * handler installed for the whole run also copies log text into a mutex-guarded list, which one
 * test searches for secrets.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "network/net/UserNet.h"
#include "network/net/UserNetOption.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Call = std::function<void(UserNetOption *)>;

// Guards s_log, since Qt may call a message handler from whichever thread logs.
QMutex s_logMutex;
// Collects messages over the whole run and is not emptied between tests, so a search sees what
// earlier tests logged too.
QStringList s_log;
// The handler that was active before captureMessage; messages are passed on to it so that normal
// test output still appears.
QtMessageHandler s_previousHandler = nullptr;

// Stores the message, then forwards it. The lock ends with the inner block, so other threads are
// not held up while the previous handler writes its output.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&s_logMutex);
        s_log << message;
    }
    s_previousHandler(type, context, message);
}

// Joins the messages into a new string under the lock, so the caller can search the result without
// holding it.
QString debugLog()
{
    QMutexLocker lock(&s_logMutex);
    return s_log.join(QLatin1Char('\n'));
}

} // namespace

// Lets QTest store a Call in a data column and QFETCH read it back. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

// The account API against the fake service: what each request sends, and
// how each reply is read.
class tst_UserNetOption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestSendsActionAndFieldsInOrder_data();
    void requestSendsActionAndFieldsInOrder();
    void headImageGoesAsMultipart();

    void loginReplyReading_data();
    void loginReplyReading();
    void loginReplyLogHidesSignatureAndPassword();
    void statusRepliesReadTextOnly();
    void verificationCheckEmitsMessageFirst();
    void resetPasswordKeepsUserData();
    void officeListReading();
    void newOfficeReading();
    void provinceListReading_data();
    void provinceListReading();
    void settingReplies();
    void lawyerInfoReading();
    void lawyerInfoRefreshesTheUserRecord_data();
    void lawyerInfoRefreshesTheUserRecord();
    void privacyWithoutBeanIsEmpty();
    void registerReplyReading();

private:
    // Sets the JSON reply for one action. Calling it again for the same action is expected to
    // replace the earlier reply, which settingReplies() relies on.
    void answer(const QString &urlId, const QString &actId, const QByteArray &body);

    // These three are empty between tests: init() fills them and cleanup() empties them, the API
    // object first.
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<UserNetOption> m_api;
};

void tst_UserNetOption::initTestCase()
{
    // Installed once for all tests; the return value is the handler to forward to.
    s_previousHandler = qInstallMessageHandler(captureMessage);
}

// Runs before each test and each data row, so no route or request carries over. The order matters:
// the service must be running before useFakeService() is given it, and the API object is created
// only after that redirection.
void tst_UserNetOption::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->start());
    TestEnv::useFakeService(*m_service);
    m_api = std::make_unique<UserNetOption>(nullptr);
}

// Tears down in the opposite order to init(): the API object goes while the service it talks to
// still exists, and the sandbox goes last.
void tst_UserNetOption::cleanup()
{
    m_api.reset();
    m_service.reset();
    m_sandbox.reset();
}

void tst_UserNetOption::answer(const QString &urlId, const QString &actId, const QByteArray &body)
{
    m_service->onAction(urlId, actId, FakeService::Reply::json(body));
}

// Each row pairs a call with its action number, its two ids and its own fields in sending order.
// The common fields urlId, actId and clientFlag are not listed, because the test adds them. Row
// names start with the action number.
void tst_UserNetOption::requestSendsActionAndFieldsInOrder_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("urlId");
    QTest::addColumn<QString>("actId");
    // Field names and values after "urlId" and "actId", alternating.
    QTest::addColumn<QStringList>("fields");

    // Characters that break a form value unless they are escaped: a raw "&" would end the field,
    // "+" would decode to a space, and "%41" would decode to "A". The last character checks the
    // non-ASCII encoding.
    const QString odd = QStringLiteral("a&b=c+d%41 律");
    // The argument order differs from the sending order: the phone comes first in the call, the
    // email first in the form. All parameters are given as strings, so a mix-up would still
    // compile; the distinct values make it visible.
    QTest::newRow("600 register") << Call([odd](UserNetOption *a) {
        a->registerUser("13800000001", "张三", odd, "z@x.cn", "1234", "of1", "wx1");
    }) << 600 << "registerController"
                                  << "register"
                                  << QStringList{"email",    "z@x.cn", "phone",       "13800000001",
                                                 "realname", "张三",   "password",    odd,
                                                 "code",     "1234",   "allOfficeId", "of1",
                                                 "unionid",  "wx1"};
    // The version is not passed by the caller but added as the last field of its own. The code and
    // weixin logins expect the same text, so a change of that value touches three rows.
    QTest::newRow("601 login") << Call([odd](UserNetOption *a) { a->login("13800000001", odd); }) << 601
                               << "loginController"
                               << "login" << QStringList{"account", "13800000001", "password",
                                                         odd,       "version",     "1.0.0.41"};
    QTest::newRow("602 code") << Call([](UserNetOption *a) { a->sendCodeByLogin("13800000001"); }) << 602
                              << "loginController"
                              << "sendCodeByLogin" << QStringList{"phone", "13800000001"};
    // The code is text throughout; going through a number would turn "0042" into "42".
    QTest::newRow("603 code login") << Call([](UserNetOption *a) {
        a->phoneCodeLogin("13800000001", "0042");
    }) << 603 << "loginController"
                                    << "phoneCodeLogin" << QStringList{"phone", "13800000001", "code",
                                                                       "0042",  "version",     "1.0.0.41"};
    // The id travels under the name "token" here, while other rows send the same "u1" as
    // allUserId.
    QTest::newRow("604 logout") << Call([](UserNetOption *a) { a->loginout("u1"); }) << 604
                                << "accountController"
                                << "loginout" << QStringList{"token", "u1"};
    // An empty keyword is still sent as a blank field and not left out. The page number goes out
    // as decimal text.
    QTest::newRow("605 offices") << Call([](UserNetOption *a) { a->getLawFirmList("", 1); }) << 605
                                 << "allOfficeController"
                                 << "getLawFirmList" << QStringList{"keyword", "", "pageNum", "1"};
    QTest::newRow("606 add office") << Call([](UserNetOption *a) { a->addOffice("p1", "c1", "新所"); }) << 606
                                    << "accountController"
                                    << "addOffice"
                                    << QStringList{"provinceId", "p1", "cityId", "c1", "name", "新所"};
    // The old password is sent as "password" and the new one as "newpassword"; swapping the two
    // arguments would be caught by their values.
    QTest::newRow("607 password") << Call([](UserNetOption *a) { a->updatePassWord("u1", "old", "new"); })
                                  << 607 << "accountController"
                                  << "updatePassWord"
                                  << QStringList{"allUserId", "u1", "password", "old", "newpassword", "new"};
    QTest::newRow("608 register code")
        << Call([](UserNetOption *a) { a->sendCodeByPhoneForRegister("138"); }) << 608 << "accountController"
        << "sendCodeByPhoneForRegister" << QStringList{"phone", "138"};
    QTest::newRow("611 phone code") << Call([](UserNetOption *a) { a->sendCodeForChangePhone("138", "u1"); })
                                    << 611 << "accountController"
                                    << "sendCodeForChangePhone"
                                    << QStringList{"phone", "138", "allUserId", "u1"};
    QTest::newRow("612 email code") << Call([](UserNetOption *a) { a->sendCodeForChangeEmail("e@x", "u1"); })
                                    << 612 << "accountController"
                                    << "sendCodeForChangeEmail"
                                    << QStringList{"email", "e@x", "allUserId", "u1"};
    // The code comes first, then the old and the new number, and the user id last; the email row
    // follows the same pattern.
    QTest::newRow("613 phone") << Call([](UserNetOption *a) { a->changePhone("11", "138", "139", "u1"); })
                               << 613 << "accountController"
                               << "changePhone" << QStringList{"code",     "11",  "oldPhone",  "138",
                                                               "newPhone", "139", "allUserId", "u1"};
    QTest::newRow("614 email") << Call([](UserNetOption *a) { a->changeEmail("11", "a@x", "b@x", "u1"); })
                               << 614 << "accountController"
                               << "changeEmail" << QStringList{"code",     "11",  "oldEmail",  "a@x",
                                                               "newEmail", "b@x", "allUserId", "u1"};
    QTest::newRow("615 find by phone")
        << Call([](UserNetOption *a) { a->findPasswordByPhone("138"); }) << 615 << "accountController"
        << "findPasswordByPhone" << QStringList{"phone", "138"};
    QTest::newRow("616 find by email")
        << Call([](UserNetOption *a) { a->findPasswordByEmail("a@x"); }) << 616 << "accountController"
        << "findPasswordByEmail" << QStringList{"email", "a@x"};
    QTest::newRow("617 privacy") << Call([](UserNetOption *a) { a->getUserPrivacyConfig("u1"); }) << 617
                                 << "userPrivacyConfigController"
                                 << "getUserPrivacyConfig" << QStringList{"allUserId", "u1"};
    QTest::newRow("618 update privacy")
        << Call([](UserNetOption *a) {
               // The braces fill the struct in the order of its members, so reordering them would
               // silently move these values to other settings.
               a->updateUserPrivacyConfig({"u1", "1", "0", "1", "0"});
           })
        << 618 << "userPrivacyConfigController"
        << "updateUserPrivacyConfig" << QStringList{"allUserId", "u1", "allowAll",  "1", "allowOffice", "0",
                                                    "allowTeam", "1",  "allowNone", "0"};
    // An empty allowType is kept as a blank field, like the empty keyword above.
    QTest::newRow("619 allow type") << Call([](UserNetOption *a) { a->updateIMAllowType("u1", ""); }) << 619
                                    << "allUserController"
                                    << "updateIMAllowType" << QStringList{"allUserId", "u1", "allowType", ""};
    QTest::newRow("620 user info") << Call([](UserNetOption *a) {
        a->updateUserInfo("L1", "u1", "张三", "of1", "地址");
    }) << 620 << "allUserController"
                                   << "updateUserInfo"
                                   << QStringList{"lawyerLicense", "L1",   "allUserId",   "u1",
                                                  "realname",      "张三", "allOfficeId", "of1",
                                                  "address",       "地址"};
    QTest::newRow("622 lawyer info") << Call([](UserNetOption *a) { a->getLawyerInfo("u1"); }) << 622
                                     << "allUserController"
                                     << "getLawyerInfo" << QStringList{"allUserId", "u1"};
    // The type is passed as an int and arrives as the text "2".
    QTest::newRow("623 reset") << Call([](UserNetOption *a) { a->resetPassWord("a@x", "pw", 2, "4321"); })
                               << 623 << "accountController"
                               << "resetPassWord"
                               << QStringList{"name", "a@x", "password", "pw", "type", "2", "code", "4321"};
    QTest::newRow("625 weixin") << Call([](UserNetOption *a) { a->weixinLogin("wx1"); }) << 625
                                << "loginController"
                                << "weixinLogin" << QStringList{"unionid", "wx1", "version", "1.0.0.41"};
    // No fields of its own, so the form should hold just urlId, actId and clientFlag.
    QTest::newRow("626 provinces") << Call([](UserNetOption *a) { a->provincelist(); }) << 626
                                   << "accountController"
                                   << "provincelist" << QStringList{};
    QTest::newRow("628 check code") << Call([](UserNetOption *a) {
        a->checkVerificationCode("138", "99", 1);
    }) << 628 << "accountController"
                                    << "checkVerificationCode"
                                    << QStringList{"name", "138", "code", "99", "type", "1"};
}

// Makes the row's call and compares the one recorded request. No reply is set up, because only the
// sent side is examined.
void tst_UserNetOption::requestSendsActionAndFieldsInOrder()
{
    QFETCH(Call, call);
    QFETCH(int, action);
    QFETCH(QString, urlId);
    QFETCH(QString, actId);
    QFETCH(QStringList, fields);

    call(m_api.get());
    QVERIFY(m_service->waitForRequests(1));
    const FakeService::Request request = m_service->lastRequest();
    QCOMPARE(request.method, QStringLiteral("POST"));
    QCOMPARE(request.path, FakeService::dispatcherPath());
    // The action number goes in a header and not in the form.
    QCOMPARE(request.header("actionId"), QByteArray::number(action));

    QList<QPair<QString, QString>> expected{{"urlId", urlId}, {"actId", actId}};
    // Walks the flat list two at a time. The row "602 code" holds "phone" and its number, so the
    // loop runs once and the full expectation has four pairs: urlId, actId, phone, clientFlag. The
    // bound i + 1 keeps at() within range if a row has an odd number of entries.
    for (int i = 0; i + 1 < fields.size(); i += 2)
        expected.append(qMakePair(fields.at(i), fields.at(i + 1)));
    expected.append(qMakePair(QStringLiteral("clientFlag"), QStringLiteral("windows")));
    // Comparing lists of pairs checks names, values and order at once, and also fails on a
    // missing, extra or repeated field.
    QCOMPARE(request.form, expected);
}

// The picture upload differs from the other calls by sending multipart parts, so it is checked
// through request.parts and not through request.form.
void tst_UserNetOption::headImageGoesAsMultipart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("changeHead.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first byte is not ASCII and not valid UTF-8 by itself, so an upload that passed through
    // a text conversion would not come out equal.
    file.write("\x89PNG head");
    // Closing flushes the buffer; without it the upload could read a file that is still empty.
    file.close();

    // The fake routes only url-encoded forms by action; a multipart post is
    // answered by its path.
    m_service->onPath(FakeService::dispatcherPath(),
                      FakeService::Reply::json(R"({"result":true,"headUrl":"http://h/1.png"})"));
    UserNet::modifyHead got;
    // Starts with a marker, so the later comparison with an empty string proves that the slot
    // really delivered one.
    QString data = QStringLiteral("unset");
    connect(m_api.get(), &UserNetOption::signalModifyUserHead, this, [&](UserNet::modifyHead r, QString d) {
        got = r;
        data = d;
    });
    m_api->modifyUserHead(QStringLiteral("u1"), path);
    // The URL is empty until the slot assigns the whole struct, so once it matches, the other
    // members are set as well.
    QTRY_COMPARE(got.headUrl, QStringLiteral("http://h/1.png"));
    QCOMPARE(got.result, true);
    QCOMPARE(data, QString());

    const FakeService::Request request = m_service->lastRequest();
    QCOMPARE(request.header("actionId"), QByteArray("621"));
    QStringList names;
    for (const FakeService::Part &part : request.parts)
        names << part.name;
    // The order of the parts matters: the indexes used below depend on it, and the file has to
    // follow the text fields.
    QCOMPARE(names, (QStringList{"urlId", "actId", "allUserId", "clientFlag", "uploaded_file"}));
    QCOMPARE(request.parts.at(1).data, QByteArray("modifyUserHead"));
    QCOMPARE(request.parts.at(2).data, QByteArray("u1"));
    QCOMPARE(request.parts.at(4).data, QByteArray("\x89PNG head"));
}

// Shows how defaults and mistyped values differ. A missing result, or a body that is not JSON,
// leaves -5, while a result of the wrong type reads as 0. The last column tells whether the
// signal's text should report a parse error.
void tst_UserNetOption::loginReplyReading_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("userSig");
    QTest::addColumn<QString>("allUserId");
    QTest::addColumn<bool>("jsonError");

    QTest::newRow("success") << QByteArray(
                                    R"({"result":3,"msg":"ok","userSig":"sig","bean":{"allUserId":"u1"}})")
                             << 3 << "ok"
                             << "sig"
                             << "u1" << false;
    QTest::newRow("not JSON") << QByteArray("<html>502</html>") << -5 << ""
                              << ""
                              << "" << true;
    // The quoted "3" is not taken as the number 3, so this reply must not look like the one in the
    // "success" row.
    QTest::newRow("result as text") << QByteArray(R"({"result":"3","msg":"m"})") << 0 << "m"
                                    << ""
                                    << "" << false;
    // The missing result does not stop the reading: msg and userSig are still filled.
    QTest::newRow("no result") << QByteArray(R"({"msg":"m","userSig":"s"})") << -5 << "m"
                               << "s"
                               << "" << false;
    QTest::newRow("refused") << QByteArray(R"({"result":2,"msg":"账号或密码错误"})") << 2 << "账号或密码错误"
                             << ""
                             << "" << false;
    // A bean that is not an object leaves the user empty, but result and userSig are kept.
    QTest::newRow("bean not object") << QByteArray(R"({"result":3,"userSig":"s","bean":"u1"})") << 3 << ""
                                     << "s"
                                     << "" << false;
}

// Three ways to log in share one signal and one reading, so the same body is set for all of them.
// The replies may arrive in any order, because each is held against the same expectation.
void tst_UserNetOption::loginReplyReading()
{
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    QFETCH(QString, msg);
    QFETCH(QString, userSig);
    QFETCH(QString, allUserId);
    QFETCH(bool, jsonError);

    for (const char *actId : {"login", "phoneCodeLogin", "weixinLogin"}) {
        m_service->onAction("loginController", actId, FakeService::Reply::text(body));
    }
    QVector<UserNet::LoginReply> replies;
    QVector<UserNet::UserInfo> users;
    QStringList data;
    connect(m_api.get(), &UserNetOption::signalLoginReply, this,
            [&](UserNet::LoginReply r, UserNet::UserInfo u, QString d) {
                replies << r;
                users << u;
                data << d;
            });
    m_api->login("a", "b");
    m_api->phoneCodeLogin("138", "1");
    m_api->weixinLogin("wx");
    QTRY_COMPARE(replies.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(replies.at(i).result, result);
        QCOMPARE(replies.at(i).msg, msg);
        QCOMPARE(replies.at(i).userSig, userSig);
        QCOMPARE(users.at(i).allUserId, allUserId);
        // The signal's text is either an error starting with this prefix or empty. For valid JSON
        // the prefix must be absent and the text empty; for "<html>502</html>" it must be present.
        QCOMPARE(data.at(i).startsWith(QLatin1String(" json err:")), jsonError);
        QCOMPARE(data.at(i).isEmpty(), !jsonError);
    }
}

// Logs in with recognisable secrets in both the request and the reply, then searches the captured
// log for them.
void tst_UserNetOption::loginReplyLogHidesSignatureAndPassword()
{
    answer("loginController", "login",
           R"({"result":3,"userSig":"SIG-0123456789","bean":{"allUserId":"u1","password":"HASH-98765"}})");
    int count = 0;
    // Qt allows a slot to take fewer arguments than the signal, so a plain counter is enough.
    connect(m_api.get(), &UserNetOption::signalLoginReply, this, [&] { ++count; });
    // Switches on the logging categories that match the rule. Without their output the checks for
    // absent text would pass merely because nothing was logged.
    QLoggingCategory::setFilterRules(QStringLiteral("torvale.*=true"));
    m_api->login("13800000001", "typed-Secret-42");
    QTRY_COMPARE(count, 1);
    // Reset before the checks, since a failing QVERIFY returns at once and would leave the rule
    // active for later tests.
    QLoggingCategory::setFilterRules(QString());
    const QString log = debugLog();
    // Proves that the reply was logged at all; only then do the negative checks below mean
    // something.
    QVERIFY(log.contains(QLatin1String("reply action 601")));
    QVERIFY(!log.contains(QLatin1String("SIG-0123456789")));
    QVERIFY(!log.contains(QLatin1String("HASH-98765")));
    QVERIFY(!log.contains(QLatin1String("typed-Secret-42")));
}

// Covers three kinds of status reply in one go: a number as status, proper text, and a body that
// is not JSON.
void tst_UserNetOption::statusRepliesReadTextOnly()
{
    answer("loginController", "sendCodeByLogin", R"({"status":3,"msg":"sent"})");
    answer("accountController", "loginout", R"({"status":"3","msg":"bye"})");
    answer("accountController", "findPasswordByEmail", "not json");
    // Filled with "x" so that an empty result must come from the slot and not from the initial
    // state.
    UserNet::StatusReply code{QStringLiteral("x"), QStringLiteral("x")};
    UserNet::LoginoutReply logout;
    UserNet::FindPassowrdByEmailReply find{QStringLiteral("x"), QStringLiteral("x")};
    QString findData;
    // One counter for three signals, so the checks begin only when all three replies are in,
    // whatever their order.
    int count = 0;
    connect(m_api.get(), &UserNetOption::signlaSendCodeByLogin, this, [&](UserNet::StatusReply r) {
        code = r;
        ++count;
    });
    connect(m_api.get(), &UserNetOption::signalLogoutReply, this, [&](UserNet::LoginoutReply r, QString) {
        logout = r;
        ++count;
    });
    connect(m_api.get(), &UserNetOption::signalFindPasswordByEmailReply, this,
            [&](UserNet::FindPassowrdByEmailReply r, QString d) {
                find = r;
                findData = d;
                ++count;
            });
    m_api->sendCodeByLogin("138");
    m_api->loginout("u1");
    m_api->findPasswordByEmail("a@x");
    QTRY_COMPARE(count, 3);
    // A number where text belongs reads empty, which callers take as failure.
    QCOMPARE(code.status, QString());
    QCOMPARE(code.msg, QStringLiteral("sent"));
    QCOMPARE(logout.status, QStringLiteral("3"));
    QCOMPARE(logout.msg, QStringLiteral("bye"));
    QCOMPARE(find.status, QString());
    QCOMPARE(find.msg, QString());
    QVERIFY(findData.startsWith(QLatin1String(" json err:")));
}

// The message comes first and the status second, the reverse of the JSON above. Both are strings,
// so a swapped signal or slot would compile without complaint.
void tst_UserNetOption::verificationCheckEmitsMessageFirst()
{
    answer("accountController", "checkVerificationCode", R"({"status":"2","msg":"验证通过"})");
    QStringList args;
    connect(m_api.get(), &UserNetOption::signalCheckVerificationCode, this,
            [&](QString first, QString second) { args << first << second; });
    m_api->checkVerificationCode("138", "1", 1);
    QTRY_COMPARE(args, (QStringList{"验证通过", "2"}));
}

// For an unreadable reply this signal delivers an empty text, unlike the login and
// findPasswordByEmail signals, which carry the parse error there. The status still reads as empty,
// so that is where the failure shows.
void tst_UserNetOption::resetPasswordKeepsUserData()
{
    answer("accountController", "resetPassWord", "garbage");
    QString data = QStringLiteral("unset");
    UserNet::ResetPasswordReply reply{QStringLiteral("x"), QStringLiteral("x")};
    connect(m_api.get(), &UserNetOption::signalResetPasswordReply, this,
            [&](UserNet::ResetPasswordReply r, QString d) {
                reply = r;
                data = d;
            });
    m_api->resetPassWord("a@x", "pw", 2, "4321");
    // Only the slot changes this variable, so its turning empty also marks the arrival of the
    // signal.
    QTRY_COMPARE(data, QString());
    QCOMPARE(reply.status, QString());
}

// Reads one page with mixed entries, then a second reply whose list has the wrong type, both
// through the same connection.
void tst_UserNetOption::officeListReading()
{
    answer("allOfficeController", "getLawFirmList",
           R"({"total":31,"totalPage":4,"pageSize":10,"pageNum":"2",
               "list":[{"allOfficeId":"o1","name":"甲所","result":5,"letter":"J"},7,"x",{"name":"乙所"}]})");
    UserNet::GetOfficeReply page;
    QString data;
    int count = 0;
    connect(m_api.get(), &UserNetOption::signalGetOfficeReplay, this,
            [&](UserNet::GetOfficeReply r, QString d) {
                page = r;
                data = d;
                ++count;
            });
    m_api->getLawFirmList("", 2);
    QTRY_COMPARE(count, 1);
    QCOMPARE(page.total, 31);
    QCOMPARE(page.totalPage, 4);
    QCOMPARE(page.pageSize, 10);
    // The reply has "2" in quotes, so it reads as 0 even though page 2 was requested.
    QCOMPARE(page.pageNum, 0);
    // Of four entries the number 7 and the string "x" are dropped. The object without an id is
    // kept.
    QCOMPARE(page.list.size(), 2);
    QCOMPARE(page.list.at(0).allOfficeId, QStringLiteral("o1"));
    QCOMPARE(page.list.at(0).name, QStringLiteral("甲所"));
    // Only a new office carries these.
    QCOMPARE(page.list.at(0).result, 0);
    QCOMPARE(page.list.at(0).letter, QString());
    QCOMPARE(page.list.at(1).name, QStringLiteral("乙所"));

    m_service->clearRoutes();
    answer("allOfficeController", "getLawFirmList", R"({"totalPage":3,"list":{"allOfficeId":"o1"}})");
    // The third argument comes back with the signal as its second value, which lets a caller match
    // a reply to its request. Here "7" must return unchanged.
    m_api->getLawFirmList("甲", 1, QStringLiteral("7"));
    QTRY_COMPARE(count, 2);
    QCOMPARE(data, QStringLiteral("7"));
    QCOMPARE(page.totalPage, 3);
    // An object in place of the list gives an empty list, while totalPage beside it is still read.
    QVERIFY(page.list.isEmpty());
}

// The reply to a new office is read in full, including result, letter and msg; in the list test
// above, result and letter are ignored.
void tst_UserNetOption::newOfficeReading()
{
    answer("accountController", "addOffice",
           R"({"result":1,"allOfficeId":"o9","name":"新所","letter":"X","msg":"已添加"})");
    UserNet::OfficeInfo office;
    connect(m_api.get(), &UserNetOption::signalNewOfficeReply, this,
            [&](UserNet::OfficeInfo o, QString) { office = o; });
    m_api->addOffice("p", "c", "新所");
    // The struct starts empty and is assigned as a whole, so waiting for the id is enough for the
    // other members.
    QTRY_COMPARE(office.allOfficeId, QStringLiteral("o9"));
    QCOMPARE(office.result, 1);
    QCOMPARE(office.name, QStringLiteral("新所"));
    QCOMPARE(office.letter, QStringLiteral("X"));
    QCOMPARE(office.msg, QStringLiteral("已添加"));
}

// The last column is the number of cities in the first province, and it is looked at only when
// provinces are expected.
void tst_UserNetOption::provinceListReading_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("provinces");
    QTest::addColumn<int>("cities");
    // The number 5 is dropped from the three entries, leaving two provinces, and the number 1 is
    // dropped from the first city list, leaving one city.
    QTest::newRow("list") << QByteArray(
                                 R"([{"letter":"Z","name":"浙江","provinceId":"33","provinceno":"330000",
                                           "cityList":[{"cityId":"3301","letter":"H","name":"杭州"},1]},
                                          {"name":"北京","cityList":"none"}, 5])")
                          << 2 << 1;
    // The root must be an array here; an object with a "list" member yields nothing, unlike in the
    // office reply.
    QTest::newRow("object") << QByteArray(R"({"list":[{"name":"浙江"}]})") << 0 << 0;
    QTest::newRow("texts") << QByteArray(R"(["浙江","北京"])") << 0 << 0;
    QTest::newRow("not JSON") << QByteArray("oops") << 0 << 0;
}

void tst_UserNetOption::provinceListReading()
{
    QFETCH(QByteArray, body);
    QFETCH(int, provinces);
    QFETCH(int, cities);
    answer("accountController", "provincelist", body);
    QVector<UserNet::provinceInfo> list;
    int count = 0;
    connect(m_api.get(), &UserNetOption::signalProvincelist, this, [&](QVector<UserNet::provinceInfo> l) {
        list = l;
        ++count;
    });
    m_api->provincelist();
    QTRY_COMPARE(count, 1);
    QCOMPARE(list.size(), provinces);
    // at() must not be called on an empty list. A row that expects provinces has to supply two of
    // them, with a city in the first, because the checks below read those positions.
    if (provinces > 0) {
        QCOMPARE(list.at(0).provinceno, QStringLiteral("330000"));
        QCOMPARE(list.at(0).cityList.size(), cities);
        QCOMPARE(list.at(0).cityList.at(0).name, QStringLiteral("杭州"));
        QCOMPARE(list.at(1).name, QStringLiteral("北京"));
        QVERIFY(list.at(1).cityList.isEmpty());
    }
}

// Two settings calls read "result" in opposite ways. The privacy update delivers it as text, so
// boolean true becomes an empty string; the allow type update delivers a bool, so the text "true"
// becomes false.
void tst_UserNetOption::settingReplies()
{
    QStringList privacy;
    QList<bool> allow;
    connect(m_api.get(), &UserNetOption::aignalStatusReplay, this, [&](QString r, QString) { privacy << r; });
    connect(m_api.get(), &UserNetOption::signalUpdateIMAllowType, this, [&](bool r, QString) { allow << r; });

    answer("userPrivacyConfigController", "updateUserPrivacyConfig", R"({"result":true})");
    m_api->updateUserPrivacyConfig({});
    // The first reply must be in before the next answer() call; otherwise the first request could
    // be served the second body.
    QTRY_COMPARE(privacy.size(), 1);
    answer("userPrivacyConfigController", "updateUserPrivacyConfig", R"({"result":"true"})");
    m_api->updateUserPrivacyConfig({});
    // The whole history is compared, so the order of the two outcomes is checked too.
    QTRY_COMPARE(privacy, (QStringList{"", "true"}));

    answer("allUserController", "updateIMAllowType", R"({"result":"true"})");
    m_api->updateIMAllowType("u1", "AllowType_Type_AllowAny");
    QTRY_COMPARE(allow.size(), 1);
    answer("allUserController", "updateIMAllowType", R"({"result":true})");
    m_api->updateIMAllowType("u1", "AllowType_Type_AllowAny");
    QTRY_COMPARE(allow, (QList<bool>{false, true}));
}

// Both calls fill the same struct type, and one list collects the results of both signals. The
// flag acceptsamecity is true only for a JSON boolean: the text "true" in the first body reads as
// false.
void tst_UserNetOption::lawyerInfoReading()
{
    const QByteArray body = R"({"cityname":"x","elephent":"0571","realname":"李四","allUserId":"u2",
                                "officeName":"甲所","headUrl":"http://h/2.png","acceptsamecity":"true"})";
    answer("allUserController", "getLawyerInfo", body);
    answer("allUserController", "updateUserInfo", R"({"acceptsamecity":true,"allUserId":"u2"})");
    QVector<UserNet::UpdateUserInfoReply> got;
    connect(m_api.get(), &UserNetOption::signalGetLawyerInfo, this,
            [&](UserNet::UpdateUserInfoReply r) { got << r; });
    connect(m_api.get(), &UserNetOption::signalUpdateUserInfo, this,
            [&](UserNet::UpdateUserInfoReply r) { got << r; });
    m_api->getLawyerInfo("u2");
    // Waiting here before the second call fixes the order, so index 0 is the getLawyerInfo reply
    // and index 1 the updateUserInfo reply.
    QTRY_COMPARE(got.size(), 1);
    m_api->updateUserInfo("", "u2", "", "", "");
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got.at(0).cityname, QStringLiteral("x"));
    QCOMPARE(got.at(0).elephent, QStringLiteral("0571"));
    QCOMPARE(got.at(0).realname, QStringLiteral("李四"));
    QCOMPARE(got.at(0).officeName, QStringLiteral("甲所"));
    QCOMPARE(got.at(0).acceptsamecity, false);
    QCOMPARE(got.at(1).acceptsamecity, true);
    QCOMPARE(got.at(1).allUserId, QStringLiteral("u2"));
}

// Each row gives the reply body, whether the record should accept it, and six of the record's
// members afterwards.
void tst_UserNetOption::lawyerInfoRefreshesTheUserRecord_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("applied");
    // address, realname, lawyerLicense, allOfficeId, allOfficeName, headUrl after the reply
    QTest::addColumn<QStringList>("fields");

    // Must stay equal to the values the test gives its user record, because rejected replies are
    // expected to leave exactly these.
    const QStringList before{"旧地址", "张三", "L-old", "o1", "旧所", "http://h/old.png"};
    QTest::newRow("own reply") << QByteArray(R"({"allUserId":"u1","address":"新地址","realname":"张三丰",
                                               "lawyerLicense":"L-new","allOfficeId":"o2","officeName":"新所",
                                               "headUrl":"http://h/new.png","phone":"139"})")
                               << true
                               << QStringList{"新地址", "张三丰", "L-new", "o2", "新所", "http://h/new.png"};
    // An accepted reply also overwrites with blanks: address, licence, office id and picture
    // become empty because they are missing. The name is the exception and stays.
    QTest::newRow("own reply lacking fields keeps the name")
        << QByteArray(R"({"allUserId":"u1","officeName":"新所"})") << true
        << QStringList{"", "张三", "", "", "新所", ""};
    // The id "u9" differs from the record's "u1", so nothing is taken over, not even the address.
    QTest::newRow("another user's reply")
        << QByteArray(R"({"allUserId":"u9","realname":"别人","address":"x"})") << false << before;
    QTest::newRow("reply without user") << QByteArray(R"({"realname":"别人"})") << false << before;
    QTest::newRow("not JSON") << QByteArray("<html>502</html>") << false << before;
}

// The reply to getLawyerInfo, read by the request layer and applied to the
// record as the certificate check and the account page do.
void tst_UserNetOption::lawyerInfoRefreshesTheUserRecord()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, applied);
    QFETCH(QStringList, fields);

    UserNet::UserInfo user;
    user.allUserId = "u1";
    user.address = "旧地址";
    user.realname = "张三";
    user.lawyerLicense = "L-old";
    user.allOfficeId = "o1";
    user.allOfficeName = "旧所";
    user.headUrl = "http://h/old.png";
    // Not part of the refresh: the first row's reply carries phone "139", and the record must
    // still hold "138" at the end.
    user.phone = "138";

    answer("allUserController", "getLawyerInfo", body);
    int replies = 0;
    // Starts as the opposite of the expected value, so the comparison passes only if the slot has
    // stored the real return value.
    bool refreshed = !applied;
    connect(m_api.get(), &UserNetOption::signalGetLawyerInfo, this, [&](UserNet::UpdateUserInfoReply r) {
        // Changes the record in place and returns whether the reply was applied.
        refreshed = UserNet::refreshUserRecord(user, r);
        ++replies;
    });
    m_api->getLawyerInfo("u1");
    QTRY_COMPARE(replies, 1);
    QCOMPARE(refreshed, applied);
    QCOMPARE((QStringList{user.address, user.realname, user.lawyerLicense, user.allOfficeId,
                          user.allOfficeName, user.headUrl}),
             fields);
    QCOMPARE(user.phone, QStringLiteral("138"));
    QCOMPARE(user.allUserId, QStringLiteral("u1"));
}

// The settings are read from the "bean" object only. An allowAll at the top level is ignored, and
// the signal still arrives, with empty members.
void tst_UserNetOption::privacyWithoutBeanIsEmpty()
{
    answer("userPrivacyConfigController", "getUserPrivacyConfig", R"({"allowAll":"1"})");
    int count = 0;
    // The five "x" values must be gone after the first reply, which shows that an empty struct was
    // delivered and not that the slot was skipped.
    UserNet::UserPrivacyConfig config{"x", "x", "x", "x", "x"};
    connect(m_api.get(), &UserNetOption::signalGetUserPrivacyConfigReply, this,
            [&](UserNet::UserPrivacyConfig c, QString) {
                config = c;
                ++count;
            });
    m_api->getUserPrivacyConfig("u1");
    QTRY_COMPARE(count, 1);
    QCOMPARE(config.allowAll, QString());
    QCOMPARE(config.allUserId, QString());

    // The same call with the bean in place, to show that the empty result came from the reply's
    // shape.
    answer("userPrivacyConfigController", "getUserPrivacyConfig",
           R"({"bean":{"allUserId":"u1","allowAll":"0","allowOffice":"1","allowTeam":"0","allowNone":"0"}})");
    m_api->getUserPrivacyConfig("u1");
    QTRY_COMPARE(count, 2);
    QCOMPARE(config.allUserId, QStringLiteral("u1"));
    QCOMPARE(config.allowOffice, QStringLiteral("1"));
}

// A numeric result and a text msg are both taken over. The wait is on the message, which is empty
// until the slot assigns the reply.
void tst_UserNetOption::registerReplyReading()
{
    answer("registerController", "register", R"({"result":1,"msg":"注册成功"})");
    UserNet::RegisterReply reply;
    connect(m_api.get(), &UserNetOption::signalRegisterReply, this,
            [&](UserNet::RegisterReply r, QString) { reply = r; });
    m_api->registerUser("138", "n", "p", "", "1", "o", "");
    QTRY_COMPARE(reply.msg, QStringLiteral("注册成功"));
    QCOMPARE(reply.result, 1);
}

QTEST_MAIN(tst_UserNetOption)
#include "tst_UserNetOption.moc"
