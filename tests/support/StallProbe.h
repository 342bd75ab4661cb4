#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>

#include <atomic>
#include <thread>

// Measures how long the event loop of the thread it lives in leaves a posted
// event waiting. Another thread keeps one stamped event posted at a time;
// the longest wait, including that of an event still waiting, is the
// longest stall.
class StallProbe final : public QObject
{
public:
    StallProbe()
    {
        m_clock.start();
        m_poster = std::thread([this] {
            while (!m_stop) {
                if (!m_pending) {
                    m_postedAt = m_clock.nsecsElapsed();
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

    qint64 longestStallMs() const
    {
        qint64 longest = m_longest;
        if (m_pending)
            longest = qMax(longest, m_clock.nsecsElapsed() - m_postedAt);
        return longest / 1000000;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != kProbeEvent)
            return QObject::event(event);
        m_longest = qMax<qint64>(m_longest, m_clock.nsecsElapsed() - m_postedAt);
        m_pending = false;
        return true;
    }

private:
    static constexpr QEvent::Type kProbeEvent = QEvent::Type(QEvent::User + 917);

    QElapsedTimer m_clock;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pending{false};
    std::atomic<qint64> m_postedAt{0};
    std::atomic<qint64> m_longest{0};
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
