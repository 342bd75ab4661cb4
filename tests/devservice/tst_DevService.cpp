/*
 * Posts forms to a running development service and checks its JSON answers: logins by password,
 * code and unionid, logout, user data, update offers, head pictures, phone change, privacy
 * settings and logging. The service is started before each test and stopped after it, so a changed
 * password or phone number does not reach the next test. Most requests go through post, with urlId
 * and actId choosing the route; verification codes are read from the service's log. Success codes
 * differ between routes, in value and in JSON type, so each test compares with the one its route
 * uses.
 */
#include "TestTimeouts.h"
#include "tests/devservice/DevServiceProcess.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Drives the real torvale-devservice program over HTTP, as the application
// does: form posts to the dispatcher, JSON answers.
class tst_DevService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void passwordLoginGivesUserRecordAndSignature();
    void passwordLoginRefusesWrongCredentials_data();
    void passwordLoginRefusesWrongCredentials();
    void codeLoginUsesTheLoggedCodeOnce();
    void codeRequestForUnknownPhoneIsRefused();
    void weixinLoginFindsBoundAccount();
    void logoutEndsTheSession();
    void registerDataListsLawyersWithServedHeads();
    void lawyerDataCanBeReadAndChanged();
    void versionCheckReportsNoUpdate();
    void offeredUpdateLastsUntilItsArchiveIsFetched();
    void newHeadPictureIsServed();
    void phoneChangeNeedsTheLoggedCodeAndLogsInAfterwards();
    void privacySettingIsKept();
    void logNeverShowsSecrets();
    void secondServiceOnThePortRefusesToStart();

private:
    QJsonObject post(const DevServiceProcess::Fields &fields);
    QJsonObject login(const QString &account, const QString &password);

    DevServiceProcess m_service;
};

// Qt Test calls this before each test function and each data row, so every row also gets its own
// start.
void tst_DevService::init()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
}

void tst_DevService::cleanup()
{
    m_service.stop();
}

// An answer that is not a JSON object becomes an empty object here. Its fields then read as
// undefined, as 0 through toInt() and as an empty string through toString(), which is why some
// refusal tests check the field's type first.
QJsonObject tst_DevService::post(const DevServiceProcess::Fields &fields)
{
    return m_service.postForm(fields).object();
}

// Returns the whole answer: a login that worked has the number 3 as result, the signature in
// userSig and the user record in bean.
QJsonObject tst_DevService::login(const QString &account, const QString &password)
{
    return post({{"urlId", "loginController"},
                 {"actId", "login"},
                 {"account", account},
                 {"password", password},
                 {"version", "1.0.0.41"}});
}

void tst_DevService::passwordLoginGivesUserRecordAndSignature()
{
    // Phone number and e-mail address must both lead to the same account, u1001, with the same
    // password.
    for (const QString &account : {QStringLiteral("13800000001"), QStringLiteral("zhang@mingli.law")}) {
        const QJsonObject reply = login(account, QStringLiteral("torvale123"));
        // QJsonValue(3) matches only the number; the string "3" that other routes send as status
        // would fail here.
        QCOMPARE(reply.value("result"), QJsonValue(3));
        QVERIFY(!reply.value("userSig").toString().isEmpty());
        const QJsonObject bean = reply.value("bean").toObject();
        QCOMPARE(bean.value("allUserId").toString(), QStringLiteral("u1001"));
        QCOMPARE(bean.value("realname").toString(), QStringLiteral("张明远"));
        QCOMPARE(bean.value("memberAccount").toString(), QStringLiteral("lawyer_zhang"));
        QCOMPARE(bean.value("allOfficeName").toString(), QStringLiteral("杭州明理律师事务所"));
        QVERIFY(bean.value("headUrl").toString().startsWith(m_service.baseUrl()));
        // The record goes out to the client, so the password and the unionid must be left out of
        // it.
        QVERIFY(!bean.contains("password"));
        QVERIFY(!bean.contains("unionid"));
    }
    // Each login issues a fresh signature.
    QVERIFY(login("13800000002", "torvale123").value("userSig") !=
            login("13800000002", "torvale123").value("userSig"));
}

