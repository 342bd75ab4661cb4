#pragma once

#include <QByteArray>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <utility>

class QObject;
class QThreadPool;

// Work on whole files, kept off the GUI thread: each call runs on the file
// threads (pool()) and hands its result to done on receiver's thread, from
// the event loop; done is never called once receiver is gone. What the
// caller does after the work goes into done, so its order is kept.
namespace FileWork {

// The threads that copy, move, hash and remove whole files: a pool of their
// own, one thread fewer than the cores the program may use (and at least
// one), so a large file's checksum never takes the core the window needs
// and the reads of replies never queue behind it.
QThreadPool *pool();

// Runs work on the file threads; its future holds what it returns.
template <class Work> auto run(Work work) -> QFuture<decltype(work())>
{
    return QtConcurrent::run(pool(), std::move(work));
}

// The lower-case hexadecimal MD5 of the file (fileMd5), empty when it cannot be read.
void md5(QObject *receiver, const QString &path, std::function<void(const QByteArray &)> done);

// Copies from to to, replacing an existing to; done(true) once the copy is complete.
void copy(QObject *receiver, const QString &from, const QString &to, std::function<void(bool)> done);

// Moves from to to, replacing an existing to: a rename within one file
// system, a copy and a removal of from across file systems (where a rename
// would copy the whole file); done(true) once to holds the file.
void move(QObject *receiver, const QString &from, const QString &to, std::function<void(bool)> done);

// Removes the file at path on the thread pool, as freeing a large file's
// blocks takes long on some file systems. The file is renamed aside first, so
// path is free at once and a new file may be written there straight away.
// False, with nothing done, when it cannot be renamed. What the pool has not
// removed when the application object goes is removed then.
bool discard(const QString &path);

// Removes at once every discarded file the pool has not reached yet.
void finishDiscards();

} // namespace FileWork
