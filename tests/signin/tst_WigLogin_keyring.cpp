/*
 * Checks that the form's remembered password lives in the keychain while the settings hold only
 * the account and the remember flag. A test logs in through the fake service, waits for the flag
 * to show that storing has finished, then builds a second form to see what it picks up. The
 * keychain is also read directly through QKeychain, so the form's own reading is not the only
 * witness. cleanup() removes the stored password, so the next test starts without one.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "common/Constants.h"
#include "common/CredentialStore.h"
#include "common/Global.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdkTestControl.h"
#include "signin/WigLogin.h"
#include "tests/signin/LoginTestHelpers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <qt5keychain/keychain.h>

#include <memory>

using namespace LoginTestHelpers;

namespace {

const QString kAccount = QStringLiteral("13800000001");
const QString kPassword = QStringLiteral("kept-Secret&42");

} // namespace

// The login form's remembered password, inside a private D-Bus session with
// an unlocked keyring.
class tst_WigLogin_keyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rememberedLoginFillsTheNextForm();
    void uncheckedLoginForgetsThePassword();
    void codeLoginKeepsTheRememberedPassword();
    void logoutKeepsARememberedPassword();

private:
    // Returns null when the name or type does not match, and the callers use the result unchecked.
    template <class T> T *child(const QString &name) { return m_login->findChild<T *>(name); }
    void type(const QString &lineEdit, const QString &text) { child<QLineEdit>(lineEdit)->setText(text); }
    void newForm();
    void passwordLogin(bool remember);
    static QString keychainPassword();
    static bool settingsMention(const QString &secret);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    std::unique_ptr<FakeService> m_service;
    std::unique_ptr<WigLogin> m_login;
};

// Without a working keyring every later test would fail for the same reason. A failure here makes
// Qt Test skip them and report the problem once.
void tst_WigLogin_keyring::initTestCase()
{
    const QString problem = LoginTestHelpers::keyringProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("no usable keyring: ") + problem));
}

void tst_WigLogin_keyring::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->start());
    TestEnv::useFakeService(*m_service);
    // Two different users, so a test can follow a password login with a code login by somebody
    // else.
    m_service->onAction("loginController", "login",
                        FakeService::Reply::json(acceptedLogin("u1001", "lawyer_zhang", "sig-1")));
    m_service->onAction("loginController", "phoneCodeLogin",
                        FakeService::Reply::json(acceptedLogin("u1003", "lawyer_wang", "sig-3")));
    Global::instance();
    ImSdkTestControl::reset();
    newForm();
}

void tst_WigLogin_keyring::cleanup()
{
    m_login.reset();
    CredentialStore store;
    QSignalSpy forgotten(&store, &CredentialStore::forgetFinished);
    store.forget();
    // forget() may already have finished inside the call. wait() only notices later emissions and
    // would then sit out its whole timeout.
    if (forgotten.isEmpty())
        forgotten.wait(TestEnv::waitMs);
    delete ImServer::instance();
    m_service.reset();
    m_sandbox.reset();
}

// Stands for the next start of the program: the new form knows only what the settings and the
// keychain hold. The old form is destroyed after the new one is built.
void tst_WigLogin_keyring::newForm()
{
    m_login = std::make_unique<WigLogin>();
    m_login->show();
}

// Returns once signalLogin arrives, but the keychain may still be at work then. Callers therefore
// wait for the stored flag or password themselves.
void tst_WigLogin_keyring::passwordLogin(bool remember)
{
    type("led_name", kAccount);
    type("led_password", kPassword);
    child<QCheckBox>("checkBox_remindPwd")->setChecked(remember);
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    child<QPushButton>("btn_login")->click();
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
}

QString tst_WigLogin_keyring::keychainPassword()
{
    QKeychain::ReadPasswordJob job(CredentialStore::ServiceName);
    // The job lives on the stack, while QKeychain jobs delete themselves after finishing by
    // default.
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("loginPassword"));
    QSignalSpy finished(&job, &QKeychain::Job::finished);
    job.start();
    if (finished.isEmpty())
        finished.wait(TestEnv::waitMs);
    // A missing entry and any other read error both give an empty string, so callers cannot tell
    // them apart.
    return job.error() == QKeychain::NoError ? job.textData() : QString();
}

// Looks for the text inside each value, so a secret stored as part of a longer string is found
// too.
bool tst_WigLogin_keyring::settingsMention(const QString &secret)
{
    QSettings settings;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        if (settings.value(key).toString().contains(secret))
            return true;
    }
    return false;
}

void tst_WigLogin_keyring::rememberedLoginFillsTheNextForm()
{
    passwordLogin(true);
    // Waits because the flag is set some time after the login; the checks below rely on the
    // password having been stored by then.
    QTRY_COMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), true);
    QCOMPARE(QSettings().value(KEY_USER_NAME).toString(), kAccount);
    QVERIFY(!QSettings().contains(KEY_USER_PASSWORD));
    QVERIFY(!settingsMention(kPassword));
    QCOMPARE(keychainPassword(), kPassword);

    newForm();
    QCOMPARE(child<QLineEdit>("led_name")->text(), kAccount);
    // The account is there at once, but the password comes from the keychain later, so only the
    // password is waited for.
    QTRY_COMPARE(child<QLineEdit>("led_password")->text(), kPassword);
    QVERIFY(child<QCheckBox>("checkBox_remindPwd")->isChecked());
}

void tst_WigLogin_keyring::uncheckedLoginForgetsThePassword()
{
    passwordLogin(true);
    QTRY_COMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), true);
    newForm();
    // Lets the new form take over the remembered state before passwordLogin(false) unticks the
    // box.
    QTRY_VERIFY(child<QCheckBox>("checkBox_remindPwd")->isChecked());

    passwordLogin(false);
    // Each attempt makes a complete keychain read of its own, until the entry is gone.
    QTRY_COMPARE(keychainPassword(), QString());
    QCOMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), false);

    newForm();
    // The form reads the keychain in its own time and says nothing when it
    // finds no password there.
    TestEnv::settle(200);
    QCOMPARE(child<QLineEdit>("led_name")->text(), kAccount);
    QCOMPARE(child<QLineEdit>("led_password")->text(), QString());
    QVERIFY(!child<QCheckBox>("checkBox_remindPwd")->isChecked());
}

void tst_WigLogin_keyring::codeLoginKeepsTheRememberedPassword()
{
    passwordLogin(true);
    QTRY_COMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), true);
    m_login->logout();

    // The password page now shows other texts; a code login must not keep them.
    type("led_name", "someone@example.com");
    type("led_password", "typed-but-unused");
    child<QCheckBox>("checkBox_remindPwd")->setChecked(true);
    child<QPushButton>("pushButton_dtmm")->click();
    type("led_teltephone", "13900000003");
    type("led_code", "123456");
    QSignalSpy loggedIn(m_login.get(), &WigLogin::signalLogin);
    child<QPushButton>("btn_loginCode")->click();
    QVERIFY(loggedIn.wait(TestEnv::waitMs));
    // A code login leaves the stored password as it was.
    TestEnv::settle(200);
    // The stored password is already right before the code login, so this would pass at once. Only
    // the pause above gives a wrong overwrite time to show.
    QTRY_COMPARE(keychainPassword(), kPassword);
    QCOMPARE(QSettings().value(KEY_USER_NAME).toString(), kAccount);
    QCOMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), true);
    // With the box ticked and other texts in the password fields, a code login that stored them
    // would be caught here and by the account check.
    QVERIFY(!settingsMention(QStringLiteral("typed-but-unused")));
}

void tst_WigLogin_keyring::logoutKeepsARememberedPassword()
{
    passwordLogin(true);
    QTRY_COMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), true);
    m_login->logout();
    // The remembered password stays in the field after logout, ready for the next login.
    QCOMPARE(child<QLineEdit>("led_password")->text(), kPassword);
    QCOMPARE(child<QLineEdit>("led_name")->text(), kAccount);
}

QTEST_MAIN(tst_WigLogin_keyring)
#include "tst_WigLogin_keyring.moc"
