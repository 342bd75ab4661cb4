#include "TestEnv.h"
#include "common/Constants.h"
#include "common/CredentialStore.h"
#include "tests/signin/LoginTestHelpers.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <qt5keychain/keychain.h>

#include <csignal>
#include <sys/types.h>

// Runs inside a private D-Bus session with an unlocked keyring.
class tst_CredentialStore_keyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rememberedPasswordLivesInTheKeychainOnly();
    void rememberReplacesThePassword();
    void forgetRemovesTheKeychainEntry();
    void plainPasswordIsWipedOnLoad();
    void storeClosedBeforeTheKeychainAnswers_data();
    void storeClosedBeforeTheKeychainAnswers();

private:
    QPair<QString, QString> load();
    bool remember(const QString &account, const QString &password);
    static bool settingsMention(const QString &secret);
    static QKeychain::Error readEntry(QString *password);

    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_CredentialStore_keyring::initTestCase()
{
    const QString problem = LoginTestHelpers::keyringProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("no usable keyring: ") + problem));
}

void tst_CredentialStore_keyring::init()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
}

void tst_CredentialStore_keyring::cleanup()
{
    CredentialStore store;
    QSignalSpy forgotten(&store, &CredentialStore::forgetFinished);
    store.forget();
    if (forgotten.isEmpty())
        forgotten.wait(TestEnv::waitMs);
    m_sandbox.reset();
}

QPair<QString, QString> tst_CredentialStore_keyring::load()
{
    CredentialStore store;
    QSignalSpy loaded(&store, &CredentialStore::loaded);
    store.load();
    if (loaded.isEmpty() && !loaded.wait(TestEnv::waitMs))
        return {};
    return {loaded.first().at(0).toString(), loaded.first().at(1).toString()};
}

bool tst_CredentialStore_keyring::remember(const QString &account, const QString &password)
{
    CredentialStore store;
    QSignalSpy finished(&store, &CredentialStore::rememberFinished);
    store.remember(account, password);
    return finished.wait(TestEnv::waitMs) && finished.first().at(0).toBool();
}

bool tst_CredentialStore_keyring::settingsMention(const QString &secret)
{
    QSettings settings;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        if (settings.value(key).toString().contains(secret))
            return true;
    }
    return false;
}

QKeychain::Error tst_CredentialStore_keyring::readEntry(QString *password)
{
    QKeychain::ReadPasswordJob job(CredentialStore::ServiceName);
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("loginPassword"));
    QSignalSpy finished(&job, &QKeychain::Job::finished);
    job.start();
    if (finished.isEmpty())
        finished.wait(TestEnv::waitMs);
    *password = job.textData();
    return job.error();
}

void tst_CredentialStore_keyring::rememberedPasswordLivesInTheKeychainOnly()
{
    const QString password = QStringLiteral("s3cr&t=密码");
    QVERIFY(remember(QStringLiteral("13800000001"), password));

    QSettings settings;
    QCOMPARE(settings.value(KEY_SAVE_PASSWORD).toBool(), true);
    QCOMPARE(settings.value(KEY_USER_NAME).toString(), QStringLiteral("13800000001"));
    QVERIFY(!settings.contains(KEY_USER_PASSWORD));
    QVERIFY(!settingsMention(password));

    QString stored;
    QCOMPARE(readEntry(&stored), QKeychain::NoError);
    QCOMPARE(stored, password);
    QCOMPARE(load(), qMakePair(QStringLiteral("13800000001"), password));
}

void tst_CredentialStore_keyring::rememberReplacesThePassword()
{
    QVERIFY(remember(QStringLiteral("a@example.com"), QStringLiteral("first")));
    QVERIFY(remember(QStringLiteral("b@example.com"), QStringLiteral("second")));
    QCOMPARE(load(), qMakePair(QStringLiteral("b@example.com"), QStringLiteral("second")));
}

