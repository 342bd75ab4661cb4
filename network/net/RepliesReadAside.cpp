#include "network/net/RepliesReadAside.h"

#include "network/net/RepliesInFlight.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

RepliesReadAside::RepliesReadAside(QObject *owner) : QObject(owner) {}

// The watchers go with this object; a read still running finishes on its
// worker and its records are thrown away.
RepliesReadAside::~RepliesReadAside() = default;

void RepliesReadAside::read(Read read, Deliver deliver)
{
    auto *watcher = new QFutureWatcher<QVariant>(this);
    RepliesInFlight::track(watcher);
    m_pending.push_back({watcher, std::move(deliver)});
    connect(watcher, &QFutureWatcherBase::finished, this, &RepliesReadAside::deliverReady);
    watcher->setFuture(QtConcurrent::run(std::move(read)));
}

void RepliesReadAside::deliverReady()
{
    // A receiver may close its dialog, and this object with it, on the records.
    const QPointer<RepliesReadAside> alive(this);
    while (!m_pending.empty() && m_pending.front().watcher->isFinished()) {
        const Pending done = std::move(m_pending.front());
        m_pending.pop_front();
        done.watcher->deleteLater();
        done.deliver(done.watcher->result());
        if (!alive)
            return;
    }
}
