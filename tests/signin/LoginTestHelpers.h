#pragma once

#include "TestTimeouts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMutex>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <qt5keychain/keychain.h>

// Shared by the login form's tests: a capture of the debug output, a login
// reply and the keyring check.
namespace LoginTestHelpers {

inline QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}

inline QStringList &log()
{
    static QStringList lines;
    return lines;
}

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&logMutex());
        log() << message;
    }
    previousHandler()(type, context, message);
}

inline void captureDebugOutput()
{
    previousHandler() = qInstallMessageHandler(captureMessage);
}

inline QString debugOutput()
{
    QMutexLocker lock(&logMutex());
    return log().join(QLatin1Char('\n'));
}

// A login reply that accepts the user.
inline QByteArray acceptedLogin(const QString &allUserId, const QString &memberAccount,
                                const QString &userSig)
{
    return QStringLiteral(R"({"result":3,"msg":"登录成功","userSig":"%3",)"
                          R"("bean":{"allUserId":"%1","realname":"张明远","memberAccount":"%2"}})")
        .arg(allUserId, memberAccount, userSig)
        .toUtf8();
}

// Why the keyring cannot hold a secret, or "" when it can. A keyring test
// without a usable keyring fails at once with this text instead of timing
// out case by case.
inline QString keyringProbe()
{
    QKeychain::WritePasswordJob job(QStringLiteral("Torvale test probe"));
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QStringLiteral("probe"));
    job.setTextData(QStringLiteral("probe"));
    QSignalSpy finished(&job, &QKeychain::Job::finished);
    job.start();
    if (finished.isEmpty() && !finished.wait(TestEnv::waitMs))
        return QStringLiteral("the keyring did not answer");
    if (job.error() != QKeychain::NoError)
        return job.errorString();
    QKeychain::DeletePasswordJob remove(QStringLiteral("Torvale test probe"));
    remove.setAutoDelete(false);
    remove.setKey(QStringLiteral("probe"));
    QSignalSpy removed(&remove, &QKeychain::Job::finished);
    remove.start();
    if (removed.isEmpty())
        removed.wait(TestEnv::waitMs);
    return QString();
}

// The keyring daemon creates its login collection a moment after it is
// unlocked; on a busy machine the first probe can come before that, so the
// probe is repeated for a while before the keyring counts as unusable.
inline QString keyringProblem()
{
    QElapsedTimer clock;
    clock.start();
    QString problem = keyringProbe();
    while (!problem.isEmpty() && clock.elapsed() < TestEnv::waitMs) {
        QTest::qWait(250);
        problem = keyringProbe();
    }
    return problem;
}

} // namespace LoginTestHelpers