void tst_DevService::passwordLoginRefusesWrongCredentials_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    // The right password without its last digit, so a comparison of prefixes alone would be
    // caught.
    QTest::newRow("wrong password") << "13800000001"
                                    << "torvale12";
    // The password is one that works for other accounts, so only the account can be the cause of
    // the refusal.
    QTest::newRow("unknown account") << "13700000000"
                                     << "torvale123";
    QTest::newRow("empty password") << "13800000001"
                                    << "";
    QTest::newRow("empty account") << ""
                                   << "torvale123";
}

void tst_DevService::passwordLoginRefusesWrongCredentials()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    const QJsonObject reply = login(account, password);
    // Checked first because toInt() gives 0 for a missing result, which the next line would accept
    // as a refusal.
    QVERIFY(reply.value("result").isDouble());
    QVERIFY(reply.value("result").toInt() != 3);
    QVERIFY(!reply.value("msg").toString().isEmpty());
    // A refused login must hand out neither a signature nor a user record.
    QVERIFY(!reply.contains("userSig"));
    QVERIFY(!reply.contains("bean"));
}

// Three attempts in a fixed order: a wrong code is refused without using up the right one, the
// right one works, and the same one fails the second time.
void tst_DevService::codeLoginUsesTheLoggedCodeOnce()
{
    const QJsonObject sent =
        post({{"urlId", "loginController"}, {"actId", "sendCodeByLogin"}, {"phone", "13900000003"}});
    QCOMPARE(sent.value("status").toString(), QStringLiteral("3"));
    // The pattern includes the phone number, and its group captures the six digits, which are used
    // as the code below.
    const QString code =
        m_service.waitForLogLine(QRegularExpression(QStringLiteral("code for 13900000003: (\\d{6})")));
    QVERIFY(!code.isEmpty());
    // Makes sure the wrong code really is wrong: it is 000000, unless that happens to be the code
    // sent, and then 000001.
    const QString wrong =
        code == QLatin1String("000000") ? QStringLiteral("000001") : QStringLiteral("000000");

    auto codeLogin = [this](const QString &c) {
        return post({{"urlId", "loginController"},
                     {"actId", "phoneCodeLogin"},
                     {"phone", "13900000003"},
                     {"code", c},
                     {"version", "1.0.0.41"}});
    };
    QVERIFY(codeLogin(wrong).value("result").toInt() != 3);
    const QJsonObject reply = codeLogin(code);
    QCOMPARE(reply.value("result"), QJsonValue(3));
    QCOMPARE(reply.value("bean").toObject().value("memberAccount").toString(), QStringLiteral("lawyer_wang"));
    QVERIFY(codeLogin(code).value("result").toInt() != 3);
}

void tst_DevService::codeRequestForUnknownPhoneIsRefused()
{
    const QJsonObject sent =
        post({{"urlId", "loginController"}, {"actId", "sendCodeByLogin"}, {"phone", "13712345678"}});
    // A missing status would read as an empty string and pass the next check, so its type is
    // tested first.
    QVERIFY(sent.value("status").isString());
    QVERIFY(sent.value("status").toString() != QLatin1String("3"));
    QVERIFY(!sent.value("msg").toString().isEmpty());
}

void tst_DevService::weixinLoginFindsBoundAccount()
{
    auto weixin = [this](const QString &unionid) {
        return post({{"urlId", "loginController"},
                     {"actId", "weixinLogin"},
                     {"unionid", unionid},
                     {"version", "1.0.0.41"}});
    };
    // The unionid alone identifies the account; no password or code is sent with it.
    QCOMPARE(weixin("wx-dev-zhang").value("bean").toObject().value("allUserId").toString(),
             QStringLiteral("u1001"));
    QVERIFY(weixin("wx-unknown").value("result").toInt() != 3);
    QVERIFY(weixin("").value("result").toInt() != 3);
}

void tst_DevService::logoutEndsTheSession()
{
    // The token sent here is the user id, not the signature that the login returned.
    auto logout = [this] {
        return post({{"urlId", "accountController"}, {"actId", "loginout"}, {"token", "u1002"}});
    };
    // Relies on the fresh service: nobody has logged in yet, so there is no session to end. The
    // same call is accepted once after the login and refused again when repeated.
    QVERIFY(logout().value("status").toString() != QLatin1String("3"));
    QCOMPARE(login("13800000002", "torvale123").value("result"), QJsonValue(3));
    QCOMPARE(logout().value("status").toString(), QStringLiteral("3"));
    QVERIFY(logout().value("status").toString() != QLatin1String("3"));
}

