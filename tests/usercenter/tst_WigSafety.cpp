#include "AnswerProbe.h"
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/CodeCountdown.h"
#include "common/Global.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "usercenter/WigSafety.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The privacy and security page against the service stand-in.
class tst_WigSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void privacyClicks_data();
    void privacyClicks();
    void privacyAnswerSetsTheBoxes_data();
    void privacyAnswerSetsTheBoxes();
    void articleSwitch();
    void passwordChecksAndAnswer_data();
    void passwordChecksAndAnswer();
    void codeButtonCountsDown();
    void phoneChangeTakesTheNewNumber();
    void emailChecks_data();
    void emailChecks();
    void emailChangeTakesTheNewAddress();

private:
    void setUser();
    // The name has to be the exact object name of a check box on the page, since findChild() gives
    // null for one it does not know.
    QCheckBox *box(WigSafety &page, const QString &name) { return page.findChild<QCheckBox *>(name); }
    void answerStatus(const char *actId, const QString &status, const QString &msg);
    // Reads the log afresh on each call, so inside QTRY_COMPARE the count is taken again at each
    // poll.
    QVector<FakeService::Request> sent(const char *controller, const char *actId) const
    {
        return m_service.requestsFor(controller, actId);
    }

    // Members are destroyed in reverse order: the sandbox goes first, then the directory, and the
    // service last.
    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigSafety::initTestCase()
{
    registerMetaTypes();
    // A failure here ends the run, because Qt Test calls no test function once initTestCase() has
    // failed.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // The cache lies in a QTemporaryDir, which is deleted with this object, so no answer cached in
    // one run can serve the next.
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    // The button texts accepted in codeButtonCountsDown() run from 0S to 59S. Sixty steps of 60 ms
    // take about 3.6 s, which fits into the 5 s that QTRY_VERIFY waits by default; at a second a
    // step the wait would fail.
    CodeCountdown::setStepMs(60);
}

void tst_WigSafety::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    // Tests that are not about the privacy setting still cause its query when they show the page.
    // The empty object answers it without a bean.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TipProbe::clearTip();
    setUser();
}

void tst_WigSafety::setUser()
{
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.realname = QStringLiteral("张明远");
    me.phone = QStringLiteral("13800000001");
    me.email = QStringLiteral("zhang@mingli.law");
    // 0 stands for shown, so the number runs opposite to the button in articleSwitch(): switching
    // it off sends 1, switching it on sends 0.
    me.lawArticles = 0;
    Global::instance()->setUserInfo(me);
}

// Replaces the answer for one account action, so a test can call it again to go from a refusal to
// a success. What a status means depends on the action: for updatePassWord "2" is success and "3"
// a refusal, while for the code requests and the phone and e-mail changes "3" is success and "2" a
// refusal. Both texts are pasted into the JSON unescaped, so they must hold no quote or backslash.
void tst_WigSafety::answerStatus(const char *actId, const QString &status, const QString &msg)
{
    m_service.onAction(
        "accountController", actId,
        FakeService::Reply::json(QStringLiteral(R"({"status":"%1","msg":"%2"})").arg(status, msg).toUtf8()));
}

void tst_WigSafety::privacyClicks_data()
{
    QTest::addColumn<QStringList>("checkedBefore");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("checkedAfter");
    QTest::addColumn<QStringList>("flags"); // allowAll, allowOffice, allowTeam, allowNone as sent

    // Clicking "all" clears the two single boxes. The flags that go with "all" and "none" are sent
    // as empty strings, not as "0".
    QTest::newRow("all on") << QStringList{"cbo_office", "cbo_team"} << "cbo_all" << QStringList{"cbo_all"}
                            << QStringList{"1", "", "", ""};
    // A second click on "all" leaves no box checked, and the request then carries four empty
    // flags.
    QTest::newRow("all off") << QStringList{"cbo_all"} << "cbo_all" << QStringList{}
                             << QStringList{"", "", "", ""};
    QTest::newRow("none on") << QStringList{"cbo_all"} << "cbo_none" << QStringList{"cbo_none"}
                             << QStringList{"", "", "", "1"};
    // Office and team can stand side by side. A click on either sends all four flags as "1" or
    // "0", so here 0, 1, 1, 0.
    QTest::newRow("office on beside team")
        << QStringList{"cbo_team"} << "cbo_office" << QStringList{"cbo_office", "cbo_team"}
        << QStringList{"0", "1", "1", "0"};
    QTest::newRow("team off") << QStringList{"cbo_office", "cbo_team"} << "cbo_team"
                              << QStringList{"cbo_office"} << QStringList{"0", "1", "0", "0"};
}

