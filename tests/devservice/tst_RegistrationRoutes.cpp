/*
 * Posts forms to the development service and checks the JSON it answers, from office search to a
 * finished registration or password reset. The service is started before each test and stopped
 * after it, so every test function talks to a process of its own. Verification codes are not in
 * the answers; they are picked out of the service's log and then sent back as a user would type
 * them. The private helpers each wrap one such exchange, and the tests chain them: a code, then a
 * registration with it, then a login or a WeChat scan.
 */
#include "TestTimeouts.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

using Fields = DevServiceProcess::Fields;

} // namespace

// Drives the real torvale-devservice program over HTTP: the law offices and
// provinces, registration, password recovery and the simulated WeChat scan.
class tst_RegistrationRoutes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void officeSearchIsPagedAndFiltered();
    void provincesCarryTheirCities();
    void addOfficeRefusesWhatCannotBeAnOffice();
    void registrationNeedsTheTextedCode();
    void registrationWithWeixinBindsIt();
    void passwordResetNeedsTheCheckedCode();
    void weixinScanOutcomes();
    void signInPageIsServed();

private:
    // The whole document is returned because some answers are a bare array, such as the province
    // list. postObject suits the others; on an array it would give an empty object.
    QJsonDocument post(const Fields &fields) { return m_service.postForm(fields); }
    QJsonObject postObject(const Fields &fields) { return post(fields).object(); }
    // Asks for a code and reads it from the service log.
    QString registrationCode(const QString &phone);
    QJsonObject registerUser(const QString &phone, const QString &code, const QString &unionid = QString());
    QJsonObject login(const QString &account, const QString &password);
    QJsonObject scan(const QString &unionid, const QString &bindAccount = QString());

    DevServiceProcess m_service;
};