void tst_DevService::registerDataListsLawyersWithServedHeads()
{
    const QJsonObject reply = post({{"urlId", "allUserController"}, {"actId", "getRegisterData"}});
    // Three is the number of seeded lawyers; adding one to the seed data means changing both
    // counts here.
    QCOMPARE(reply.value("totalNum"), QJsonValue(3));
    const QJsonArray list = reply.value("list").toArray();
    QCOMPARE(list.size(), 3);
    for (const QJsonValue &value : list) {
        const QJsonObject lawyer = value.toObject();
        QVERIFY(!lawyer.value("realname").toString().isEmpty());
        QVERIFY(!lawyer.value("officename").toString().isEmpty());
        // Fetches each picture and compares the start of a PNG file. The escape ends after 89
        // because P is not a hexadecimal digit.
        QVERIFY(m_service.get(lawyer.value("headUrl").toString()).startsWith("\x89PNG"));
    }
}

void tst_DevService::lawyerDataCanBeReadAndChanged()
{
    QJsonObject info =
        post({{"urlId", "allUserController"}, {"actId", "getLawyerInfo"}, {"allUserId", "u1002"}});
    QCOMPARE(info.value("realname").toString(), QStringLiteral("李思涵"));
    QCOMPARE(info.value("officeName").toString(), QStringLiteral("杭州明理律师事务所"));
    QCOMPARE(info.value("elephent").toString(), QStringLiteral("0571-88001002"));

    // The update answers with the changed record, so the new name can be checked without a second
    // read.
    info = post({{"urlId", "allUserController"},
                 {"actId", "updateUserInfo"},
                 {"lawyerLicense", "L-1"},
                 {"allUserId", "u1002"},
                 {"realname", "李思涵律师"},
                 {"allOfficeId", "of1001"},
                 {"address", "新地址"}});
    QCOMPARE(info.value("realname").toString(), QStringLiteral("李思涵律师"));
    // Read through the login route, to show that both routes work on the same record.
    QCOMPARE(login("13800000002", "torvale123").value("bean").toObject().value("address").toString(),
             QStringLiteral("新地址"));

    // For this route "2" is the status of success, whereas the logout and the code requests use
    // "3".
    auto changePassword = [this](const QString &old, const QString &fresh) {
        return post({{"urlId", "accountController"},
                     {"actId", "updatePassWord"},
                     {"allUserId", "u1002"},
                     {"password", old},
                     {"newpassword", fresh}})
            .value("status")
            .toString();
    };
    // The wrong old password comes first and must leave the stored one unchanged, or the next call
    // would fail. The new password is made of characters with a meaning in form data: & and =
    // separate fields and values, + stands for a space and % begins an escape.
    QVERIFY(changePassword("wrong", "n&e=w+1%") != QLatin1String("2"));
    QCOMPARE(changePassword("torvale123", "n&e=w+1%"), QStringLiteral("2"));
    QVERIFY(login("13800000002", "torvale123").value("result").toInt() != 3);
    // Works only if the special characters came through encoding and decoding unchanged in both
    // the password change and this login.
    QCOMPARE(login("13800000002", "n&e=w+1%").value("result"), QJsonValue(3));
}

void tst_DevService::versionCheckReportsNoUpdate()
{
    const QJsonObject reply = post({{"urlId", "softwareVersionController"},
                                    {"actId", "checkSoftwareVersion"},
                                    {"version", "1.0.0.41"},
                                    {"clientType", "windows_new"}});
    QVERIFY(reply.value("result").isString());
    // The result "1" is the one that offers an update, as the next test shows.
    QVERIFY(reply.value("result").toString() != QLatin1String("1"));
}

