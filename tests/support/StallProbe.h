#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QObject>

#include <atomic>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

// Measures how long the event loop of the thread it lives in leaves a posted
// event waiting. Another thread keeps one stamped event posted at a time;
// the longest wait, including that of an event still waiting, is the
// longest stall.
//
// Each wait is measured three ways: on the clock; in the processor time the
// event loop's thread spent meanwhile (its own work, whatever else runs);
// and on the clock less the time the thread was ready to run but waited for
// a core (the kernel's run-queue delay). On a busy machine (two test
// programs a core beside other work) the clock counts that waiting, which
// changes from moment to moment; the third figure does not, yet it still
// counts every moment the thread slept or was blocked: waiting on a lock, a
// worker or a synchronous read stalls a window as surely as work does, and
// costs no processor time. fault() judges a stall by both.
class StallProbe final : public QObject
{
public:
    // What the held figure may exceed the allowed work by: the X server's
    // answers and the pages the program touches first come from other
    // processes and the disk, which a busy machine delays. A window blocked
    // for seconds goes far beyond it.
    static constexpr qint64 kBlockedSlackMs = 1000;

    StallProbe()
    {
        pthread_getcpuclockid(pthread_self(), &m_loopClock);
        m_schedstat = QStringLiteral("/proc/self/task/%1/schedstat").arg(gettid()).toLocal8Bit();
        m_clock.start();
        m_poster = std::thread([this] {
            while (!m_stop) {
                if (!m_pending) {
                    m_postedAt = m_clock.nsecsElapsed();
                    m_postedAtCpu = loopCpuNs();
                    m_postedAtQueued = loopQueuedNs();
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

    // The longest wait on the clock, less the time the event loop's thread
    // waited for a core meanwhile: its work and every moment it slept or was
    // blocked.
    qint64 longestStallHeldMs() const
    {
        qint64 longest = m_longestHeld;
        if (m_pending)
            longest =
                qMax(longest, (m_clock.nsecsElapsed() - m_postedAt) - (loopQueuedNs() - m_postedAtQueued));
        return longest / 1000000;
    }

    // Empty when the loop kept up: no wait cost more than allowedWorkMs of
    // the thread's work, nor held it longer than allowedHeldMs (the allowed
    // work and kBlockedSlackMs unless given). Otherwise what it did.
    QString fault(qint64 allowedWorkMs, qint64 allowedHeldMs = -1) const
    {
        if (allowedHeldMs < 0)
            allowedHeldMs = allowedWorkMs + kBlockedSlackMs;
        if (longestStallCpuMs() < allowedWorkMs && longestStallHeldMs() < allowedHeldMs)
            return QString();
        return QStringLiteral(
                   "stalled for %1 ms of work (allowed %2 ms), %3 ms on the clock not waiting for a "
                   "core (allowed %4 ms), %5 ms on the clock")
            .arg(longestStallCpuMs())
            .arg(allowedWorkMs)
            .arg(longestStallHeldMs())
            .arg(allowedHeldMs)
            .arg(longestStallMs());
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
        const qint64 waited = m_clock.nsecsElapsed() - m_postedAt;
        m_longest = qMax<qint64>(m_longest, waited);
        m_longestCpu = qMax<qint64>(m_longestCpu, loopCpuNs() - m_postedAtCpu);
        m_longestHeld = qMax<qint64>(m_longestHeld, waited - (loopQueuedNs() - m_postedAtQueued));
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

    // How long the event loop's thread has waited for a core, in ns (the
    // second figure of its schedstat); 0 where the kernel does not tell,
    // which judges every wait as held.
    qint64 loopQueuedNs() const
    {
        const int fd = open(m_schedstat.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        char text[128] = {};
        const ssize_t size = read(fd, text, sizeof text - 1);
        close(fd);
        unsigned long long running = 0;
        unsigned long long queued = 0;
        return size > 0 && std::sscanf(text, "%llu %llu", &running, &queued) == 2 ? qint64(queued) : 0;
    }

    QElapsedTimer m_clock;
    clockid_t m_loopClock{};
    QByteArray m_schedstat;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pending{false};
    std::atomic<qint64> m_postedAt{0};
    std::atomic<qint64> m_postedAtCpu{0};
    std::atomic<qint64> m_postedAtQueued{0};
    std::atomic<qint64> m_longest{0};
    std::atomic<qint64> m_longestCpu{0};
    std::atomic<qint64> m_longestHeld{0};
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
