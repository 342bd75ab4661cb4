/*
 * Works DlgForgot through its widgets, found by object name, and checks tips, button states and
 * the fields of the requests that reach the fake service. init() sets accepting replies for all
 * four actions and then shows a new dialog; a test that wants a refusal, a delay or an error
 * replaces one route before it clicks. Time plays no part in the countdowns: their step is set to
 * a day and tick() moves them by hand. passPhoneCheck() is the usual way to the reset dialog,
 * which is a child of m_forgot and must not be used after it.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"

#include "common/CodeCountdown.h"
#include "common/Global.h"
#include "signin/DlgForgot.h"
#include "signin/DlgResetPassword.h"
#include "signin/WigLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

const QString Controller = QStringLiteral("accountController");
const QString EmailCode = QStringLiteral("findPasswordByEmail");
const QString PhoneCode = QStringLiteral("findPasswordByPhone");
const QString Check = QStringLiteral("checkVerificationCode");
const QString Reset = QStringLiteral("resetPassWord");
// The button's text when idle. It also stays there right after a countdown starts, until the first
// tick.
const QString CodeButtonText = QStringLiteral("获取验证码");

// Builds the JSON reply of the service, with the status as a string and not as a number. Code and
// message go in without escaping, so neither may contain a quote or a backslash.
FakeService::Reply status(const QString &code, const QString &message)
{
    return FakeService::Reply::json(
        QStringLiteral(R"({"status":"%1","msg":"%2"})").arg(code, message).toUtf8());
}

} // namespace

// Password recovery against the fake service: the code requests with their
// countdowns, the code check and the reset of the checked account.
class tst_DlgForgot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyFieldsShowTips_data();
    void emptyFieldsShowTips();
    void codeReplies_data();
    void codeReplies();
    void countdownsRunIndependently();
    void refusedCheckShowsMessage();
    void phoneCheckOpensResetAndResetSucceeds();
    void refusedResetKeepsDialogOpen();
    void resetPasswordTips_data();
    void resetPasswordTips();
    void oneCheckAtATime();
    void failedCheckRequestAllowsAnother();
    void secondCheckReusesResetDialog();

private:
    // Searches all levels below m_forgot and gives null for an unknown name, which type() and
    // click() would then dereference; the names must match the form's object names exactly.
    template <class T> T *child(const QString &name) const { return m_forgot->findChild<T *>(name); }
    void type(const QString &lineEdit, const QString &text) { child<QLineEdit>(lineEdit)->setText(text); }
    // QPushButton::click() does nothing on a disabled button, just as for a user.
    // oneCheckAtATime() depends on that.
    void click(const QString &button) { child<QPushButton>(button)->click(); }
    void tick(const char *button, int steps);
    // Passes the phone check and returns the reset dialog it opens (null
    // when none opens).
    DlgResetPassword *passPhoneCheck(const QString &phone, const QString &code);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    std::unique_ptr<DlgForgot> m_forgot;
};

void tst_DlgForgot::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    // Once is enough, as no test here points the program at another service.
    TestEnv::useFakeService(m_service);
    ToolTips::displayMs = 60000;
    // 24 * 60 * 60 * 1000 is 86400000 ms, which still fits an int. With one step a day the timer
    // does not fire during a test, and the numbers on the buttons depend on tick() alone.
    CodeCountdown::setStepMs(24 * 60 * 60 * 1000);
}

void tst_DlgForgot::init()
{
    Global::instance();
    TipProbe::clearTip();
    // Routes and recorded requests are dropped first: a refusing route from the test before would
    // otherwise stay, and the tests that count requests or take the first one would see old ones.
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.onAction(Controller, EmailCode, status(QStringLiteral("2"), QStringLiteral("邮件已发送")));
    // The phone code is accepted with "3", unlike the other three actions; a "2" here would count
    // as a refusal.
    m_service.onAction(Controller, PhoneCode, status(QStringLiteral("3"), QStringLiteral("短信已发送")));
    m_service.onAction(Controller, Check, status(QStringLiteral("2"), QStringLiteral("验证通过")));
    m_service.onAction(Controller, Reset, status(QStringLiteral("2"), QStringLiteral("密码重置成功")));
    m_forgot = std::make_unique<DlgForgot>();
    m_forgot->show();
}

void tst_DlgForgot::cleanup()
{
    // The dialog has to go before Global, so that it is destroyed while the instance is still
    // there. The reset dialog, being its child, goes with it.
    m_forgot.reset();
    delete Global::instance();
}

void tst_DlgForgot::tick(const char *button, int steps)
{
    // The countdown is looked up as a child of its own button, which is how the two countdowns are
    // told apart.
    auto *countdown = m_forgot->findChild<QPushButton *>(button)->findChild<CodeCountdown *>();
    QVERIFY(countdown);
    for (int i = 0; i < steps; ++i)
        countdown->tick();
}

DlgResetPassword *tst_DlgForgot::passPhoneCheck(const QString &phone, const QString &code)
{
    // Index 1 is the phone tab. It stays selected afterwards, which
    // phoneCheckOpensResetAndResetSucceeds() checks at its end.
    child<QTabWidget>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    type(QStringLiteral("le_phone"), phone);
    type(QStringLiteral("le_phonecode"), code);
    click(QStringLiteral("btn_phone"));
    DlgResetPassword *reset = nullptr;
    // The dialog may not exist until the check is answered, so it is looked up again at each try.
    // Visibility is asked for as well, because a reset dialog that was closed earlier remains a
    // child and would be found at once.
    const bool shown = QTest::qWaitFor(
        [&] {
            reset = m_forgot->findChild<DlgResetPassword *>();
            return reset && reset->isVisible();
        },
        TestEnv::waitMs);
    return shown ? reset : nullptr;
}

void tst_DlgForgot::emptyFieldsShowTips_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");

    // In each row only the field the tip is about is missing among those its button needs: the
    // "next" rows without an address do have a code, and those without a code do have an address
    // or number.
    QTest::newRow("e-mail code, no address") << ""
                                             << ""
                                             << ""
                                             << "pushButton_getEmailCode"
                                             << "邮箱不能为空";
    QTest::newRow("phone code, no number") << ""
                                           << ""
                                           << ""
                                           << "pushButton_getCodePhone"
                                           << "电话号码不能为空";
    QTest::newRow("e-mail next, no address") << ""
                                             << ""
                                             << "1234"
                                             << "btn_email"
                                             << "邮箱不能为空";
    QTest::newRow("e-mail next, no code") << "a@b.cn"
                                          << ""
                                          << ""
                                          << "btn_email"
                                          << "验证码不能为空";
    QTest::newRow("phone next, no number") << ""
                                           << ""
                                           << "1234"
                                           << "btn_phone"
                                           << "电话号码不能为空";
    QTest::newRow("phone next, no code") << ""
                                         << "13912345678"
                                         << ""
                                         << "btn_phone"
                                         << "验证码不能为空";
}

void tst_DlgForgot::emptyFieldsShowTips()
{
    QFETCH(QString, email);
    QFETCH(QString, phone);
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(QString, tip);

    type(QStringLiteral("le_email"), email);
    type(QStringLiteral("le_phone"), phone);
    // The code goes into both tabs; the button clicked decides which tab's fields are looked at.
    type(QStringLiteral("le_emailcode"), code);
    type(QStringLiteral("le_phonecode"), code);
    click(button);
    // Compared without waiting, so the tip has to appear during the click itself and not after an
    // answer from the service.
    QCOMPARE(TipProbe::tipText(), tip);
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    // Lets pending events run first, so that a request sent by mistake would have a chance to be
    // counted.
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), 0);
}

void tst_DlgForgot::codeReplies_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("counting");

    // The e-mail code is accepted with "2", the phone code with "3".
    QTest::newRow("e-mail 2") << "pushButton_getEmailCode" << EmailCode << "2" << true;
    QTest::newRow("e-mail 3") << "pushButton_getEmailCode" << EmailCode << "3" << false;
    QTest::newRow("phone 3") << "pushButton_getCodePhone" << PhoneCode << "3" << true;
    QTest::newRow("phone 2") << "pushButton_getCodePhone" << PhoneCode << "2" << false;
    QTest::newRow("phone status missing") << "pushButton_getCodePhone" << PhoneCode << "" << false;
}

void tst_DlgForgot::codeReplies()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, status);
    QFETCH(bool, counting);

    // The fetched column hides the helper function of the same name, hence the leading "::". The
    // status is also part of the message, so the tip shows which reply it came from.
    m_service.onAction(Controller, action, ::status(status, QStringLiteral("回复 %1").arg(status)));
    type(QStringLiteral("le_email"), QStringLiteral("li@mingli.law"));
    type(QStringLiteral("le_phone"), QStringLiteral("13800000002"));
    auto *codeButton = child<QPushButton>(button);
    click(button);
    // Once the tip is there the reply has been handled, and the button can be checked without
    // further waiting.
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("回复 %1").arg(status));
    QCOMPARE(TipProbe::tipType(), counting ? QStringLiteral("info") : QStringLiteral("error"));
    // An accepted request leaves the button disabled by its countdown; a refused one leaves it
    // ready for another try. The text is the idle one in both cases, since no tick has happened
    // yet.
    QCOMPARE(codeButton->isEnabled(), !counting);
    QCOMPARE(codeButton->text(), CodeButtonText);
    const FakeService::Request request = m_service.lastRequest();
    QCOMPARE(request.actId(), action);
    // Positions 0 and 1 are urlId and actId, so the field that names the account comes third.
    QCOMPARE(request.fieldNames().at(2),
             action == EmailCode ? QStringLiteral("email") : QStringLiteral("phone"));
}

void tst_DlgForgot::countdownsRunIndependently()
{
    auto *emailButton = child<QPushButton>(QStringLiteral("pushButton_getEmailCode"));
    auto *phoneButton = child<QPushButton>(QStringLiteral("pushButton_getCodePhone"));
    type(QStringLiteral("le_email"), QStringLiteral("li@mingli.law"));
    type(QStringLiteral("le_phone"), QStringLiteral("13800000002"));
    click(QStringLiteral("pushButton_getEmailCode"));
    // The countdown starts only with the accepting reply, and the disabled button is the sign of
    // it; ticking before that would be too early.
    QTRY_VERIFY(!emailButton->isEnabled());
    tick("pushButton_getEmailCode", 10);
    click(QStringLiteral("pushButton_getCodePhone"));
    QTRY_VERIFY(!phoneButton->isEnabled());
    tick("pushButton_getCodePhone", 1);
    // Both count from 60: 10 ticks leave 50 for the e-mail button and 1 tick leaves 59 for the
    // phone button. A shared counter could not show both.
    QCOMPARE(emailButton->text(), QStringLiteral("50S"));
    QCOMPARE(phoneButton->text(), QStringLiteral("59S"));

    // The remaining 50 ticks bring the e-mail countdown to zero, while the phone countdown still
    // has its 59 and must not be released with it.
    tick("pushButton_getEmailCode", 50);
    QVERIFY(emailButton->isEnabled());
    QCOMPARE(emailButton->text(), CodeButtonText);
    QVERIFY(!phoneButton->isEnabled());
    tick("pushButton_getCodePhone", 59);
    QVERIFY(phoneButton->isEnabled());
    QCOMPARE(phoneButton->text(), CodeButtonText);
}

void tst_DlgForgot::refusedCheckShowsMessage()
{
    m_service.onAction(Controller, Check, status(QStringLiteral("3"), QStringLiteral("验证码错误")));
    type(QStringLiteral("le_email"), QStringLiteral("li@mingli.law"));
    type(QStringLiteral("le_emailcode"), QStringLiteral("0001"));
    click(QStringLiteral("btn_email"));
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("验证码错误"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    // Null and not just hidden: a refused check must not even create the reset dialog.
    QVERIFY(!m_forgot->findChild<DlgResetPassword *>());
    const FakeService::Request request = m_service.lastRequest();
    // Compares names and order together, so an added, missing or moved field fails here.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "name", "code", "type", "clientFlag"}));
    QCOMPARE(request.field(QStringLiteral("name")), QStringLiteral("li@mingli.law"));
    QCOMPARE(request.field(QStringLiteral("code")), QStringLiteral("0001"));
    // "2" marks an account given by e-mail address, "1" one given by phone number, as the phone
    // tests show.
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("2"));
}

void tst_DlgForgot::phoneCheckOpensResetAndResetSucceeds()
{
    type(QStringLiteral("le_email"), QStringLiteral("li@mingli.law"));
    // Starts the e-mail countdown although the phone is used for the check, so that the end of the
    // test has a running countdown to find stopped.
    click(QStringLiteral("pushButton_getEmailCode"));
    QTRY_VERIFY(!child<QPushButton>(QStringLiteral("pushButton_getEmailCode"))->isEnabled());

    DlgResetPassword *reset = passPhoneCheck(QStringLiteral("13800000002"), QStringLiteral("4321"));
    QVERIFY(reset);
    QCOMPARE(m_service.requestsFor(Controller, Check).last().field(QStringLiteral("type")),
             QStringLiteral("1"));
    QVERIFY(m_forgot->isVisible());
    QCOMPARE(reset->findChild<QLabel *>(QStringLiteral("label_userName"))->text(),
             QStringLiteral("13800000002"));

    QSignalSpy succeeded(reset, &DlgResetPassword::signalResetSucced);
    // The "&" is there on purpose: sent raw in a form body it would end the field, so the
    // comparison further down shows that the password arrives whole.
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassword"))->setText(QStringLiteral("n3w&pass"));
    // The object name is spelled like this in the form; findChild() returns null for any other
    // spelling.
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassowrdconfirm"))
        ->setText(QStringLiteral("n3w&pass"));
    reset->findChild<QPushButton *>(QStringLiteral("btn_passwordmodify"))->click();
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(TipProbe::tipText(), QStringLiteral("密码重置成功"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("info"));
    // The reset dialog closes itself on success, while DlgForgot stays open, as checked below.
    QVERIFY(!reset->isVisible());

    // The reset names the checked account and brings the checked code along.
    const FakeService::Request request = m_service.requestsFor(Controller, Reset).first();
    QCOMPARE(request.fieldNames(),
             (QStringList{"urlId", "actId", "name", "password", "type", "code", "clientFlag"}));
    QCOMPARE(request.field(QStringLiteral("name")), QStringLiteral("13800000002"));
    QCOMPARE(request.field(QStringLiteral("password")), QStringLiteral("n3w&pass"));
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("1"));
    QCOMPARE(request.field(QStringLiteral("code")), QStringLiteral("4321"));

    // Both tabs are empty and idle again; the dialog stays on its tab.
    QVERIFY(m_forgot->isVisible());
    QCOMPARE(child<QTabWidget>(QStringLiteral("tabWidget"))->currentIndex(), 1);
    for (const char *field : {"le_email", "le_phone", "le_emailcode", "le_phonecode"})
        QVERIFY2(child<QLineEdit>(QLatin1String(field))->text().isEmpty(), field);
    // No ticks were made, so the e-mail button can be idle again only because the successful reset
    // stopped its countdown.
    for (const char *button : {"pushButton_getEmailCode", "pushButton_getCodePhone"}) {
        QVERIFY(child<QPushButton>(QLatin1String(button))->isEnabled());
        QCOMPARE(child<QPushButton>(QLatin1String(button))->text(), CodeButtonText);
    }
}

void tst_DlgForgot::refusedResetKeepsDialogOpen()
{
    // Only the reset is refused; the check keeps its accepting route from init(), so the reset
    // dialog can still open.
    m_service.onAction(Controller, Reset, status(QStringLiteral("1"), QStringLiteral("验证码已失效")));
    DlgResetPassword *reset = passPhoneCheck(QStringLiteral("13800000002"), QStringLiteral("4321"));
    QVERIFY(reset);
    QSignalSpy succeeded(reset, &DlgResetPassword::signalResetSucced);
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassword"))->setText(QStringLiteral("abc"));
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassowrdconfirm"))->setText(QStringLiteral("abc"));
    reset->findChild<QPushButton *>(QStringLiteral("btn_passwordmodify"))->click();
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("验证码已失效"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    // After a refusal the user can try again in the same dialog, and no success is signalled that
    // would clear the tabs behind it.
    QVERIFY(reset->isVisible());
    QCOMPARE(succeeded.count(), 0);
}

void tst_DlgForgot::resetPasswordTips_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("tip");

    QTest::newRow("new empty") << ""
                               << "abc"
                               << "新密码不能为空";
    QTest::newRow("confirmation empty") << "abc"
                                        << ""
                                        << "确认密码不能为空";
    // Same length and one letter apart, so comparing lengths or only the beginning would not be
    // enough.
    QTest::newRow("differ") << "abc"
                            << "abd"
                            << "两次新密码不一致";
}

void tst_DlgForgot::resetPasswordTips()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, tip);

    DlgResetPassword *reset = passPhoneCheck(QStringLiteral("13800000002"), QStringLiteral("4321"));
    QVERIFY(reset);
    // Removes whatever tip the check before may have left, so the text compared below comes from
    // this click.
    TipProbe::clearTip();
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassword"))->setText(password);
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassowrdconfirm"))->setText(confirmation);
    reset->findChild<QPushButton *>(QStringLiteral("btn_passwordmodify"))->click();
    QCOMPARE(TipProbe::tipText(), tip);
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    TestEnv::settle();
    // Counts the reset action alone, because the passed check has already sent a request and the
    // total is not zero.
    QCOMPARE(m_service.requestsFor(Controller, Reset).size(), 0);
}

void tst_DlgForgot::oneCheckAtATime()
{
    // The e-mail check is slow; while it runs the phone tab cannot start one,
    // so its answer opens the reset for the address it was about.
    FakeService::Reply slow = status(QStringLiteral("2"), QStringLiteral("验证通过"));
    // Leaves 300 ms in which the phone tab is filled in and clicked while the e-mail check is
    // still unanswered.
    slow.delayMs = 300;
    m_service.onAction(Controller, Check, slow);
    type(QStringLiteral("le_email"), QStringLiteral("li@mingli.law"));
    type(QStringLiteral("le_emailcode"), QStringLiteral("1111"));
    click(QStringLiteral("btn_email"));
    // Checked right after the click, before events run again: both buttons must be locked at once
    // and not only when the answer comes.
    QVERIFY(!child<QPushButton>(QStringLiteral("btn_email"))->isEnabled());
    QVERIFY(!child<QPushButton>(QStringLiteral("btn_phone"))->isEnabled());

    type(QStringLiteral("le_phone"), QStringLiteral("13800000002"));
    type(QStringLiteral("le_phonecode"), QStringLiteral("2222"));
    // Has no effect, as the button is disabled. The single check request counted below confirms
    // that "2222" was never sent.
    click(QStringLiteral("btn_phone"));

    DlgResetPassword *reset = nullptr;
    // The assignment inside the macro is meant: the pointer is fetched anew at each poll until the
    // dialog exists.
    QTRY_VERIFY(reset = m_forgot->findChild<DlgResetPassword *>());
    QTRY_VERIFY(reset->isVisible());
    QCOMPARE(m_service.requestsFor(Controller, Check).size(), 1);
    QCOMPARE(reset->findChild<QLabel *>(QStringLiteral("label_userName"))->text(),
             QStringLiteral("li@mingli.law"));
    // With the answer both buttons are released, not only the one that was clicked.
    QVERIFY(child<QPushButton>(QStringLiteral("btn_email"))->isEnabled());
    QVERIFY(child<QPushButton>(QStringLiteral("btn_phone"))->isEnabled());

    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassword"))->setText(QStringLiteral("abc"));
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassowrdconfirm"))->setText(QStringLiteral("abc"));
    reset->findChild<QPushButton *>(QStringLiteral("btn_passwordmodify"))->click();
    QTRY_COMPARE(m_service.requestsFor(Controller, Reset).size(), 1);
    const FakeService::Request request = m_service.requestsFor(Controller, Reset).first();
    // Name, type and code must all belong to the e-mail check, although the phone tab has been
    // filled with another account in the meantime.
    QCOMPARE(request.field(QStringLiteral("name")), QStringLiteral("li@mingli.law"));
    QCOMPARE(request.field(QStringLiteral("type")), QStringLiteral("2"));
    QCOMPARE(request.field(QStringLiteral("code")), QStringLiteral("1111"));
}

void tst_DlgForgot::failedCheckRequestAllowsAnother()
{
    // An HTTP error whose body has no status at all, in contrast to a refusal, which comes as a
    // normal reply with a message.
    m_service.onAction(Controller, Check, FakeService::Reply::json("{}", 500));
    type(QStringLiteral("le_email"), QStringLiteral("li@mingli.law"));
    type(QStringLiteral("le_emailcode"), QStringLiteral("1111"));
    click(QStringLiteral("btn_email"));
    // The failed reply cannot have been handled yet, so the button is seen locked first and
    // released afterwards; without this line a button that was never locked would pass too.
    QVERIFY(!child<QPushButton>(QStringLiteral("btn_email"))->isEnabled());
    QTRY_VERIFY(child<QPushButton>(QStringLiteral("btn_email"))->isEnabled());
    QVERIFY(child<QPushButton>(QStringLiteral("btn_phone"))->isEnabled());
    QVERIFY(!m_forgot->findChild<DlgResetPassword *>());
}

void tst_DlgForgot::secondCheckReusesResetDialog()
{
    DlgResetPassword *reset = passPhoneCheck(QStringLiteral("13800000002"), QStringLiteral("4321"));
    QVERIFY(reset);
    reset->findChild<QLineEdit *>(QStringLiteral("led_newpassword"))->setText(QStringLiteral("typed before"));
    // Closing only hides the dialog. The pointer is used again below, so the dialog must not
    // delete itself on close.
    reset->close();

    child<QTabWidget>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
    type(QStringLiteral("le_email"), QStringLiteral("wang@mingli.law"));
    type(QStringLiteral("le_emailcode"), QStringLiteral("9999"));
    click(QStringLiteral("btn_email"));
    // Waits on the old pointer: the second check has to show the very same dialog, and the count
    // of children below rules out a second one.
    QTRY_VERIFY(reset->isVisible());
    QCOMPARE(m_forgot->findChildren<DlgResetPassword *>().size(), 1);
    QCOMPARE(reset->findChild<QLabel *>(QStringLiteral("label_userName"))->text(),
             QStringLiteral("wang@mingli.law"));
    // The account shown is the new one, but text typed before closing is still there: opening the
    // dialog again does not clear its password field.
    QCOMPARE(reset->findChild<QLineEdit *>(QStringLiteral("led_newpassword"))->text(),
             QStringLiteral("typed before"));
}

QTEST_MAIN(tst_DlgForgot)
#include "tst_DlgForgot.moc"
