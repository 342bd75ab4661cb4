#include "common/FileWork.h"

#include "common/UiUtils.h"
#include "platform/UsableCores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace {

template <class Result, class Work>
void runAside(QObject *receiver, Work work, std::function<void(const Result &)> done)
{
    auto *watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, receiver, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(FileWork::run(std::move(work)));
}

bool replaceCopy(const QString &from, const QString &to)
{
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

// QFile::rename copies and removes from when the two lie on different file
// systems.
bool replaceMove(const QString &from, const QString &to)
{
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    return QFile::rename(from, to);
}

// Files renamed aside by discard and not removed yet. Whoever takes a path out
// of the set removes its file: the pool, or the end of the program when the
// pool has not reached it (busy with a long checksum, say), so a discarded
// download never outlives the program in the user's folder.
struct Discards
{
    QMutex mutex;
    QSet<QString> pending;
    bool removedAtExit = false;

    bool take(const QString &path)
    {
        const QMutexLocker lock(&mutex);
        return pending.remove(path);
    }
};
Q_GLOBAL_STATIC(Discards, discards)

void removeDiscarded(const QString &aside)
{
    if (discards->take(aside))
        QFile::remove(aside);
}

void runFlagAside(QObject *receiver, std::function<bool()> work, std::function<void(bool)> done)
{
    runAside<bool>(receiver, std::move(work),
                   std::function<void(const bool &)>([done](const bool &ok) { done(ok); }));
}

} // namespace

namespace FileWork {

QThreadPool *pool()
{
    struct Files final : QThreadPool
    {
        Files() { setMaxThreadCount(std::max(1, usableCores() - 1)); }
    };
    // Waited for as the program ends, as Qt's shared pool is: a copy under
    // way is finished, not left half written.
    static Files files;
    return &files;
}

void md5(QObject *receiver, const QString &path, std::function<void(const QByteArray &)> done)
{
    runAside<QByteArray>(
        receiver, [path] { return fileMd5(path); }, std::move(done));
}

void copy(QObject *receiver, const QString &from, const QString &to, std::function<void(bool)> done)
{
    runFlagAside(
        receiver, [from, to] { return replaceCopy(from, to); }, std::move(done));
}

void move(QObject *receiver, const QString &from, const QString &to, std::function<void(bool)> done)
{
    runFlagAside(
        receiver, [from, to] { return replaceMove(from, to); }, std::move(done));
}

bool discard(const QString &path)
{
    const QFileInfo info(path);
    const QString aside =
        info.dir().filePath(QStringLiteral(".%1.%2.discard")
                                .arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // The system's rename, which never falls back to copying the file.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return false;
    {
        const QMutexLocker lock(&discards->mutex);
        if (!discards->removedAtExit) {
            qAddPostRoutine(finishDiscards);
            discards->removedAtExit = true;
        }
        discards->pending.insert(aside);
    }
    run([aside] { removeDiscarded(aside); });
    return true;
}

void finishDiscards()
{
    QSet<QString> left;
    {
        const QMutexLocker lock(&discards->mutex);
        left.swap(discards->pending);
    }
    for (const QString &aside : qAsConst(left))
        QFile::remove(aside);
}

} // namespace FileWork
