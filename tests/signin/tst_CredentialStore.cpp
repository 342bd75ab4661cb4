/*
 * Checks what CredentialStore leaves in the settings when no keychain can answer. The environment
 * is stripped once for the whole process; init() then gives each test a new sandbox, the test
 * seeds QSettings, makes one request of the store and reads the signal and the keys left behind.
 */
#include "TestEnv.h"
#include "common/Constants.h"
#include "common/CredentialStore.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Without a keychain service: nothing is remembered and nothing secret
// reaches the settings.
class tst_CredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rememberFailsAndLeavesNoPassword();
    void staleFlagIsClearedOnLoad();
    void loadWithoutFlagAsksNothing();

private:
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_CredentialStore::initTestCase()
{
    // No session bus and no display to start one: no keychain answers.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
}

void tst_CredentialStore::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
}

void tst_CredentialStore::cleanup()
{
    m_sandbox.reset();
}

void tst_CredentialStore::rememberFailsAndLeavesNoPassword()
{
    // Seeded so that the missing key further down proves a removal and not just that nobody wrote
    // it.
    QSettings().setValue(KEY_USER_PASSWORD, QStringLiteral("plain-old"));
    CredentialStore store;
    QSignalSpy finished(&store, &CredentialStore::rememberFinished);
    store.remember(QStringLiteral("13800000001"), QStringLiteral("secret"));
    // wait() counts only signals that come while it waits, so the failure has to be reported after
    // remember() has returned.
    QVERIFY(finished.wait(TestEnv::waitMs));
    QCOMPARE(finished.first().at(0).toBool(), false);

    QSettings settings;
    QCOMPARE(settings.value(KEY_SAVE_PASSWORD).toBool(), false);
    QCOMPARE(settings.value(KEY_USER_NAME).toString(), QStringLiteral("13800000001"));
    QVERIFY(!settings.contains(KEY_USER_PASSWORD));
    // A missing KEY_USER_PASSWORD is not enough: a password saved under some other key must fail
    // the test too.
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        QVERIFY2(!settings.value(key).toString().contains(QStringLiteral("secret")), qPrintable(key));
}

void tst_CredentialStore::staleFlagIsClearedOnLoad()
{
    QSettings settings;
    settings.setValue(KEY_SAVE_PASSWORD, true);
    settings.setValue(KEY_USER_NAME, QStringLiteral("13800000001"));
    settings.setValue(KEY_USER_PASSWORD, QStringLiteral("plain-old"));

    CredentialStore store;
    QSignalSpy loaded(&store, &CredentialStore::loaded);
    store.load();
    // Checked before the answer is awaited: the plain password has to be gone by the time load()
    // returns.
    QVERIFY(!settings.contains(KEY_USER_PASSWORD));
    // The answer may come inside load() or later; wait() alone would miss one that was already
    // emitted.
    QVERIFY(loaded.count() == 1 || loaded.wait(TestEnv::waitMs));
    QCOMPARE(loaded.first().at(0).toString(), QStringLiteral("13800000001"));
    QCOMPARE(loaded.first().at(1).toString(), QString());
    QCOMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), false);
}

void tst_CredentialStore::loadWithoutFlagAsksNothing()
{
    QSettings().setValue(KEY_USER_NAME, QStringLiteral("li@mingli.law"));
    CredentialStore store;
    QSignalSpy loaded(&store, &CredentialStore::loaded);
    store.load();
    // Answered at once: the keychain is not asked.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().at(0).toString(), QStringLiteral("li@mingli.law"));
    QCOMPARE(loaded.first().at(1).toString(), QString());
}

// A QCoreApplication is enough here and starts without the display that initTestCase() takes away.
QTEST_GUILESS_MAIN(tst_CredentialStore)
#include "tst_CredentialStore.moc"