void tst_DevService::offeredUpdateLastsUntilItsArchiveIsFetched()
{
    // init() has already started a service without the option, so that one is stopped before the
    // new start.
    m_service.stop();
    QVERIFY2(m_service.start({QStringLiteral("--offer-update")}), qPrintable(m_service.errorString()));
    // The same request gets different answers in turn, because the service remembers what it was
    // asked: "0" at first, "1" from then on, and "0" again once the archive has been fetched.
    const auto check = [this] {
        return post({{"urlId", "softwareVersionController"},
                     {"actId", "checkSoftwareVersion"},
                     {"version", "1.0.0.41"},
                     {"clientType", "windows_new"}});
    };
    // The start-up check lets the program start; the user centre's checks offer the update.
    QCOMPARE(check().value("result").toString(), QStringLiteral("0"));
    // The components' check never offers it.
    QCOMPARE(post({{"urlId", "softwareVersionController"},
                   {"actId", "checkSoftwareVersion"},
                   {"version", "1.0.0"},
                   {"clientType", "windows_update"}})
                 .value("result")
                 .toString(),
             QStringLiteral("0"));
    // Asked twice to show that asking does not use up the offer.
    for (int i = 0; i < 2; ++i) {
        const QJsonObject reply = check();
        QCOMPARE(reply.value("result").toString(), QStringLiteral("1"));
        const QJsonObject bean = reply.value("bean").toObject();
        QCOMPARE(bean.value("updateUrl").toString(),
                 m_service.baseUrl() + "/devservice/update/torvale-update.7z");
        // An offer of the version that the client already reports would be no update.
        QVERIFY(bean.value("version").toString() != QLatin1String("1.0.0.41"));
    }
    // This download is what ends the offer, so it has to come after the checks above and before
    // the last one.
    const QByteArray archive = m_service.get(m_service.baseUrl() + "/devservice/update/torvale-update.7z");
    QVERIFY(archive.startsWith(QByteArray::fromHex("377abcaf271c")));
    // The restarted program starts normally.
    QCOMPARE(check().value("result").toString(), QStringLiteral("0"));
}

// Builds the multipart request by hand, since the post helper sends plain fields only.
void tst_DevService::newHeadPictureIsServed()
{
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Adds one plain form field; the parts go out in the order in which they are appended.
    const auto text = [form](const QByteArray &name, const QByteArray &value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + name + "\"");
        part.setBody(value);
        form->append(part);
    };
    text("urlId", "allUserController");
    text("actId", "modifyUserHead");
    text("allUserId", "u1001");
    QHttpPart file;
    // The filename in the header marks this part as a file, unlike the text fields before it.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   "form-data; name=\"uploaded_file\"; filename=\"changeHead.png\"");
    // Not a real image: the service is expected to keep and serve the bytes as they are, which the
    // download below compares.
    file.setBody("new head picture");
    form->append(file);
    QNetworkRequest request(QUrl(m_service.baseUrl() + "/vkq/mobile/enter"));
    QNetworkReply *reply = m_service.network().post(request, form);
    // The form must stay alive while it is being sent; as a child of the reply it is deleted
    // together with it.
    form->setParent(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(DevServiceProcess::timeoutMs));
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    // Comes after the body has been read; the deletion happens later, in the event loop, and takes
    // the form along.
    reply->deleteLater();
    // A JSON boolean here, while the privacy route answers with the string "true".
    QCOMPARE(answer.value("result"), QJsonValue(true));
    const QString headUrl = answer.value("headUrl").toString();
    QVERIFY(headUrl.startsWith(m_service.baseUrl()));
    QCOMPARE(m_service.get(headUrl), QByteArray("new head picture"));
    // The user's record names the new picture from now on.
    const QJsonObject info =
        post({{"urlId", "allUserController"}, {"actId", "getLawyerInfo"}, {"allUserId", "u1001"}});
    QCOMPARE(info.value("headUrl").toString(), headUrl);
}

