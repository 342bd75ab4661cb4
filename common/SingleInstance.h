#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QString>

#include <unistd.h>

// Where one user's running Torvale announces itself. Torvale holds the lock
// file while it runs and listens on the socket; Update waits for the lock to
// be free before it starts Torvale again. Header only: both programs include
// it and share nothing else.
namespace SingleInstance {

// The program's fixed identifier.
inline const char AppId[] = "6f1c2d9e-4b7a-4e3f-9a52-8d0c7b1e2f64";

// Per user, so that two users on one machine each run their own instance.
inline QString socketName(const QString &appId)
{
    const QByteArray id = appId.toUtf8() + '-' + QByteArray::number(uint(::getuid()));
    return QStringLiteral("torvale-") +
           QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(16));
}

inline QString lockPath(const QString &appId)
{
    return QDir::tempPath() + QLatin1Char('/') + socketName(appId) + QStringLiteral(".lock");
}

} // namespace SingleInstance
