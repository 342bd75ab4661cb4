#include "common/FileWork.h"

#include "common/UiUtils.h"

#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace {

template <class Result, class Work>
void runAside(QObject *receiver, Work work, std::function<void(const Result &)> done)
{
    auto *watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, receiver, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(work));
}

bool replaceCopy(const QString &from, const QString &to)
{
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

} // namespace

namespace FileWork {

void md5(QObject *receiver, const QString &path, std::function<void(const QByteArray &)> done)
{
    runAside<QByteArray>(
        receiver, [path] { return fileMd5(path); }, std::move(done));
}

void copy(QObject *receiver, const QString &from, const QString &to, std::function<void(bool)> done)
{
    runAside<bool>(
        receiver, [from, to] { return replaceCopy(from, to); },
        std::function<void(const bool &)>([done](const bool &ok) { done(ok); }));
}

} // namespace FileWork