void tst_CredentialStore_keyring::forgetRemovesTheKeychainEntry()
{
    QVERIFY(remember(QStringLiteral("13800000001"), QStringLiteral("secret")));
    CredentialStore store;
    QSignalSpy forgotten(&store, &CredentialStore::forgetFinished);
    store.forget();
    QVERIFY(forgotten.wait(TestEnv::waitMs));

    QCOMPARE(QSettings().value(KEY_SAVE_PASSWORD).toBool(), false);
    QString stored;
    QCOMPARE(readEntry(&stored), QKeychain::EntryNotFound);
    // The account name stays for the next login form.
    QCOMPARE(load(), qMakePair(QStringLiteral("13800000001"), QString()));
}

void tst_CredentialStore_keyring::plainPasswordIsWipedOnLoad()
{
    QVERIFY(remember(QStringLiteral("13800000001"), QStringLiteral("kept")));
    QSettings().setValue(KEY_USER_PASSWORD, QStringLiteral("plain-old"));
    QCOMPARE(load(), qMakePair(QStringLiteral("13800000001"), QStringLiteral("kept")));
    QVERIFY(!QSettings().contains(KEY_USER_PASSWORD));
    QVERIFY(!settingsMention(QStringLiteral("plain-old")));
}

namespace {

// Holds the keyring daemon still (SIGSTOP) while it lives: requests sent to
// it then wait for their answers until it goes.
class KeyringHeld final
{
public:
    KeyringHeld()
    {
        const QDBusReply<uint> pid =
            QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.freedesktop.secrets"));
        if (pid.isValid() && pid.value() > 0 && ::kill(pid_t(pid.value()), SIGSTOP) == 0)
            m_pid = pid_t(pid.value());
    }
    ~KeyringHeld()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
    }
    KeyringHeld(const KeyringHeld &) = delete;
    KeyringHeld &operator=(const KeyringHeld &) = delete;
    bool holds() const { return m_pid > 0; }

private:
    pid_t m_pid = 0;
};

} // namespace

void tst_CredentialStore_keyring::storeClosedBeforeTheKeychainAnswers_data()
{
    // What the closing store asked the keychain for, and the password the
    // keychain holds once it has answered.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("passwordAfter");

    QTest::newRow("reading the password") << "load"
                                          << "kept";
    QTest::newRow("writing a new password") << "remember"
                                            << "newer";
    QTest::newRow("removing the password") << "forget" << QString();
}

// A login window closed at once (a quick quit, or a login that succeeds and
// closes its window) takes its store along while the keychain still works on
// the store's request: the request is the one the keychain is busy with when
// the store goes. Its answer then comes to nobody, and later requests are
// served as before.
void tst_CredentialStore_keyring::storeClosedBeforeTheKeychainAnswers()
{
    QFETCH(QString, request);
    QFETCH(QString, passwordAfter);
    QVERIFY(remember(QStringLiteral("13800000001"), QStringLiteral("kept")));
    {
        // The keyring answers only after the store is gone.
        const KeyringHeld held;
        QVERIFY(held.holds());
        auto store = std::make_unique<CredentialStore>();
        if (request == QLatin1String("load"))
            store->load();
        else if (request == QLatin1String("remember"))
            store->remember(QStringLiteral("13800000001"), QStringLiteral("newer"));
        else
            store->forget();
        // The job starts from the event loop: its request goes out, and
        // nothing else waits before it.
        TestEnv::settle();
        store.reset();
    }
    // The keychain answers in order: once this read is answered, so was the
    // closed store's request.
    QString stored;
    QCOMPARE(readEntry(&stored), passwordAfter.isEmpty() ? QKeychain::EntryNotFound : QKeychain::NoError);
    QCOMPARE(stored, passwordAfter);
    QVERIFY(remember(QStringLiteral("13800000001"), QStringLiteral("again")));
    QCOMPARE(load(), qMakePair(QStringLiteral("13800000001"), QStringLiteral("again")));
}

QTEST_GUILESS_MAIN(tst_CredentialStore_keyring)
#include "tst_CredentialStore_keyring.moc"
