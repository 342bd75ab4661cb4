#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// The IM library's callback thread. Jobs run one at a time in the order of
// their due time; jobs due at the same moment run in the order they came.
class ImSdkWorker final
{
public:
    ImSdkWorker();
    ~ImSdkWorker();
    ImSdkWorker(const ImSdkWorker &) = delete;
    ImSdkWorker &operator=(const ImSdkWorker &) = delete;

    void post(std::function<void()> job, int delayMs);

    // Drops every queued job. Unless called from a job, it also waits until
    // the running job has finished, so that no callback outlives the call.
    void clear();

    // Waits until no job is queued or running; false when the time ran out.
    bool waitForIdle(int timeoutMs);

private:
    using Clock = std::chrono::steady_clock;

    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::multimap<Clock::time_point, std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
