/*
 * Checks the service agreement and the registration form: what they refuse, what the form sends,
 * and how the code button, the password notice and the fields behave afterwards. Each test gets a
 * new, visible form in m_register and a fake service that accepts both the code request and the
 * registration; a test replaces a route to play a refusal. fillForm enters valid values and picks
 * an office through the real law-office dialog. The countdown moves only when tick is called,
 * because its own timer is set too slow to fire during a run. Results are read from the widgets,
 * the current tip and the requests the service recorded.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"

#include "app/QtSingleApplication.h"
#include "common/CodeCountdown.h"
#include "common/Global.h"
#include "pickers/DlgLawOffice.h"
#include "signin/DlgPolicy.h"
#include "signin/DlgRegister.h"
#include "signin/WigLogin.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString AccountController = QStringLiteral("accountController");
const QString CodeAction = QStringLiteral("sendCodeByPhoneForRegister");
const QString RegisterController = QStringLiteral("registerController");
const QString RegisterAction = QStringLiteral("register");
const QString CodeButtonText = QStringLiteral("获取验证码");

// One office on one page: the picker's preset first row is then the office that chooseOffice
// saves.
const QByteArray OneOffice =
    R"({"list":[{"allOfficeId":"of1001","name":"杭州明理律师事务所"}],"totalPage":1,"pageNum":1})";

} // namespace

// The service agreement and the registration form against the fake service.
class tst_DlgRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void agreementMustBeTickedToAccept();
    void agreementCancelAndCloseDoNotAccept();
    void contentsJumpToTheirSection();

    void errorTips_data();
    void errorTips();
    void validatorsRefuseImpossibleNumbers_data();
    void validatorsRefuseImpossibleNumbers();
    void fullPasswordFieldSaysItsLimit_data();
    void fullPasswordFieldSaysItsLimit();
    void limitOfAValidPasswordIsAHint();
    void rowLabelsReadAlike_data();
    void rowLabelsReadAlike();
    void acceptedCodeCountsDown();
    void registrationSendsTheForm();
    void refusedRegistrationEndsCountdownAndKeepsForm();
    void showingAgainClearsFormAndOffice();

private:
    // Null when no child has this type and name; type and click use the result unchecked, so they
    // need the exact object names of the form.
    template <class T> T *child(const QString &name) const { return m_register->findChild<T *>(name); }
    // setText is not held to the validator the way key presses are, so any text can be put in. The
    // validator tests send keys instead.
    void type(const QString &lineEdit, const QString &text) { child<QLineEdit>(lineEdit)->setText(text); }
    void click(const QString &button) { child<QPushButton>(button)->click(); }
    // Picks the only listed office through the law-office dialog.
    void chooseOffice();
    // Leaves the form complete and valid, with an office chosen. It needs the form visible and the
    // office route in place, and it adds an office search to the request log.
    void fillForm();
    // Runs countdown steps by hand; the timer itself is slowed right down.
    void tick(int steps);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
    // Made anew in init, so each test and each data row starts with an untouched form.
    std::unique_ptr<DlgRegister> m_register;
};

void tst_DlgRegister::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    ToolTips::displayMs = 60000;
    // One step takes a day, 24 * 60 * 60 * 1000 = 86400000 ms, which still fits an int. The timer
    // therefore does not interfere with the steps counted by tick.
    CodeCountdown::setStepMs(24 * 60 * 60 * 1000);
}

void tst_DlgRegister::init()
{
    Global::instance();
    // A tip left over from the test before could satisfy a check of this one.
    TipProbe::clearTip();
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.onAction(QStringLiteral("allOfficeController"), QStringLiteral("getLawFirmList"),
                       FakeService::Reply::json(OneOffice));
    // Status "3" is the answer that starts the countdown; acceptedCodeCountsDown sets it against a
    // refusal with "2".
    m_service.onAction(AccountController, CodeAction,
                       FakeService::Reply::json(R"({"status":"3","msg":"已发送"})"));
    m_service.onAction(RegisterController, RegisterAction,
                       FakeService::Reply::json(R"({"result":1,"msg":"注册成功"})"));
    // The form comes after Global and the routes, so whatever it asks for already has an answer
    // waiting.
    m_register = std::make_unique<DlgRegister>();
    m_register->show();
}

void tst_DlgRegister::cleanup()
{
    // Reverse order of init: the form has to go while Global still exists.
    m_register.reset();
    delete Global::instance();
}

void tst_DlgRegister::chooseOffice()
{
    click(QStringLiteral("pushButton_choose"));
    // A test may fill the form twice, so more than one picker can hang below it. The last one
    // found is taken as the one just opened, and the next line checks that it is visible.
    auto *offices = m_register->findChildren<DlgLawOffice *>().last();
    QVERIFY(offices->isVisible());
    auto *list = offices->findChild<QListWidget *>(QStringLiteral("listWidget_lawoffice"));
    QTRY_COMPARE(list->count(), 1);
    // No row is selected by hand, as the single office is current already. A failed check in this
    // helper leaves the helper only, and the calling test goes on with the failure recorded.
    offices->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    QCOMPARE(child<QLineEdit>(QStringLiteral("le_lawcase"))->text(), QStringLiteral("杭州明理律师事务所"));
}

void tst_DlgRegister::fillForm()
{
    type(QStringLiteral("le_phone"), QStringLiteral("13912345678"));
    type(QStringLiteral("le_code"), QStringLiteral("123456"));
    // The characters &, =, + and % have a meaning of their own in a form body, so they show
    // whether the request is encoded properly. With eight characters the password stays below the
    // limit of nine.
    type(QStringLiteral("le_password"), QStringLiteral("p&ss=1+%"));
    type(QStringLiteral("le_passwordconfirm"), QStringLiteral("p&ss=1+%"));
    type(QStringLiteral("le_name"), QStringLiteral("赵律师"));
    type(QStringLiteral("le_email"), QStringLiteral("zhao@example.com"));
    chooseOffice();
}

void tst_DlgRegister::tick(int steps)
{
    // The countdown is a child of the code button, so it is looked up there. The check keeps the
    // loop from stepping through a null pointer.
    auto *countdown = m_register->findChild<QPushButton *>(QStringLiteral("pushButton_getCode"))
                          ->findChild<CodeCountdown *>();
    QVERIFY(countdown);
    for (int i = 0; i < steps; ++i)
        countdown->tick();
}

void tst_DlgRegister::agreementMustBeTickedToAccept()
{
    DlgPolicy policy;
    QSignalSpy accepted(&policy, &DlgPolicy::signalAccept);
    QSignalSpy checked(&policy, &DlgPolicy::signalChecked);
    policy.show();
    auto *ok = policy.findChild<QPushButton *>(QStringLiteral("btn_ok"));
    auto *box = policy.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QVERIFY(!ok->isEnabled());
    // click() does nothing on a disabled button, so neither signal may appear.
    ok->click();
    QCOMPARE(accepted.count(), 0);

    box->setChecked(true);
    QVERIFY(ok->isEnabled());
    box->setChecked(false);
    QVERIFY(!ok->isEnabled());
    box->setChecked(true);
    ok->click();
    QCOMPARE(accepted.count(), 1);
    // The box was toggled three times by now, yet there is one signalChecked: it is emitted on
    // leaving the dialog and not with each toggle.
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.first().at(0).toBool(), true);
    QVERIFY(!policy.isVisible());

    // The tick stays for the next showing.
    policy.show();
    QVERIFY(ok->isEnabled());
}

void tst_DlgRegister::agreementCancelAndCloseDoNotAccept()
{
    DlgPolicy policy;
    QSignalSpy accepted(&policy, &DlgPolicy::signalAccept);
    QSignalSpy checked(&policy, &DlgPolicy::signalChecked);
    policy.show();
    policy.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    policy.findChild<QPushButton *>(QStringLiteral("btn_cancel"))->click();
    QVERIFY(!policy.isVisible());
    QCOMPARE(accepted.count(), 0);
    // Cancel still reports the box once through signalChecked, but it does not accept.
    QCOMPARE(checked.count(), 1);

    policy.show();
    policy.findChild<QPushButton *>(QStringLiteral("pushButton_dlgClose"))->click();
    QVERIFY(!policy.isVisible());
    QCOMPARE(accepted.count(), 0);
    // The close button emits neither signal, so the count is still the one from Cancel.
    QCOMPARE(checked.count(), 1);
}

void tst_DlgRegister::contentsJumpToTheirSection()
{
    DlgPolicy policy;
    policy.show();
    auto *list = policy.findChild<QListWidget *>(QStringLiteral("listWidget_pllicy"));
    QCOMPARE(list->count(), 12);
    // The rows expected here put the heading of section n at 2 * (n - 1): 0 for the first, 4 for
    // the third and 10 for the sixth, which fits twelve rows for six sections.
    QCOMPARE(list->item(10)->text(), QStringLiteral("    6.法律适用与管辖"));
    auto *sixth = policy.findChild<QRadioButton *>(QStringLiteral("radioButton_6"));
    QCOMPARE(sixth->text(), QStringLiteral("法律使用与管辖"));
    QTest::mouseClick(policy.findChild<QRadioButton *>(QStringLiteral("radioButton_3")), Qt::LeftButton);
    // indexAt takes viewport coordinates, so a point just inside the corner gives the topmost
    // visible row, the one scrolled to.
    QTRY_COMPARE(list->indexAt(QPoint(2, 2)).row(), 4);
    QTest::mouseClick(policy.findChild<QRadioButton *>(QStringLiteral("radioButton")), Qt::LeftButton);
    QTRY_COMPARE(list->indexAt(QPoint(2, 2)).row(), 0);
    // The last section cannot move above the end of the list; its heading
    // comes into view.
    QTest::mouseClick(sixth, Qt::LeftButton);
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(10))));
}

void tst_DlgRegister::errorTips_data()
{
    QTest::addColumn<QString>("emptyField");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");

    QTest::newRow("code without phone") << "le_phone"
                                        << "pushButton_getCode"
                                        << "手机号码不能为空!";
    // The field name doubles as the row name. "office" is no widget but a marker that errorTips
    // treats separately.
    for (const char *field : {"le_phone", "le_code", "le_email", "le_name", "le_password", "office"})
        QTest::newRow(field) << field << "btn_registerWidget"
                             << "信息没填写完整";
    // With the confirmation alone cleared, the password is compared with an empty string, so the
    // tip speaks of a difference and not of a missing entry.
    QTest::newRow("confirmation differs") << "le_passwordconfirm"
                                          << "btn_registerWidget"
                                          << "两次密码输入不一样";
}

void tst_DlgRegister::errorTips()
{
    QFETCH(QString, emptyField);
    QFETCH(QString, button);
    QFETCH(QString, tip);

    // The office is picked and not typed, so it is dropped by hiding and showing the form. This
    // also shows that the earlier choice does not slip into the next registration.
    if (emptyField == QLatin1String("office")) {
        fillForm();
        m_register->hide();
        m_register->show();
        // Everything typed again, no office chosen this time.
        type(QStringLiteral("le_phone"), QStringLiteral("13912345678"));
        type(QStringLiteral("le_code"), QStringLiteral("123456"));
        type(QStringLiteral("le_password"), QStringLiteral("secret"));
        type(QStringLiteral("le_passwordconfirm"), QStringLiteral("secret"));
        type(QStringLiteral("le_name"), QStringLiteral("赵律师"));
        type(QStringLiteral("le_email"), QStringLiteral("zhao@example.com"));
    } else {
        fillForm();
        child<QLineEdit>(emptyField)->clear();
    }
    // fillForm has already caused an office search. With the log emptied here, any request counted
    // below comes from the button.
    m_service.clearRequests();
    click(button);
    // These checks need no answer from the service, so the tip is there as soon as the click
    // returns.
    QCOMPARE(TipProbe::tipText(), tip);
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    // Gives a request sent in spite of the tip time to arrive, so that the zero below means
    // something.
    TestEnv::settle();
    QCOMPARE(m_service.requestCount(), 0);
    QVERIFY(m_register->isVisible());
}

void tst_DlgRegister::validatorsRefuseImpossibleNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The 2 is refused and leaves the field empty; 1, 3 and 8 then fit.
    QTest::newRow("first digit not 1") << "le_phone"
                                       << "2138"
                                       << "138";
    // After the first 1, both the 2 and the second 1 are refused as second digit, and the 3 is
    // taken: "13".
    QTest::newRow("second digit below 3") << "le_phone"
                                          << "1213"
                                          << "13";
    QTest::newRow("twelfth digit") << "le_phone"
                                   << "139123456789"
                                   << "13912345678";
    QTest::newRow("letters") << "le_phone"
                             << "13a9"
                             << "139";
    // A number still too short is not refused, or nobody could type one digit by digit.
    QTest::newRow("incomplete number stays") << "le_phone"
                                             << "138"
                                             << "138";
    QTest::newRow("code digits only") << "le_code"
                                      << "12a3-4"
                                      << "1234";
    QTest::newRow("code at most six") << "le_code"
                                      << "12345678"
                                      << "123456";
}

void tst_DlgRegister::validatorsRefuseImpossibleNumbers()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    auto *edit = child<QLineEdit>(field);
    edit->setFocus();
    // The keys go in one by one and the validator judges each. A refused key leaves the text as it
    // was, and the next one is tried against that text.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

void tst_DlgRegister::fullPasswordFieldSaysItsLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("password") << "le_password";
    QTest::newRow("confirmation") << "le_passwordconfirm";
}

void tst_DlgRegister::fullPasswordFieldSaysItsLimit()
{
    QFETCH(QString, field);
    auto *edit = child<QLineEdit>(field);
    auto *notice = child<QLabel>(QStringLiteral("label_passwordLimit"));
    QVERIFY(notice);
    // Taken while the notice is hidden, to prove below that its place is reserved and showing it
    // moves nothing.
    const QRect noticeArea = notice->geometry();
    QVERIFY(!notice->isVisible());

    // Ten keys, as a user types a ten-character password: the field keeps
    // nine and the form says why the tenth is gone.
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("torvale123"));
    QCOMPARE(edit->text(), QStringLiteral("torvale12"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("密码最多9位"));
    // The notice's lower right corner, mapped to the form, must lie inside it, or part of the text
    // would be cut off.
    QVERIFY(m_register->rect().contains(notice->mapTo(m_register.get(), notice->rect().bottomRight())));
    // The form does not move under the user's hands.
    QCOMPARE(notice->geometry(), noticeArea);

    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(!notice->isVisible());
    // Eight characters hide the notice and the ninth brings it back, so it follows the full field
    // and does not wait for a refused key.
    QTest::keyClicks(edit, QStringLiteral("3"));
    QVERIFY(notice->isVisible());
    // Showing the form again clears the fields, and the notice with them.
    m_register->close();
    m_register->show();
    QVERIFY(!notice->isVisible());
}

// Nine characters are a valid password: the notice that the field keeps no
// more is a hint, not shown in an error's red.
void tst_DlgRegister::limitOfAValidPasswordIsAHint()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    // The other tests run without this style sheet. The guard also takes it off when a failed
    // check returns early.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    auto *edit = child<QLineEdit>(QStringLiteral("le_password"));
    auto *notice = child<QLabel>(QStringLiteral("label_passwordLimit"));
    edit->setFocus();
    // Exactly nine keys, so nothing is refused and the notice has no error to report.
    QTest::keyClicks(edit, QStringLiteral("torvale12"));
    QCOMPARE(edit->text(), QStringLiteral("torvale12"));
    QVERIFY(notice->isVisible());
    const QColor colour = notice->palette().color(notice->foregroundRole());
    // Redness is measured as red minus the larger of green and blue. A grey of 120, 120, 120 gives
    // 0 and passes; a red of 220, 60, 60 gives 160 and fails.
    QVERIFY2(colour.red() - std::max(colour.green(), colour.blue()) < 40,
             qPrintable(QStringLiteral("the notice reads as an error, in %1").arg(colour.name())));
}

void tst_DlgRegister::rowLabelsReadAlike_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // This label is also the reference for size and colour, so for this row only the text is
    // really tested.
    QTest::newRow("phone") << "label"
                           << "手机号码：";
    QTest::newRow("code") << "label_2"
                          << "手机验证：";
    QTest::newRow("password") << "label_3"
                              << "密码：";
    QTest::newRow("confirmation") << "label_4"
                                  << "确认密码：";
    QTest::newRow("name") << "label_5"
                          << "真实姓名：";
    QTest::newRow("e-mail") << "label_6"
                            << "电子邮箱：";
    QTest::newRow("office") << "label_7"
                            << "律师事务所：";
}

// The form's labels share one size and colour, also as the login form makes
// the dialog, its own child: no rule of the login form reaches them.
void tst_DlgRegister::rowLabelsReadAlike()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    // The login form must be declared before the dialog. Locals are destroyed in reverse order, so
    // the dialog leaves its parent first; the other way round the parent would delete an object
    // that lives on the stack.
    WigLogin login;
    DlgRegister dialog(&login);
    dialog.show();
    auto *phone = dialog.findChild<QLabel *>(QStringLiteral("label"));
    auto *row = dialog.findChild<QLabel *>(label);
    QVERIFY(phone && row);
    QCOMPARE(row->text(), text);
    // QFontInfo tells the size actually used, so labels can be compared even if one font is set in
    // points and another in pixels.
    QCOMPARE(QFontInfo(row->font()).pixelSize(), QFontInfo(phone->font()).pixelSize());
    QCOMPARE(row->palette().color(row->foregroundRole()), phone->palette().color(phone->foregroundRole()));
}

void tst_DlgRegister::acceptedCodeCountsDown()
{
    auto *button = child<QPushButton>(QStringLiteral("pushButton_getCode"));
    // Replaces the accepting route from init, so that the first click is refused and must leave
    // the button enabled.
    m_service.onAction(AccountController, CodeAction,
                       FakeService::Reply::json(R"({"status":"2","msg":"发送太频繁"})"));
    type(QStringLiteral("le_phone"), QStringLiteral("138"));
    click(QStringLiteral("pushButton_getCode"));
    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("发送太频繁"));
    QVERIFY(button->isEnabled());
    // Only emptiness is checked: an incomplete number goes out as typed.
    QCOMPARE(m_service.lastRequest().field(QStringLiteral("phone")), QStringLiteral("138"));

    // Cleared so that the check at the end shows that an accepted code brings no tip of its own.
    TipProbe::clearTip();
    m_service.onAction(AccountController, CodeAction,
                       FakeService::Reply::json(R"({"status":"3","msg":"已发送"})"));
    // The fields keep their width while the button counts.
    auto *code = child<QLineEdit>(QStringLiteral("le_code"));
    auto *office = child<QLineEdit>(QStringLiteral("le_lawcase"));
    // Pending layout requests are delivered first, so the widths noted are those of the settled
    // layout. The same is done after the button text changes, before comparing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int codeWidth = code->width();
    const int officeWidth = office->width();
    const int buttonWidth = button->width();
    // The second round shows that a finished countdown can be started again from 60.
    for (int round = 0; round < 2; ++round) {
        click(QStringLiteral("pushButton_getCode"));
        QTRY_VERIFY(!button->isEnabled());
        // The button is disabled at once, but its text changes only with the first step.
        QCOMPARE(button->text(), CodeButtonText);
        tick(1);
        QCOMPARE(button->text(), QStringLiteral("59S"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(code->width(), codeWidth);
        QCOMPARE(office->width(), officeWidth);
        QCOMPARE(button->width(), buttonWidth);
        // One step has led from 60 to 59; 58 more lead to 1, and the sixtieth restores text and
        // button.
        tick(58);
        QCOMPARE(button->text(), QStringLiteral("1S"));
        QVERIFY(!button->isEnabled());
        tick(1);
        QCOMPARE(button->text(), CodeButtonText);
        QVERIFY(button->isEnabled());
    }
    QVERIFY(TipProbe::tipText().isEmpty());
}

void tst_DlgRegister::registrationSendsTheForm()
{
    m_register->setUnionid(QStringLiteral("wx-union-9"));
    fillForm();
    // Starts a countdown so that its end can be seen when the registration is answered.
    click(QStringLiteral("pushButton_getCode"));
    QTRY_VERIFY(!child<QPushButton>(QStringLiteral("pushButton_getCode"))->isEnabled());
    click(QStringLiteral("btn_registerWidget"));

    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("注册成功"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("info"));
    QVERIFY(!m_register->isVisible());
    const FakeService::Request request = m_service.requestsFor(RegisterController, RegisterAction).first();
    // The order counts too. The confirmation is compared in the form and is not sent.
    QCOMPARE(request.fieldNames(), (QStringList{"urlId", "actId", "email", "phone", "realname", "password",
                                                "code", "allOfficeId", "unionid", "clientFlag"}));
    QCOMPARE(request.field(QStringLiteral("phone")), QStringLiteral("13912345678"));
    QCOMPARE(request.field(QStringLiteral("password")), QStringLiteral("p&ss=1+%"));
    QCOMPARE(request.field(QStringLiteral("realname")), QStringLiteral("赵律师"));
    // The id of the chosen office is sent, though the form displays its name.
    QCOMPARE(request.field(QStringLiteral("allOfficeId")), QStringLiteral("of1001"));
    QCOMPARE(request.field(QStringLiteral("unionid")), QStringLiteral("wx-union-9"));
    // The countdown ends with the answer.
    QVERIFY(child<QPushButton>(QStringLiteral("pushButton_getCode"))->isEnabled());
    QCOMPARE(child<QPushButton>(QStringLiteral("pushButton_getCode"))->text(), CodeButtonText);

    // The WeChat account went with that registration only.
    m_register->show();
    // Showing the form again has emptied it, so it is filled anew. No code is requested this time;
    // registering does not depend on a running countdown.
    fillForm();
    click(QStringLiteral("btn_registerWidget"));
    // Wait for the second request first, or last() would still give the one that carried the id.
    QTRY_COMPARE(m_service.requestsFor(RegisterController, RegisterAction).size(), 2);
    QCOMPARE(
        m_service.requestsFor(RegisterController, RegisterAction).last().field(QStringLiteral("unionid")),
        QString());
}

void tst_DlgRegister::refusedRegistrationEndsCountdownAndKeepsForm()
{
    m_service.onAction(RegisterController, RegisterAction,
                       FakeService::Reply::json(R"({"result":0,"msg":"验证码错误"})"));
    m_register->setUnionid(QStringLiteral("wx-union-9"));
    fillForm();
    auto *button = child<QPushButton>(QStringLiteral("pushButton_getCode"));
    click(QStringLiteral("pushButton_getCode"));
    QTRY_VERIFY(!button->isEnabled());
    // Five steps leave 55 to go, so the enabled button below can only be due to the answer and not
    // to a countdown that ran out.
    tick(5);
    click(QStringLiteral("btn_registerWidget"));

    QTRY_COMPARE(TipProbe::tipText(), QStringLiteral("验证码错误"));
    QCOMPARE(TipProbe::tipType(), QStringLiteral("error"));
    QVERIFY(m_register->isVisible());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), CodeButtonText);
    QCOMPARE(child<QLineEdit>(QStringLiteral("le_name"))->text(), QStringLiteral("赵律师"));

    // A corrected retry still binds the WeChat account.
    click(QStringLiteral("btn_registerWidget"));
    // The form goes out again without retyping, since the refusal has kept its contents.
    QTRY_COMPARE(m_service.requestsFor(RegisterController, RegisterAction).size(), 2);
    QCOMPARE(
        m_service.requestsFor(RegisterController, RegisterAction).last().field(QStringLiteral("unionid")),
        QStringLiteral("wx-union-9"));
}

void tst_DlgRegister::showingAgainClearsFormAndOffice()
{
    fillForm();
    auto *button = child<QPushButton>(QStringLiteral("pushButton_getCode"));
    click(QStringLiteral("pushButton_getCode"));
    QTRY_VERIFY(!button->isEnabled());
    // Closed in the middle of a countdown, to tell what a new showing resets from what it keeps.
    m_register->close();
    m_register->show();

    for (const char *field :
         {"le_phone", "le_code", "le_password", "le_passwordconfirm", "le_name", "le_email", "le_lawcase"})
        QVERIFY2(child<QLineEdit>(QLatin1String(field))->text().isEmpty(), field);
    // The countdown runs on.
    QVERIFY(!button->isEnabled());
    // No step has been made since the code was accepted, so all 60 are still needed.
    tick(60);
    QVERIFY(button->isEnabled());
}

// The application made here is a plain QApplication; QtSingleApplication only lends its style
// sheet to the tests above.
QTEST_MAIN(tst_DlgRegister)
#include "tst_DlgRegister.moc"