void tst_WigSafety::privacyClicks()
{
    QFETCH(QStringList, checkedBefore);
    QFETCH(QString, clicked);
    QFETCH(QStringList, checkedAfter);
    QFETCH(QStringList, flags);

    // The service's setting before the click, as the page reads it.
    const auto flag = [&checkedBefore](const char *name) {
        // The service writes its flags as strings. For the row "team off" the bean holds
        // allowOffice and allowTeam "1" and the other two "0".
        return checkedBefore.contains(QLatin1String(name)) ? "1" : "0";
    };
    m_service.onAction("userPrivacyConfigController", "getUserPrivacyConfig",
                       FakeService::Reply::json(
                           QStringLiteral(R"({"bean":{"allUserId":"u1001","allowAll":"%1",)"
                                          R"("allowOffice":"%2","allowTeam":"%3","allowNone":"%4"}})")
                               .arg(flag("cbo_all"), flag("cbo_office"), flag("cbo_team"), flag("cbo_none"))
                               .toUtf8()));
    // This action reports success with the string "true", whereas updateLawArticlesShow answers
    // with a JSON boolean.
    m_service.onAction("userPrivacyConfigController", "updateUserPrivacyConfig",
                       FakeService::Reply::json(R"({"result":"true"})"));
    WigSafety page(nullptr);
    page.show();
    QTRY_COMPARE(sent("userPrivacyConfigController", "getUserPrivacyConfig").size(), 1);
    for (const QString &name : checkedBefore)
        QTRY_VERIFY(box(page, name)->isChecked());

    box(page, clicked)->click();
    // Compared without waiting: the page has to settle the boxes within the click itself, before
    // the service has answered the update.
    for (const char *name : {"cbo_all", "cbo_office", "cbo_team", "cbo_none"})
        QCOMPARE(box(page, name)->isChecked(), checkedAfter.contains(QLatin1String(name)));
    QTRY_COMPARE(sent("userPrivacyConfigController", "updateUserPrivacyConfig").size(), 1);
    const FakeService::Request request =
        sent("userPrivacyConfigController", "updateUserPrivacyConfig").first();
    // List equality includes the order, so the fields must be sent in just this sequence. The
    // parentheses around the list keep its commas from splitting the macro's arguments.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "allUserId", "allowAll", "allowOffice",
                                                "allowTeam", "allowNone", "clientFlag"}));
    QCOMPARE(request.field("allUserId"), QStringLiteral("u1001"));
    QCOMPARE((QStringList{request.field("allowAll"), request.field("allowOffice"), request.field("allowTeam"),
                          request.field("allowNone")}),
             flags);
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("设置成功"));
}

void tst_WigSafety::privacyAnswerSetsTheBoxes_data()
{
    QTest::addColumn<QByteArray>("bean");
    QTest::addColumn<QStringList>("checked");
    // The flags are ranked: "all" beats "none" and the single ones, and "none" beats office and
    // team. A flag missing from the bean counts as not set.
    QTest::newRow("all wins") << QByteArray(R"({"allowAll":"1","allowNone":"1","allowTeam":"1"})")
                              << QStringList{"cbo_all"};
    QTest::newRow("none") << QByteArray(R"({"allowNone":"1","allowOffice":"1"})") << QStringList{"cbo_none"};
    QTest::newRow("office and team") << QByteArray(R"({"allowOffice":"1","allowTeam":"1"})")
                                     << QStringList{"cbo_office", "cbo_team"};
    // Nothing set changes no box: what was shown stays.
    QTest::newRow("all zero") << QByteArray(
                                     R"({"allowAll":"0","allowOffice":"0","allowTeam":"0","allowNone":"0"})")
                              << QStringList{"cbo_none"};
}

void tst_WigSafety::privacyAnswerSetsTheBoxes()
{
    QFETCH(QByteArray, bean);
    QFETCH(QStringList, checked);
    WigSafety page(nullptr);
    // Starts from a box that the first and third rows must see cleared and that the row "all zero"
    // must see left alone.
    box(page, "cbo_none")->setChecked(true);
    m_service.onAction("userPrivacyConfigController", "getUserPrivacyConfig",
                       FakeService::Reply::json(R"({"bean":)" + bean + "}"));
    AnswerProbe answers(m_service);
    page.show();
    QTRY_COMPARE(sent("userPrivacyConfigController", "getUserPrivacyConfig").size(), 1);
    // In the row "all zero" no box changes when the answer comes, so there is nothing to poll for.
    // The probe waits for the answer instead, and only then can the unchanged boxes prove
    // anything.
    QVERIFY(answers.waitForAll());
    for (const char *name : {"cbo_all", "cbo_office", "cbo_team", "cbo_none"})
        QCOMPARE(box(page, name)->isChecked(), checked.contains(QLatin1String(name)));
}

