#pragma once

#include <QObject>
#include <QString>

#include <functional>

// How every person widget finds its avatar: one PNG per person in the shared
// head-image cache, named after the person's identifier. A cached file is
// used as it is; otherwise the address is fetched into it on a worker thread.
// The receiver slot always gets a path; a missing file draws the default.
namespace PersonAvatar {

// The cache file of the person, or "" when the identifier is empty or would
// not stay a plain file name inside the cache (then no fetch is made).
QString cachePath(const QString &allUserId);

// Calls receiver->slot(path) at once when the file exists, the address is
// empty or the identifier is unusable; otherwise fetches the address into the
// file and calls the slot (queued, in the receiver's thread) when done. The
// slot is a member function taking QString.
template <typename Receiver>
void load(const QString &allUserId, const QString &headUrl, Receiver *receiver,
          void (Receiver::*slot)(QString));

// Starts the fetch of url into path; finished reaches the receiver's slot.
void fetch(const QString &url, const QString &path, QObject *receiver,
           const std::function<void(QString)> &finished);

// For lists that draw their rows from records: fetches the person's picture
// into the cache when it is not there yet (and there is an address);
// finished then reaches the receiver, which draws its rows again.
void fetchMissing(const QString &allUserId, const QString &headUrl, QObject *receiver,
                  const std::function<void(QString)> &finished);

// The same for lists whose pictures are fetched at every showing, so that a
// changed picture replaces the cached one (which stands in until then).
void fetchAgain(const QString &allUserId, const QString &headUrl, QObject *receiver,
                const std::function<void(QString)> &finished);

} // namespace PersonAvatar

#include <QFileInfo>

template <typename Receiver>
void PersonAvatar::load(const QString &allUserId, const QString &headUrl, Receiver *receiver,
                        void (Receiver::*slot)(QString))
{
    const QString path = cachePath(allUserId);
    if (path.isEmpty() || headUrl.isEmpty() || QFileInfo::exists(path)) {
        (receiver->*slot)(path);
        return;
    }
    fetch(headUrl, path, receiver, [receiver, slot](QString done) { (receiver->*slot)(done); });
}
