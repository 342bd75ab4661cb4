#include "common/PersonAvatar.h"

#include "common/SafePath.h"
#include "common/SelvardFolders.h"
#include "network/net/ImageThread.h"

#include <QFileInfo>

namespace PersonAvatar {

QString cachePath(const QString &allUserId)
{
    if (allUserId.isEmpty())
        return QString();
    const QString name = allUserId + QStringLiteral(".png");
    // An identifier the safe-name rule would change could collide with
    // another person's file, so it gets no cache file at all.
    if (SafePath::safeFileName(name) != name)
        return QString();
    return SafePath::joinInside(getHeadImageDir(), name);
}

void fetch(const QString &url, const QString &path, QObject *receiver,
           const std::function<void(QString)> &finished)
{
    auto *thread = new ImageThread(url, path);
    // The context object drops the call when the receiver is gone first.
    QObject::connect(thread, &ImageThread::signalIamgeFinish, receiver, finished, Qt::QueuedConnection);
    thread->start();
}

void fetchMissing(const QString &allUserId, const QString &headUrl, QObject *receiver,
                  const std::function<void(QString)> &finished)
{
    const QString path = cachePath(allUserId);
    if (!headUrl.isEmpty() && !path.isEmpty() && !QFileInfo::exists(path))
        fetch(headUrl, path, receiver, finished);
}

void fetchAgain(const QString &allUserId, const QString &headUrl, QObject *receiver,
                const std::function<void(QString)> &finished)
{
    const QString path = cachePath(allUserId);
    if (!headUrl.isEmpty() && !path.isEmpty())
        fetch(headUrl, path, receiver, finished);
}

} // namespace PersonAvatar