void tst_WigSafety::articleSwitch()
{
    WigSafety page(nullptr);
    page.show();
    // A checked button in an exclusive group stays checked when clicked. Here a click has to turn
    // the button off, so it must not be part of such a group.
    auto *article = page.findChild<QRadioButton *>("radioButton_article");
    QVERIFY(article->isChecked()); // lawArticles 0: shown

    m_service.onAction("msgController", "updateLawArticlesShow",
                       FakeService::Reply::json(R"({"result":true})"));
    article->click();
    QVERIFY(!article->isChecked());
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("设置成功"));
    // The log grows through the whole test, so last() is the request of the latest click. The tip
    // awaited above shows that its answer has been handled.
    QCOMPARE(sent("msgController", "updateLawArticlesShow").last().field("lawArticles"), QStringLiteral("1"));
    QCOMPARE(sent("msgController", "updateLawArticlesShow").last().field("allUserId"),
             QStringLiteral("u1001"));
    QCOMPARE(Global::instance()->userInfo().lawArticles, 1);

    // The same tip is expected again. Left in place, the old one would satisfy the wait at once,
    // before the second request is answered.
    TipProbe::clearTip();
    article->click();
    QVERIFY(article->isChecked());
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("设置成功"));
    QCOMPARE(sent("msgController", "updateLawArticlesShow").last().field("lawArticles"), QStringLiteral("0"));
    QCOMPARE(Global::instance()->userInfo().lawArticles, 0);

    // A refusal keeps the switch where the user put it and the record as it was.
    TipProbe::clearTip();
    m_service.onAction("msgController", "updateLawArticlesShow",
                       FakeService::Reply::json(R"({"result":false})"));
    article->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("设置失败"));
    QVERIFY(!article->isChecked());
    // Button and record now differ on purpose: the button is off, which would be 1, while the
    // record still holds the 0 last accepted by the service.
    QCOMPARE(Global::instance()->userInfo().lawArticles, 0);
}

void tst_WigSafety::passwordChecksAndAnswer_data()
{
    QTest::addColumn<QStringList>("fields"); // old, new, confirmation
    QTest::addColumn<QString>("status");     // the service's answer; empty: nothing is sent
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("no old") << QStringList{"", "b", "b"} << ""
                            << "原始密码不能为空" << false;
    // The confirmation is empty too, yet the tip is about the new password: the fields are checked
    // in the order old, new, confirmation, and the two new ones are compared last.
    QTest::newRow("no new") << QStringList{"a", "", ""} << ""
                            << "新密码不能为空" << false;
    QTest::newRow("no confirmation") << QStringList{"a", "b", ""} << ""
                                     << "确认密码不能为空" << false;
    QTest::newRow("different") << QStringList{"a", "b", "c"} << ""
                               << "两次新密码不一致" << false;
    QTest::newRow("changed") << QStringList{"a", "b", "b"} << "2"
                             << "密码修改成功" << true;
    QTest::newRow("refused") << QStringList{"a", "b", "b"} << "3"
                             << "原密码错误" << false;
}

void tst_WigSafety::passwordChecksAndAnswer()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, status);
    QFETCH(QString, tip);
    QFETCH(bool, cleared);

    answerStatus("updatePassWord", status, tip);
    WigSafety page(nullptr);
    page.show();
    // The object names have to be matched letter for letter, "passowrd" included.
    const QList<QLineEdit *> edits{page.findChild<QLineEdit *>("led_oldpassword"),
                                   page.findChild<QLineEdit *>("led_newpassword"),
                                   page.findChild<QLineEdit *>("led_newpassowrdconfirm")};
    for (int i = 0; i < 3; ++i)
        edits[i]->setText(fields[i]);
    page.findChild<QPushButton *>("btn_passwordmodify")->click();
    QTRY_COMPARE(TipProbe::lastTip(), tip);
    // Gives a request sent by mistake time to arrive, as a count of 0 taken straight after the
    // click would prove little.
    TestEnv::settle(50);
    QCOMPARE(sent("accountController", "updatePassWord").size(), status.isEmpty() ? 0 : 1);
    if (!status.isEmpty()) {
        const FakeService::Request request = sent("accountController", "updatePassWord").first();
        QCOMPARE(request.field("allUserId"), QStringLiteral("u1001"));
        // The field "password" carries the old password; the new one goes in "newpassword".
        QCOMPARE(request.field("password"), fields[0]);
        QCOMPARE(request.field("newpassword"), fields[1]);
    }
    // Only a success empties the fields. After a failed check or a refusal the three texts stay,
    // so the user can correct them.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(edits[i]->text(), cleared ? QString() : fields[i]);
}

