/*
 * Checks that a password change accepted by the service also replaces the password in the
 * keychain, provided the remembered account is the signed-in user's phone number or e-mail
 * address. Each row remembers an account with the old password, changes the password on the page
 * and reads the entry back through a new CredentialStore. The keychain outlives a row, so
 * cleanup() erases the entry after each one, while the service, the fallback answer and the user
 * are set up once for all rows.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "TipProbe.h"
#include "app/MetaTypes.h"
#include "common/CredentialStore.h"
#include "common/Global.h"
#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "tests/signin/LoginTestHelpers.h"
#include "usercenter/WigSafety.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A password change on the security page and the password remembered in
// the keychain, inside a private D-Bus session with an unlocked keyring.
class tst_WigSafetyPassword_keyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void changedPasswordReplacesTheRememberedOne_data();
    void changedPasswordReplacesTheRememberedOne();

private:
    static QPair<QString, QString> load();

    FakeService m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_WigSafetyPassword_keyring::initTestCase()
{
    // Without a working keyring the run fails here with the reason, before the service is started.
    const QString problem = LoginTestHelpers::keyringProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("no usable keyring: ") + problem));
    registerMetaTypes();
    QVERIFY(m_service.start());
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.phone = QStringLiteral("13800000001");
    me.email = QStringLiteral("zhang@mingli.law");
    Global::instance()->setUserInfo(me);
}

void tst_WigSafetyPassword_keyring::cleanup()
{
    CredentialStore store;
    QSignalSpy forgotten(&store, &CredentialStore::forgetFinished);
    store.forget();
    // The signal may come while forget() is still running. QSignalSpy::wait() looks for a further
    // emission, so waiting then would use up the whole time limit.
    if (forgotten.isEmpty())
        forgotten.wait(TestEnv::waitMs);
}

QPair<QString, QString> tst_WigSafetyPassword_keyring::load()
{
    CredentialStore store;
    QSignalSpy loaded(&store, &CredentialStore::loaded);
    store.load();
    // A timeout gives a pair of empty strings. No row expects that, so the QTRY_COMPARE around the
    // call simply loads again.
    if (!loaded.wait(TestEnv::waitMs))
        return {};
    return {loaded.first().at(0).toString(), loaded.first().at(1).toString()};
}

void tst_WigSafetyPassword_keyring::changedPasswordReplacesTheRememberedOne_data()
{
    QTest::addColumn<QString>("account"); // remembered for the login
    QTest::addColumn<QString>("status");  // the service's answer
    QTest::addColumn<QString>("remembered");

    QTest::newRow("by phone") << "13800000001"
                              << "2"
                              << "new-secret";
    QTest::newRow("by e-mail") << "zhang@mingli.law"
                               << "2"
                               << "new-secret";
    QTest::newRow("refused") << "13800000001"
                             << "1"
                             << "old-secret";
    // The service accepts the change, but 13800000002 is neither the user's phone nor the e-mail
    // address, so the entry must keep its old password.
    QTest::newRow("another account") << "13800000002"
                                     << "2"
                                     << "old-secret";
}

void tst_WigSafetyPassword_keyring::changedPasswordReplacesTheRememberedOne()
{
    QFETCH(QString, account);
    QFETCH(QString, status);
    QFETCH(QString, remembered);

    {
        CredentialStore store;
        QSignalSpy stored(&store, &CredentialStore::rememberFinished);
        store.remember(account, QStringLiteral("old-secret"));
        QVERIFY(stored.wait(TestEnv::waitMs));
        // The signal's first argument tells whether the entry was stored. Without it the rows that
        // expect "old-secret" would have nothing to start from.
        QVERIFY(stored.first().at(0).toBool());
    }
    m_service.onAction(
        "accountController", "updatePassWord",
        FakeService::Reply::json(QStringLiteral(R"({"status":"%1","msg":"好"})").arg(status).toUtf8()));
    WigSafety page(nullptr);
    page.show();
    page.findChild<QLineEdit *>("led_oldpassword")->setText(QStringLiteral("old-secret"));
    page.findChild<QLineEdit *>("led_newpassword")->setText(QStringLiteral("new-secret"));
    page.findChild<QLineEdit *>("led_newpassowrdconfirm")->setText(QStringLiteral("new-secret"));
    page.findChild<QPushButton *>("btn_passwordmodify")->click();
    QTRY_COMPARE(m_service.requestsFor("accountController", "updatePassWord").size(), 1);
    QTRY_COMPARE(TipProbe::lastTip(), QStringLiteral("好"));
    // The keychain answers in its own time, and a password left as it was
    // gives no sign.
    TestEnv::settle(300);
    QTRY_COMPARE(load(), qMakePair(account, remembered));
    // There is no init() in this class. A leftover request would make the next row count 2 instead
    // of 1, and the leftover tip, the same in each row, would end its wait too early.
    m_service.clearRequests();
    TipProbe::clearTip();
}

QTEST_MAIN(tst_WigSafetyPassword_keyring)
#include "tst_WigSafetyPassword_keyring.moc"