// In this test "3" means accepted and "2" refused. One code is used for several attempts, so their
// order matters: the refused ones come first and must not use it up.
void tst_DevService::phoneChangeNeedsTheLoggedCodeAndLogsInAfterwards()
{
    const auto change = [this](const QString &code, const QString &oldPhone, const QString &newPhone) {
        return post({{"urlId", "accountController"},
                     {"actId", "changePhone"},
                     {"code", code},
                     {"oldPhone", oldPhone},
                     {"newPhone", newPhone},
                     {"allUserId", "u1001"}});
    };
    // A code goes only to the user's own current number.
    QCOMPARE(post({{"urlId", "accountController"},
                   {"actId", "sendCodeForChangePhone"},
                   {"phone", "13800000002"},
                   {"allUserId", "u1001"}})
                 .value("status")
                 .toString(),
             QStringLiteral("2"));
    // The same request with the user's current number is accepted, so the refusal above was due to
    // the number alone.
    QCOMPARE(post({{"urlId", "accountController"},
                   {"actId", "sendCodeForChangePhone"},
                   {"phone", "13800000001"},
                   {"allUserId", "u1001"}})
                 .value("status")
                 .toString(),
             QStringLiteral("3"));
    // The wording and the number in the pattern keep it from matching the log line of another kind
    // of code.
    const QString code = m_service.waitForLogLine(QRegularExpression(
        QStringLiteral("verification code for the phone change of 13800000001: (\\d{6})")));
    QVERIFY(!code.isEmpty());

    // Picks a code that surely differs from the one sent: 111111 if that was 000000, else 000000.
    QCOMPARE(change("000000" == code ? "111111" : "000000", "13800000001", "13900000009")
                 .value("status")
                 .toString(),
             QStringLiteral("2"));
    // The code is right, but the new number belongs to u1002. The refusal must leave the code
    // valid for the next call.
    QCOMPARE(change(code, "13800000001", "13800000002").value("status").toString(),
             QStringLiteral("2")); // another user's number
    QCOMPARE(change(code, "13800000001", "13900000009").value("status").toString(), QStringLiteral("3"));
    // The old number given is now the right one and the new number has not been used in this test,
    // so the spent code is what is left to refuse.
    QCOMPARE(change(code, "13900000009", "13900000008").value("status").toString(),
             QStringLiteral("2")); // a code serves once
    // The login moves with the number: the new one works with the unchanged password, and the old
    // one no longer finds an account.
    QCOMPARE(login("13900000009", "torvale123").value("result"), QJsonValue(3));
    QCOMPARE(login("13800000001", "torvale123").value("result"), QJsonValue(2));
}

void tst_DevService::privacySettingIsKept()
{
    // Reads the stored setting afresh each time, so the second read shows what was kept and not
    // what the update answered.
    const auto read = [this] {
        return post({{"urlId", "userPrivacyConfigController"},
                     {"actId", "getUserPrivacyConfig"},
                     {"allUserId", "u1001"}})
            .value("bean")
            .toObject();
    };
    // The seeded setting allows the office; the update below sends allowAll as "1" instead.
    QCOMPARE(read().value("allowOffice").toString(), QStringLiteral("1"));
    const QJsonObject answer = post({{"urlId", "userPrivacyConfigController"},
                                     {"actId", "updateUserPrivacyConfig"},
                                     {"allUserId", "u1001"},
                                     {"allowAll", "1"},
                                     {"allowOffice", ""},
                                     {"allowTeam", ""},
                                     {"allowNone", ""}});
    QCOMPARE(answer.value("result").toString(), QStringLiteral("true"));
    const QJsonObject bean = read();
    QCOMPARE(bean.value("allowAll").toString(), QStringLiteral("1"));
    QCOMPARE(bean.value("allowOffice").toString(), QString());
    QCOMPARE(bean.value("allUserId").toString(), QStringLiteral("u1001"));
    // The setting has a route of its own and must not appear in the user record that a login
    // returns.
    QVERIFY(!login("13800000001", "torvale123").value("bean").toObject().contains("privacy"));
}

void tst_DevService::logNeverShowsSecrets()
{
    login("13800000001", "torvale123");
    // The code need not be valid: it only has to be a value that can be looked for in the log.
    post({{"urlId", "loginController"},
          {"actId", "phoneCodeLogin"},
          {"phone", "13800000001"},
          {"code", "424242"}});
    // Waits for the line of the last request before searching; otherwise the log could be read
    // before that request has been written to it.
    QVERIFY(!m_service.waitForLogLine(QRegularExpression(QStringLiteral("(phoneCodeLogin.*)"))).isEmpty());
    // Searches the log for the very values sent in the two requests above.
    QVERIFY(!m_service.log().contains("torvale123"));
    QVERIFY(!m_service.log().contains("424242"));
    QVERIFY(!m_service.log().contains("devsig"));
}

void tst_DevService::secondServiceOnThePortRefusesToStart()
{
    const QString port = m_service.baseUrl().section(QLatin1Char(':'), -1);
    QProcess second;
    second.start(DevServiceProcess::program(), {QStringLiteral("--port"), port});
    // A second service that did start would keep running, so this wait would end without success
    // and fail the test.
    QVERIFY(second.waitForFinished(TestEnv::waitMs));
    QCOMPARE(second.exitCode(), 1);
    // The first one still answers with its own data.
    QCOMPARE(login("13800000001", "torvale123").value("result"), QJsonValue(3));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_DevService)
#include "tst_DevService.moc"