void tst_RegistrationRoutes::init()
{
    // When this fails, Qt Test does not run the test function the service was being started for
    // and goes on to the next one.
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_RegistrationRoutes::cleanup()
{
    m_service.stop();
}

// Returns an empty string at once when the service refuses to send a code, without waiting for a
// log line that would not come. Status 3 is the answer for a code that was sent.
QString tst_RegistrationRoutes::registrationCode(const QString &phone)
{
    const QJsonObject sent = postObject(
        {{"urlId", "accountController"}, {"actId", "sendCodeByPhoneForRegister"}, {"phone", phone}});
    if (sent.value("status").toString() != QLatin1String("3"))
        return QString();
    // The phone number is part of the pattern, so a code sent to another number in the same test
    // is not taken by mistake. It is all digits and needs no escaping in the expression.
    return m_service.waitForLogLine(
        QRegularExpression(QStringLiteral("verification code for %1: (\\d{6})").arg(phone)));
}

QJsonObject tst_RegistrationRoutes::registerUser(const QString &phone, const QString &code,
                                                 const QString &unionid)
{
    // The email is built from the phone number, so two registrations in one test do not collide on
    // it. The ampersand in the password has to survive form encoding, or the later login with the
    // same password would fail. An empty unionid registers without WeChat.
    return postObject({{"urlId", "registerController"},
                       {"actId", "register"},
                       {"email", phone + QStringLiteral("@example.com")},
                       {"phone", phone},
                       {"realname", QStringLiteral("赵新")},
                       {"password", QStringLiteral("first&pass")},
                       {"code", code},
                       {"allOfficeId", "of1001"},
                       {"unionid", unionid}});
}

QJsonObject tst_RegistrationRoutes::login(const QString &account, const QString &password)
{
    return postObject({{"urlId", "loginController"},
                       {"actId", "login"},
                       {"account", account},
                       {"password", password},
                       {"version", "1.0.0.41"}});
}

QJsonObject tst_RegistrationRoutes::scan(const QString &unionid, const QString &bindAccount)
{
    // Walks one ticket through its whole life: created, polled as waiting, scanned, polled for the
    // outcome and polled once more as expired. If a step shows another state, an empty object is
    // returned, and the caller's comparison of its result then fails.
    const QString ticket =
        postObject({{"urlId", "wxLoginController"}, {"actId", "createTicket"}}).value("ticket").toString();
    const Fields poll{{"urlId", "wxLoginController"}, {"actId", "pollTicket"}, {"ticket", ticket}};
    if (postObject(poll).value("state").toString() != QLatin1String("waiting"))
        return {};
    // The answer to the scan itself is not used. The outcome is collected by polling the ticket,
    // the way a page showing the code learns of it.
    postObject({{"urlId", "wxLoginController"},
                {"actId", "scanTicket"},
                {"ticket", ticket},
                {"unionid", unionid},
                {"bindAccount", bindAccount}});
    // This poll uses the outcome up, so it must be kept in a variable before the next poll is
    // sent.
    const QJsonObject outcome = postObject(poll);
    // The outcome is told once.
    if (postObject(poll).value("state").toString() != QLatin1String("expired"))
        return {};
    return outcome;
}

void tst_RegistrationRoutes::officeSearchIsPagedAndFiltered()
{
    const QJsonObject first = postObject(
        {{"urlId", "allOfficeController"}, {"actId", "getLawFirmList"}, {"keyword", ""}, {"pageNum", "0"}});
    // Page 0 was asked for; the service counts from 1 and answers with the first page.
    QCOMPARE(first.value("pageNum").toInt(), 1);
    const int totalPage = first.value("totalPage").toInt();
    QVERIFY(totalPage >= 2);
    QCOMPARE(first.value("list").toArray().size(), 10);
    QCOMPARE(first.value("list").toArray().at(0).toObject().value("allOfficeId").toString(),
             QStringLiteral("of1001"));

    const QJsonObject last = postObject({{"urlId", "allOfficeController"},
                                         {"actId", "getLawFirmList"},
                                         {"keyword", ""},
                                         {"pageNum", QString::number(totalPage)}});
    // All pages but the last are full with 10 offices. With 23 offices, for example, there would
    // be 3 pages with 3 offices on the last, and (3 - 1) * 10 + 3 gives 23 again.
    QCOMPARE((totalPage - 1) * 10 + last.value("list").toArray().size(), first.value("total").toInt());

    const QJsonObject hangzhou = postObject({{"urlId", "allOfficeController"},
                                             {"actId", "getLawFirmList"},
                                             {"keyword", "杭州"},
                                             {"pageNum", "1"}});
    QCOMPARE(hangzhou.value("totalPage").toInt(), 1);
    for (const QJsonValue &office : hangzhou.value("list").toArray())
        QVERIFY(office.toObject().value("name").toString().contains(QStringLiteral("杭州")));

    const QJsonObject none = postObject({{"urlId", "allOfficeController"},
                                         {"actId", "getLawFirmList"},
                                         {"keyword", "zzz"},
                                         {"pageNum", "1"}});
    // A search without a match has 0 pages, not one empty page.
    QCOMPARE(none.value("totalPage").toInt(), 0);
    QVERIFY(none.value("list").toArray().isEmpty());
}

void tst_RegistrationRoutes::provincesCarryTheirCities()
{
    // This answer is a JSON array at the top level, so it is read with post and not with
    // postObject.
    const QJsonArray provinces = post({{"urlId", "accountController"}, {"actId", "provincelist"}}).array();
    QVERIFY(provinces.size() >= 3);
    // The order is part of the check: 浙江省 must be the first province and 杭州市 the first of its
    // cities.
    const QJsonObject zhejiang = provinces.at(0).toObject();
    QCOMPARE(zhejiang.value("provinceId").toString(), QStringLiteral("330000"));
    QCOMPARE(zhejiang.value("name").toString(), QStringLiteral("浙江省"));
    const QJsonObject hangzhou = zhejiang.value("cityList").toArray().at(0).toObject();
    QCOMPARE(hangzhou.value("cityId").toString(), QStringLiteral("330100"));
    QCOMPARE(hangzhou.value("name").toString(), QStringLiteral("杭州市"));
}

void tst_RegistrationRoutes::addOfficeRefusesWhatCannotBeAnOffice()
{
    // Sends one addOffice request, so the accepted case and the refused ones below differ only in
    // province, city and name.
    const auto add = [this](const QString &province, const QString &city, const QString &name) {
        return postObject({{"urlId", "accountController"},
                           {"actId", "addOffice"},
                           {"provinceId", province},
                           {"cityId", city},
                           {"name", name}});
    };
    // City 330200 goes with province 330000 here, while 110100 is refused with the same province
    // below.
    const QJsonObject created = add("330000", "330200", QStringLiteral("宁波新港律师事务所"));
    QCOMPARE(created.value("result").toInt(), 1);
    QVERIFY(!created.value("allOfficeId").toString().isEmpty());
    QCOMPARE(created.value("name").toString(), QStringLiteral("宁波新港律师事务所"));
    // The new office must be found by the public search under the id just given out, not only be
    // echoed in the answer.
    const QJsonObject found = postObject({{"urlId", "allOfficeController"},
                                          {"actId", "getLawFirmList"},
                                          {"keyword", "新港"},
                                          {"pageNum", "1"}});
    QCOMPARE(found.value("list").toArray().at(0).toObject().value("allOfficeId"),
             created.value("allOfficeId"));

    // The four requests are sent while the list is built, before the first check runs. In order
    // they are a name that exists already, a name of blanks only, a city that is not in the given
    // province, and no place at all.
    for (const QJsonObject &refused : {add("330000", "330200", QStringLiteral("宁波新港律师事务所")),
                                       add("330000", "330200", QStringLiteral("  ")),
                                       add("330000", "110100", QStringLiteral("别处律师事务所")),
                                       add("", "", QStringLiteral("无处律师事务所"))}) {
        QCOMPARE(refused.value("result").toInt(), 0);
        QVERIFY(refused.value("allOfficeId").toString().isEmpty());
        QVERIFY(!refused.value("msg").toString().isEmpty());
    }
}

void tst_RegistrationRoutes::registrationNeedsTheTextedCode()
{
    // registrationCode gives only an empty string on a refusal, so the status itself is asked for
    // here.
    const auto codeStatus = [this](const QString &phone) {
        return postObject({{"urlId", "accountController"},
                           {"actId", "sendCodeByPhoneForRegister"},
                           {"phone", phone}})
            .value("status")
            .toString();
    };
    QCOMPARE(codeStatus("13800000001"), QStringLiteral("1")); // registered already
    QCOMPARE(codeStatus("1380000"), QStringLiteral("1"));     // not a mobile number

    const QString code = registrationCode("13912345678");
    QVERIFY(!code.isEmpty());
    // A fixed wrong code could by chance be the real one. If 000000 was sent, 111111 is used
    // instead, so the code is wrong in every run.
    const QString wrong =
        code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    QCOMPARE(registerUser("13912345678", wrong).value("result").toInt(), 0);
    // The right code still works after a wrong one was tried, so a failed attempt does not use it
    // up.
    const QJsonObject registered = registerUser("13912345678", code);
    QCOMPARE(registered.value("result").toInt(), 1);
    QVERIFY(!registered.value("msg").toString().isEmpty());
    // Registered once only.
    QCOMPARE(registerUser("13912345678", code).value("result").toInt(), 0);

    // The phone number serves as the account name. Result 3 is a successful login.
    const QJsonObject signedIn = login("13912345678", "first&pass");
    QCOMPARE(signedIn.value("result").toInt(), 3);
    const QJsonObject bean = signedIn.value("bean").toObject();
    QCOMPARE(bean.value("realname").toString(), QStringLiteral("赵新"));
    // Only the office id of1001 was sent at registration; its name is added by the service.
    QCOMPARE(bean.value("allOfficeName").toString(), QStringLiteral("杭州明理律师事务所"));
    QVERIFY(!bean.value("allUserId").toString().isEmpty());
}

void tst_RegistrationRoutes::registrationWithWeixinBindsIt()
{
    // A scan without a unionid stands for a WeChat account the service has not seen. It answers 5,
    // not bound to a user, and hands out a unionid to register with.
    const QJsonObject outcome = scan(QString());
    QCOMPARE(outcome.value("result").toString(), QStringLiteral("5"));
    const QString unionid = outcome.value("unionid").toString();
    QVERIFY(!unionid.isEmpty());

    // The code is fetched while the arguments are evaluated. If none was sent, the code is empty
    // and the result is not 1.
    QCOMPARE(registerUser("13712345678", registrationCode("13712345678"), unionid).value("result").toInt(),
             1);
    // The loginController answers with a number, 3 for success as with a password, while a scan
    // outcome carries its result as a string. The two must be read with toInt and toString.
    QCOMPARE(postObject({{"urlId", "loginController"}, {"actId", "weixinLogin"}, {"unionid", unionid}})
                 .value("result")
                 .toInt(),
             3);
    // The same account that gave 5 before now gives 2, signed in, because registering has bound
    // it.
    QCOMPARE(scan(unionid).value("result").toString(), QStringLiteral("2"));
    // A WeChat account binds one user only.
    QCOMPARE(registerUser("13612345678", registrationCode("13612345678"), unionid).value("result").toInt(),
             0);
}

void tst_RegistrationRoutes::passwordResetNeedsTheCheckedCode()
{
    // The numbers depend on the action: asking by phone answers 3 when a code was sent, while
    // checking a code and resetting answer 2 for success and 1 for refusal.
    const auto status = [this](const Fields &fields) {
        return postObject(fields).value("status").toString();
    };
    QCOMPARE(
        status({{"urlId", "accountController"}, {"actId", "findPasswordByPhone"}, {"phone", "13700000000"}}),
        QStringLiteral("1"));
    QCOMPARE(
        status(
            {{"urlId", "accountController"}, {"actId", "findPasswordByEmail"}, {"email", "li@mingli.law"}}),
        QStringLiteral("2"));
    QCOMPARE(
        status({{"urlId", "accountController"}, {"actId", "findPasswordByPhone"}, {"phone", "13800000002"}}),
        QStringLiteral("3"));
    const QString code = m_service.waitForLogLine(
        QRegularExpression(QStringLiteral("verification code for 13800000002: (\\d{6})")));
    QVERIFY(!code.isEmpty());

    const auto check = [&](const QString &checked) {
        return status({{"urlId", "accountController"},
                       {"actId", "checkVerificationCode"},
                       {"name", "13800000002"},
                       {"code", checked},
                       {"type", "1"}});
    };
    // Name and code are separate parameters so that a valid code can be tried with the wrong
    // account, and the right account without a code.
    const auto reset = [&](const QString &name, const QString &withCode) {
        return status({{"urlId", "accountController"},
                       {"actId", "resetPassWord"},
                       {"name", name},
                       {"password", "n3w&pass"},
                       {"type", "1"},
                       {"code", withCode}});
    };
    // Not before the check, not for another account, not without the code.
    QCOMPARE(reset("13800000002", code), QStringLiteral("1"));
    QCOMPARE(check(code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000")),
             QStringLiteral("1"));
    // A correct check is what opens the reset for this account. The same reset with the same code
    // was refused a moment ago.
    QCOMPARE(check(code), QStringLiteral("2"));
    QCOMPARE(reset("13800000001", code), QStringLiteral("1"));
    QCOMPARE(reset("13800000002", QString()), QStringLiteral("1"));
    // The two refused attempts in between have neither used up the code nor undone the check.
    QCOMPARE(reset("13800000002", code), QStringLiteral("2"));
    // Logging in with the new password proves that it was stored.
    QCOMPARE(login("13800000002", "n3w&pass").value("result").toInt(), 3);
    // The code is spent.
    QCOMPARE(reset("13800000002", code), QStringLiteral("1"));
}

void tst_RegistrationRoutes::weixinScanOutcomes()
{
    // Each scan call creates a ticket of its own, so scanning the same account twice does not run
    // into an expired one.
    QCOMPARE(scan("wx-dev-zhang").value("result").toString(), QStringLiteral("2"));
    QCOMPARE(scan("wx-dev-zhang").value("unionid").toString(), QStringLiteral("wx-dev-zhang"));
    // Li links her WeChat on the first scan and signs in with the next.
    QCOMPARE(scan("wx-dev-li", "13800000002").value("result").toString(), QStringLiteral("4"));
    QCOMPARE(scan("wx-dev-li", "13800000002").value("result").toString(), QStringLiteral("2"));
    // Zhang has a WeChat account already; another one is not linked to him.
    QCOMPARE(scan("wx-dev-other", "13800000001").value("result").toString(), QStringLiteral("5"));

    // A scan from outside the page applies to the newest waiting code.
    const QString ticket =
        postObject({{"urlId", "wxLoginController"}, {"actId", "createTicket"}}).value("ticket").toString();
    // No ticket is sent. The one just created is the newest, and those of the scans above are
    // already finished, so the service has to pick this one.
    postObject({{"urlId", "wxLoginController"}, {"actId", "scanTicket"}, {"unionid", "wx-dev-zhang"}});
    QCOMPARE(postObject({{"urlId", "wxLoginController"}, {"actId", "pollTicket"}, {"ticket", ticket}})
                 .value("state")
                 .toString(),
             QStringLiteral("done"));
}

void tst_RegistrationRoutes::signInPageIsServed()
{
    QNetworkReply *reply = m_service.network().get(
        QNetworkRequest(QUrl(m_service.baseUrl() + QStringLiteral("/vkq/controller/windows/wxlogin"))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that finished before the spy was created will not emit again, and waiting for it
    // would time out. The first condition covers that case.
    QVERIFY(reply->isFinished() || finished.wait(TestEnv::waitMs));
    // The deletion happens only when control returns to the event loop, so the reply can still be
    // read below. Scheduling it before the checks also covers a failing check, which leaves the
    // function early.
    reply->deleteLater();
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QVERIFY(
        reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QStringLiteral("text/html")));
    const QByteArray page = reply->readAll();
    // These texts must be in the page as served: the transport object through which a Qt web view
    // talks to the program, a name its script uses, and the address for its requests.
    QVERIFY(page.contains("qt.webChannelTransport"));
    QVERIFY(page.contains("genUserSig"));
    QVERIFY(page.contains("'/vkq/mobile/enter'"));
}

// Nothing here needs windows, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(tst_RegistrationRoutes)
#include "tst_RegistrationRoutes.moc"
