/*
 * Takes SQL statements from other threads and writes them to an SQLite file on one worker thread,
 * one transaction per batch. enqueue() appends under the mutex and wakes run(), which swaps the
 * whole queue out and executes it unlocked. The queue, m_writing and m_stopping are shared and
 * touched only while m_mutex is held.
 */
#include "network/net/TransferStoreWriter.h"

#include "common/LogCategories.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

// m_thread is the last member declared, so the mutex, the queue and the flags exist before run()
// can touch them.
TransferStoreWriter::TransferStoreWriter(const QString &databasePath)
    : m_databasePath(databasePath), m_thread([this] { run(); })
{}

TransferStoreWriter::~TransferStoreWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, or run() could test its condition, miss the change and then sleep
        // through the notification.
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void TransferStoreWriter::enqueue(const QString &statement, const QVariantList &values)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({statement, values});
    }
    m_wake.notify_one();
}

void TransferStoreWriter::waitForWrites()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_drained.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

void TransferStoreWriter::run()
{
    // A connection of this thread's own: connections must not cross threads.
    static std::atomic<int> s_writerCount{0};
    const QString connection = QStringLiteral("TransferStoreWriter%1").arg(++s_writerCount);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_databasePath);
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                break; // stopping, and everything is written
            std::deque<Statement> batch;
            batch.swap(m_queue);
            // The queue is empty now although its statements are still unwritten, so this flag is
            // what keeps waitForWrites() blocked.
            m_writing = true;
            lock.unlock();

            // A file that cannot be opened now may be openable at the next batch.
            if (db.isOpen() || db.open()) {
                db.transaction();
                for (const Statement &statement : batch) {
                    QSqlQuery query(db);
                    bool ok = query.prepare(statement.text);
                    for (const QVariant &value : statement.values)
                        query.addBindValue(value);
                    if (!ok || !query.exec())
                        qCDebug(lcStore) << "write failure" << statement.text << query.lastError();
                }
                if (!db.commit())
                    qCDebug(lcStore) << "commit failure" << db.lastError();
            } else {
                qCDebug(lcStore) << "dataBase open failure" << db.lastError();
            }

            lock.lock();
            m_writing = false;
            // Statements queued during the write keep the waiters asleep; the loop takes them at
            // once and notifies after them.
            if (m_queue.empty())
                m_drained.notify_all();
        }
        m_drained.notify_all();
        lock.unlock();
        db.close();
    }
    // The inner block has to end first: Qt wants every database handle and query on a connection
    // gone before it is removed.
    QSqlDatabase::removeDatabase(connection);
}
