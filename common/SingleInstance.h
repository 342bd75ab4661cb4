#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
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

// The lock on that file: an advisory flock() held while the holder runs.
// The kernel lets go of it when the holder ends, however it ends, so a
// crashed Torvale leaves nothing stale behind, and taking it writes nothing
// (a lock file with the holder's details would be synced to disk at every
// start). The file itself stays: removing it would let a second process lock
// a new file while the first still holds the old one. A lock file of an
// older Torvale (QLockFile) is held the same way, so either side sees the
// other.
class InstanceLock final
{
public:
    explicit InstanceLock(const QString &path) : m_path(QFile::encodeName(path)) {}
    ~InstanceLock() { unlock(); }
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock without waiting; false while another process holds it
    // or when the file cannot be opened. The file is never followed through
    // a link: the folder may be shared with other users.
    bool tryLock()
    {
        if (m_fd >= 0)
            return true;
        const int fd = openFile(m_path);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }

    void unlock()
    {
        if (m_fd < 0)
            return;
        ::close(m_fd); // closing the only descriptor releases the lock
        m_fd = -1;
    }

    // Whether a live process holds the lock. A file that cannot be opened is
    // held by no one whose end could be waited for.
    static bool isHeld(const QString &path)
    {
        const int fd = openFile(QFile::encodeName(path));
        if (fd < 0)
            return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd); // releases the lock if this probe took it
        return held;
    }

private:
    static int openFile(const QByteArray &path)
    {
        return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }

    QByteArray m_path;
    int m_fd = -1;
};

} // namespace SingleInstance
