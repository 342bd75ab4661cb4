#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

// Work on whole files, kept off the GUI thread: each call runs on the global
// thread pool and hands its result to done on receiver's thread, from the
// event loop; done is never called once receiver is gone. What the caller
// does after the work goes into done, so its order is kept.
namespace FileWork {

// The lower-case hexadecimal MD5 of the file (fileMd5), empty when it cannot be read.
void md5(QObject *receiver, const QString &path, std::function<void(const QByteArray &)> done);

// Copies from to to, replacing an existing to; done(true) once the copy is complete.
void copy(QObject *receiver, const QString &from, const QString &to, std::function<void(bool)> done);

} // namespace FileWork