void tst_WigSafety::codeButtonCountsDown()
{
    answerStatus("sendCodeForChangePhone", "3", "验证码已发送");
    WigSafety page(nullptr);
    page.show();
    auto *button = page.findChild<QPushButton *>("pushButton_getPhoneCode");
    QCOMPARE(button->text(), QStringLiteral("获取验证码"));
    button->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("验证码已发送"));
    QCOMPARE(sent("accountController", "sendCodeForChangePhone").first().field("phone"),
             QStringLiteral("13800000001"));
    // The button is locked as soon as the answer is in, but its text changes only with the first
    // step of the countdown.
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("获取验证码"));
    // It counts on while the page is hidden.
    page.hide();
    QStringList seen;
    // Each poll notes the text and then tests the button; the comma operator hands on only the
    // second value. The inner parentheses make the macro see one argument.
    QTRY_VERIFY((seen << button->text(), button->isEnabled()));
    // One matching text is enough, since polls and steps are not in time with each other and
    // single numbers can be missed. The pattern takes 0S to 59S, so "7S" and "42S" match but "60S"
    // does not.
    QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [](const QString &text) {
        return QRegularExpression(QStringLiteral("^[1-5]?[0-9]S$")).match(text).hasMatch();
    }));
    QCOMPARE(button->text(), QStringLiteral("获取验证码"));

    // A refused request shows the message and leaves the button free.
    TipProbe::clearTip();
    answerStatus("sendCodeForChangeEmail", "2", "发送太频繁");
    page.show();
    auto *emailButton = page.findChild<QPushButton *>("pushButton_getEmailCode");
    emailButton->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("发送太频繁"));
    QCOMPARE(sent("accountController", "sendCodeForChangeEmail").first().field("email"),
             QStringLiteral("zhang@mingli.law"));
    QVERIFY(emailButton->isEnabled());
}

void tst_WigSafety::phoneChangeTakesTheNewNumber()
{
    WigSafety page(nullptr);
    // Records the request to close the surrounding dialog, which must come with a successful
    // change and not with a refused one.
    QSignalSpy closes(&page, &WigSafety::signalCloseDlg);
    page.show();
    auto *number = page.findChild<QLineEdit *>("led_newphone");
    auto *code = page.findChild<QLineEdit *>("led_phonecode");
    auto *modify = page.findChild<QPushButton *>("btn_phonemodify");
    modify->click();
    // No waiting here: the page checks the fields itself, the number first and then the code, and
    // must not ask the service while one is empty.
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("电话号码不能为空"));
    number->setText(QStringLiteral("13912345678"));
    modify->click();
    QCOMPARE(TipProbe::lastTip(), QStringLiteral("验证码不能为空"));
    QCOMPARE(sent("accountController", "changePhone").size(), 0);

    // The code button is counting when the change goes through.
    answerStatus("sendCodeForChangePhone", "3", "验证码已发送");
    auto *button = page.findChild<QPushButton *>("pushButton_getPhoneCode");
    // With a second a step the countdown cannot run out on its own during the test. Otherwise the
    // button might be free again by itself, and the check after the change would say nothing.
    CodeCountdown::setStepMs(1000);
    button->click();
    QTRY_VERIFY(!button->isEnabled());
    // The step is a static setting shared by all tests of the run, and initTestCase() does not set
    // it again.
    CodeCountdown::setStepMs(60);

    answerStatus("changePhone", "2", "验证码错误");
    code->setText(QStringLiteral("123456"));
    modify->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("验证码错误"));
    QCOMPARE(closes.count(), 0);
    // The number survives the refusal, so the next click can repeat the change without typing
    // anything anew.
    QCOMPARE(number->text(), QStringLiteral("13912345678"));

    answerStatus("changePhone", "3", "手机号修改成功");
    modify->click();
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("手机号修改成功"));
    // The log holds two changePhone requests by now, the refused one and this one.
    const FakeService::Request request = sent("accountController", "changePhone").last();
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "code", "oldPhone", "newPhone", "allUserId", "clientFlag"}));
    QCOMPARE(request.field("code"), QStringLiteral("123456"));
    QCOMPARE(request.field("oldPhone"), QStringLiteral("13800000001"));
    QCOMPARE(request.field("newPhone"), QStringLiteral("13912345678"));
    QCOMPARE(closes.count(), 1);
    // The change ends the running countdown and restores the button's text, so a code for the new
    // number can be asked for at once.
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("获取验证码"));
    QCOMPARE(number->text(), QString());
    QCOMPARE(code->text(), QString());
    QCOMPARE(Global::instance()->userInfo().phone, QStringLiteral("13912345678"));

    // The next showing and the next code request use the new number.
    page.hide();
    page.show();
    QCOMPARE(page.findChild<QLabel *>("lb_oldphone")->text(), QStringLiteral("13912345678"));
    button->click();
    // Two in all: the request that started the countdown above and this one.
    QTRY_COMPARE(sent("accountController", "sendCodeForChangePhone").size(), 2);
    QCOMPARE(sent("accountController", "sendCodeForChangePhone").last().field("phone"),
             QStringLiteral("13912345678"));
}

