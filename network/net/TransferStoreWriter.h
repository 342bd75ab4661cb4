#pragma once

#include <QString>
#include <QVariantList>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Writes the transfer store's file on a thread of its own. Statements run in
// the order they were queued; everything queued while one transaction commits
// goes into the next, so a burst of changes costs one sync of the file and the
// thread that queues them never waits for the disk. A committed transaction is
// in the file for good: a process killed afterwards leaves it readable.
class TransferStoreWriter final
{
public:
    explicit TransferStoreWriter(const QString &databasePath);
    // Commits what is queued, then ends the thread.
    ~TransferStoreWriter();
    TransferStoreWriter(const TransferStoreWriter &) = delete;
    TransferStoreWriter &operator=(const TransferStoreWriter &) = delete;

    // A statement with its values bound in order.
    void enqueue(const QString &statement, const QVariantList &values = {});
    // Blocks until everything queued so far is committed (or failed).
    void waitForWrites();

private:
    struct Statement
    {
        QString text;
        QVariantList values;
    };

    void run();

    const QString m_databasePath;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<Statement> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};
