/*
 * Runs posted jobs one at a time on a single thread once they fall due. m_mutex guards the queue
 * and both flags; m_wake tells the thread of new work or a stop, and m_idle tells waiters that a
 * job ended or the queue was emptied.
 */
#include "platform/imsdk/ImSdkWorker.h"

ImSdkWorker::ImSdkWorker() : m_thread([this] { run(); }) {}

ImSdkWorker::~ImSdkWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void ImSdkWorker::post(std::function<void()> job, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.emplace(Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs), std::move(job));
    }
    m_wake.notify_all();
}

void ImSdkWorker::clear()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_jobs.clear();
    m_idle.notify_all();
    // A job may call this on the worker's own thread; waiting there for m_busy to fall would never
    // end.
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    m_idle.wait(lock, [this] { return !m_busy; });
}

bool ImSdkWorker::waitForIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return !m_busy && m_jobs.empty(); });
}

void ImSdkWorker::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        if (m_jobs.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_jobs.begin()->first;
        if (Clock::now() < due) {
            // A job posted meanwhile wakes this wait early, and the loop looks at the first entry
            // again.
            m_wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> job = std::move(m_jobs.begin()->second);
        m_jobs.erase(m_jobs.begin());
        m_busy = true;
        // Unlocked while the job runs, so that it can call post() or clear() itself.
        lock.unlock();
        job();
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}
