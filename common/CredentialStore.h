#pragma once

#include <QObject>
#include <QString>

namespace QKeychain {
class Job;
}

// Remembers the login password in the system keychain (service "Torvale").
// The settings keep only the account name ("userName") and the remember
// flag ("savePassword"); a password never goes to the settings, and a plain
// one left there by an older build is wiped. Without a keychain service
// nothing is remembered. The keychain answers asynchronously, one job after
// the other in the order they were asked.
class CredentialStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CredentialStore)

public:
    static const QString ServiceName;

    explicit CredentialStore(QObject *parent = nullptr);

    // The account name last used for a remembered login; empty when none.
    static QString rememberedAccount();
    // Whether a password is meant to be remembered.
    static bool isRemembered();
    // Removes a plain password that an older build kept in the settings.
    static void wipePlainPassword();

    // Reads the remembered password and answers with loaded(). Nothing is
    // asked of the keychain while the remember flag is off.
    void load();
    // Keeps the account in the settings and the password in the keychain; the
    // flag is set only once the keychain has taken the password. Answers with
    // rememberFinished().
    void remember(const QString &account, const QString &password);
    // Clears the flag and removes the password from the keychain.
    void forget();

signals:
    // password is empty when nothing is remembered or the keychain failed.
    void loaded(const QString &account, const QString &password);
    void rememberFinished(bool stored);
    void forgetFinished();

private:
    static void setRemembered(bool remembered);
};
