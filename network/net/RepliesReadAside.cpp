#include "network/net/RepliesReadAside.h"

#include "network/net/RepliesInFlight.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QVector>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

QThreadPool *readers = nullptr;

// As the application object goes: reads not yet started are dropped, and
// those under way finished, before the program's end destroys the statics
// (the readers' rules and tables) they use. Nobody would see their records.
void stopReaders()
{
    readers->clear();
    readers->waitForDone();
    delete readers;
    readers = nullptr;
}

} // namespace

RepliesReadAside::RepliesReadAside(QObject *owner) : QObject(owner) {}

// The watchers go with this object; a read still running finishes on its
// worker and its records are thrown away.
RepliesReadAside::~RepliesReadAside() = default;

QThreadPool *RepliesReadAside::pool()
{
    // A read queued behind two large files' checksums would keep a search's
    // answer waiting for seconds: these threads read replies and nothing
    // else. Asked for on the owners' thread only, the GUI thread.
    if (!readers) {
        readers = new QThreadPool;
        readers->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        qAddPostRoutine(stopReaders);
    }
    return readers;
}

void RepliesReadAside::read(Read read, Deliver deliver)
{
    auto *watcher = new QFutureWatcher<QVariant>(this);
    RepliesInFlight::track(watcher);
    m_pending.push_back({watcher, std::move(deliver)});
    connect(watcher, &QFutureWatcherBase::finished, this, &RepliesReadAside::deliverReady);
    watcher->setFuture(QtConcurrent::run(pool(), std::move(read)));
}

void RepliesReadAside::deliverReady()
{
    // Taken off the queue before any is handed back: a receiver may close its
    // dialog, and this object with it, on the records, and then the rest are
    // dropped.
    QVector<std::pair<Deliver, QVariant>> ready;
    while (!m_pending.empty() && m_pending.front().watcher->isFinished()) {
        const Pending done = std::move(m_pending.front());
        m_pending.pop_front();
        done.watcher->deleteLater();
        ready.append({done.deliver, done.watcher->result()});
    }
    const QPointer<RepliesReadAside> alive(this);
    for (const auto &[deliver, records] : qAsConst(ready)) {
        if (!alive)
            return;
        deliver(records);
    }
}
