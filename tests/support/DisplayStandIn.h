#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

// An X display that is resetting, as a program meets it when the program that
// started it was the display's last client and has just quit: it takes each
// connection that comes and drops it, either at once or after answering the
// connection's set-up (the client library then takes the display for one
// that works, until its first request finds the connection closed).
//
// It listens on the display's name in the abstract namespace, which the
// client library tries before the display's socket file, and serves on a
// thread of its own, so that a test may block waiting for the program.
// After its drops it stops listening: a client's later tries reach an X
// server that listens on the socket file alone (Xvfb's "-nolisten local").
class DisplayStandIn final
{
public:
    enum class Drop
    {
        BeforeSetUp,
        AfterSetUp,
    };

    // On the first display number from firstNumber on that has neither a
    // server's lock nor its socket file, and whose abstract name is free.
    // Drops `drops` connections, or every one when drops is negative.
    DisplayStandIn(int firstNumber, Drop drop, int drops);
    ~DisplayStandIn();
    DisplayStandIn(const DisplayStandIn &) = delete;
    DisplayStandIn &operator=(const DisplayStandIn &) = delete;

    bool listening() const { return m_listener >= 0; }
    // ":N"
    QByteArray display() const { return m_display; }
    int dropped() const { return m_dropped; }

private:
    void serve();

    QByteArray m_display;
    std::atomic<int> m_listener{-1};
    Drop m_drop;
    int m_drops;
    std::atomic<int> m_dropped{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
