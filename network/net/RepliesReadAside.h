#pragma once

#include <QObject>
#include <QVariant>

#include <deque>
#include <functional>

template <typename T> class QFutureWatcher;
class QThreadPool;

// Replies read on a worker thread: a large body (a whole office of lawyers,
// asked for again on every key typed in a search) is turned into records
// there, and the records come back on the owner's thread in the order the
// replies came, so a late read never lands after a newer one. A read whose
// owner is gone by then (a closed dialog) is dropped. Each read counts as a
// reply in flight until its records are handed back.
class RepliesReadAside final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RepliesReadAside)

public:
    // Runs on a worker: the body turned into records.
    using Read = std::function<QVariant()>;
    // Runs on the owner's thread with what read gave.
    using Deliver = std::function<void(const QVariant &records)>;

    explicit RepliesReadAside(QObject *owner);
    ~RepliesReadAside() override;

    void read(Read read, Deliver deliver);

    // The threads every read runs on, shared by all readers and by nothing
    // else.
    static QThreadPool *pool();

private:
    // Hands back the finished reads at the head of the queue.
    void deliverReady();

    struct Pending
    {
        QFutureWatcher<QVariant> *watcher;
        Deliver deliver;
    };
    std::deque<Pending> m_pending;
};
