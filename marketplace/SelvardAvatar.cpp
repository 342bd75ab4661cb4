/*
 * Maps an avatar's address to a cached picture and fetches it only when that file does not exist
 * yet.
 */
#include "marketplace/SelvardAvatar.h"

#include "common/PersonAvatar.h"
#include "common/SafePath.h"
#include "common/SelvardFolders.h"

#include <QCryptographicHash>
#include <QFileInfo>

QString SelvardAvatar::cachePath(const QString &url)
{
    if (url.isEmpty())
        return QString();
    // SHA-1 gives 40 hex digits, a fixed-length name without characters a file name forbids.
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return SafePath::joinInside(getHeadImageDir(), QString::fromLatin1(hash) + QStringLiteral(".png"));
}

void SelvardAvatar::load(const QString &url, QObject *receiver, const std::function<void(QString)> &show)
{
    const QString path = cachePath(url);
    if (path.isEmpty() || QFileInfo::exists(path)) {
        // Runs before load returns, with an empty path for an empty url.
        show(path);
        return;
    }
    PersonAvatar::fetch(url, path, receiver, show);
}
