#include "common/CredentialStore.h"

#include "common/Constants.h"
#include "common/LogCategories.h"

#include <QDebug>
#include <QSettings>

#include <qt5keychain/keychain.h>

namespace {

// The one keychain entry: only one login is ever remembered, and the account
// it belongs to is the "userName" setting.
const QString PasswordKey = QStringLiteral("loginPassword");

template <typename JobType> JobType *newJob()
{
    // The job has no parent: it deletes itself once finished. The keychain's
    // secret-service call cannot be cancelled and ends in the job whenever it
    // answers, so a job deleted with a closed login window before then would
    // be written to after its end. The store hears of the end only while it
    // lives (its connections end with it).
    auto *job = new JobType(CredentialStore::ServiceName);
    job->setAutoDelete(true);
    // The fallback would write the password to a plain settings file.
    job->setInsecureFallback(false);
    job->setKey(PasswordKey);
    return job;
}

} // namespace

const QString CredentialStore::ServiceName = QStringLiteral("Torvale");

CredentialStore::CredentialStore(QObject *parent) : QObject(parent) {}

QString CredentialStore::rememberedAccount()
{
    return QSettings().value(KEY_USER_NAME).toString();
}

bool CredentialStore::isRemembered()
{
    return QSettings().value(KEY_SAVE_PASSWORD, false).toBool();
}

void CredentialStore::wipePlainPassword()
{
    QSettings settings;
    if (settings.contains(KEY_USER_PASSWORD))
        settings.remove(KEY_USER_PASSWORD);
}

void CredentialStore::setRemembered(bool remembered)
{
    QSettings().setValue(KEY_SAVE_PASSWORD, remembered);
}

void CredentialStore::load()
{
    wipePlainPassword();
    const QString account = rememberedAccount();
    if (!isRemembered()) {
        emit loaded(account, QString());
        return;
    }
    auto *job = newJob<QKeychain::ReadPasswordJob>();
    connect(job, &QKeychain::Job::finished, this, [this, account](QKeychain::Job *finished) {
        const auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        if (read->error() != QKeychain::NoError) {
            qCDebug(lcLogin) << "CredentialStore: no remembered password:" << read->errorString();
            setRemembered(false);
            emit loaded(account, QString());
            return;
        }
        emit loaded(account, read->textData());
    });
    job->start();
}

void CredentialStore::remember(const QString &account, const QString &password)
{
    wipePlainPassword();
    QSettings().setValue(KEY_USER_NAME, account);
    auto *job = newJob<QKeychain::WritePasswordJob>();
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finished) {
        const bool stored = finished->error() == QKeychain::NoError;
        if (!stored)
            qCDebug(lcLogin) << "CredentialStore: the keychain did not take the password:"
                             << finished->errorString();
        setRemembered(stored);
        emit rememberFinished(stored);
    });
    job->start();
}

void CredentialStore::forget()
{
    wipePlainPassword();
    setRemembered(false);
    auto *job = newJob<QKeychain::DeletePasswordJob>();
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *) { emit forgetFinished(); });
    job->start();
}
