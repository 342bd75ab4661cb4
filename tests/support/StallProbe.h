#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QObject>

#include <atomic>
#include <thread>

#include <pthread.h>
#include <time.h>

// Measures how long the event loop of the thread it lives in leaves a posted
// event waiting. Another thread keeps one stamped event posted at a time;
// the longest wait, including that of an event still waiting, is the
// longest stall.
//
// Each wait is measured twice: on the clock, and in the processor time the
// event loop's thread spent while the event waited. On a busy machine (two
// test programs a core beside other work) the clock also counts the time the
// thread waited for a core, which changes from moment to moment; the
// processor time counts only the work that kept the loop from the event,
// whatever else runs. Judge a stall by the latter, against a reference of
// the same kind (cpuNs) measured in the same run.
class StallProbe final : public QObject
{
public:
    StallProbe()
    {
        pthread_getcpuclockid(pthread_self(), &m_loopClock);
        m_clock.start();
        m_poster = std::thread([this] {
            while (!m_stop) {
                if (!m_pending) {
                    m_postedAt = m_clock.nsecsElapsed();
                    m_postedAtCpu = loopCpuNs();
                    m_pending = true;
                    QCoreApplication::postEvent(this, new QEvent(kProbeEvent));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~StallProbe() override
    {
        m_stop = true;
        m_poster.join();
        QCoreApplication::removePostedEvents(this);
    }
    StallProbe(const StallProbe &) = delete;
    StallProbe &operator=(const StallProbe &) = delete;

    // The longest wait on the clock.
    qint64 longestStallMs() const
    {
        qint64 longest = m_longest;
        if (m_pending)
            longest = qMax(longest, m_clock.nsecsElapsed() - m_postedAt);
        return longest / 1000000;
    }

    // The most processor time the event loop's thread spent while one event
    // waited.
    qint64 longestStallCpuMs() const
    {
        qint64 longest = m_longestCpu;
        if (m_pending)
            longest = qMax(longest, loopCpuNs() - m_postedAtCpu);
        return longest / 1000000;
    }

    // The processor time the calling thread has spent so far, in ns: around
    // a piece of work, what the work cost, however busy the machine.
    static qint64 cpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    // The longest stall, in processor time, allowed a list fed answer:
    // reading the answer at all is the one cost no list can avoid, so the
    // bound is four times what reading it costs here, and at least a second.
    // 0 when answer is no JSON.
    static qint64 allowedStallCpuMs(const QByteArray &answer)
    {
        const qint64 start = cpuNs();
        if (QJsonDocument::fromJson(answer).isNull())
            return 0;
        return qMax<qint64>(1000, 4 * (cpuNs() - start) / 1000000);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != kProbeEvent)
            return QObject::event(event);
        m_longest = qMax<qint64>(m_longest, m_clock.nsecsElapsed() - m_postedAt);
        m_longestCpu = qMax<qint64>(m_longestCpu, loopCpuNs() - m_postedAtCpu);
        m_pending = false;
        return true;
    }

private:
    static constexpr QEvent::Type kProbeEvent = QEvent::Type(QEvent::User + 917);

    qint64 loopCpuNs() const
    {
        timespec now{};
        clock_gettime(m_loopClock, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    QElapsedTimer m_clock;
    clockid_t m_loopClock{};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pending{false};
    std::atomic<qint64> m_postedAt{0};
    std::atomic<qint64> m_postedAtCpu{0};
    std::atomic<qint64> m_longest{0};
    std::atomic<qint64> m_longestCpu{0};
    std::thread m_poster;
};

// The process's peak resident memory, in bytes, since the last reset.
namespace PeakMemory {

inline qint64 statusKib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts a fresh peak; returns the memory resident now.
inline qint64 reset()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    return statusKib("VmRSS:") * 1024;
}

inline qint64 peak()
{
    return statusKib("VmHWM:") * 1024;
}

} // namespace PeakMemory