void tst_WigSafety::emailChecks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tip"); // empty: sent

    QTest::newRow("empty") << ""
                           << "1"
                           << "邮箱地址不能为空";
    // The address is valid here, so that the missing code is the only thing left to complain
    // about.
    QTest::newRow("no code") << "a_b@c.cn"
                             << ""
                             << "验证码不能为空";
    QTest::newRow("two dots") << "a..b@x.cn"
                              << "1"
                              << "邮箱格式不正确";
    QTest::newRow("no dot after at") << "a@b"
                                     << "1"
                                     << "邮箱格式不正确";
    QTest::newRow("underscore") << "a_b@c.cn"
                                << "1"
                                << "";
}

void tst_WigSafety::emailChecks()
{
    QFETCH(QString, address);
    QFETCH(QString, code);
    QFETCH(QString, tip);
    // The service refuses even the valid address, so this test covers only whether a request goes
    // out. emailChangeTakesTheNewAddress() covers the success.
    answerStatus("changeEmail", "2", "验证码错误");
    WigSafety page(nullptr);
    page.show();
    page.findChild<QLineEdit *>("led_newemail")->setText(address);
    page.findChild<QLineEdit *>("led_emailcode")->setText(code);
    page.findChild<QPushButton *>("btn_emailmodify")->click();
    if (tip.isEmpty()) {
        QTRY_COMPARE(sent("accountController", "changeEmail").size(), 1);
    } else {
        QCOMPARE(TipProbe::lastTip(), tip);
        TestEnv::settle(50);
        QCOMPARE(sent("accountController", "changeEmail").size(), 0);
    }
}

void tst_WigSafety::emailChangeTakesTheNewAddress()
{
    answerStatus("changeEmail", "3", "邮箱修改成功");
    WigSafety page(nullptr);
    QSignalSpy closes(&page, &WigSafety::signalCloseDlg);
    page.show();
    page.findChild<QLineEdit *>("led_newemail")->setText(QStringLiteral("new_one@mingli.cn"));
    page.findChild<QLineEdit *>("led_emailcode")->setText(QStringLiteral("654321"));
    page.findChild<QPushButton *>("btn_emailmodify")->click();
    // Waits for the signal instead of the tip. The record and the label are compared without
    // further waiting, so both must be up to date by the time the signal is seen.
    QTRY_COMPARE(closes.count(), 1);
    const FakeService::Request request = sent("accountController", "changeEmail").first();
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "code", "oldEmail", "newEmail", "allUserId", "clientFlag"}));
    QCOMPARE(request.field("oldEmail"), QStringLiteral("zhang@mingli.law"));
    QCOMPARE(request.field("newEmail"), QStringLiteral("new_one@mingli.cn"));
    QCOMPARE(Global::instance()->userInfo().email, QStringLiteral("new_one@mingli.cn"));
    // The label has to follow without the page being hidden and shown again, unlike in the phone
    // test, which looks at it after a new showing.
    QCOMPARE(page.findChild<QLabel *>("lb_oldemail")->text(), QStringLiteral("new_one@mingli.cn"));
}

QTEST_MAIN(tst_WigSafety)
#include "tst_WigSafety.moc"
