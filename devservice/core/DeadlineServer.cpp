#include "DeadlineServer.h"
#include "RequestDeadline.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Long enough for a body of the largest allowed size on a busy machine.
std::atomic<int> s_deadlineMs{60000};
// A client that sends nothing, or reads nothing, for this long is dropped.
constexpr milliseconds kIdleTimeout{5000};
// Waits are cut into slices this long, so that a stopping server never waits
// on a silent client.
constexpr milliseconds kWaitSlice{100};
// Workers are started as connections need them, up to this many.
constexpr size_t kMaxWorkers = 512;

// A worker pool that starts a new worker whenever a job finds none idle.
class GrowingPool final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(fn));
        // Idle workers count as idle until they wake: jobs queued faster than
        // they wake need workers of their own, or a job waits behind a slow
        // client's whole deadline.
        if (m_jobs.size() > m_idle && m_threads.size() < kMaxWorkers)
            m_threads.emplace_back([this] { work(); });
        else
            m_wake.notify_one();
    }

    void shutdown() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    void work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            if (m_jobs.empty())
                return; // stopping, and nothing left to do
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopping = false;
};

// The connection's socket, with every read bounded by the request's deadline.
class DeadlineStream final : public httplib::Stream
{
public:
    DeadlineStream(socket_t sock, Clock::time_point deadline, const std::atomic<bool> &aborting)
        : m_sock(sock), m_deadline(deadline), m_aborting(aborting)
    {}

    bool is_readable() const override { return m_begin < m_end || wait(POLLIN, m_deadline); }
    bool is_writable() const override { return wait(POLLOUT, Clock::time_point::max()); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_begin == m_end) {
            if (!wait(POLLIN, m_deadline))
                return -1;
            // Large reads go straight to the caller; small ones (the header
            // lines come a byte at a time) through the buffer.
            if (size >= sizeof m_buffer)
                return receive(ptr, size);
            const ssize_t n = receive(m_buffer, sizeof m_buffer);
            if (n <= 0)
                return n;
            m_begin = 0;
            m_end = size_t(n);
        }
        const size_t n = std::min(size, m_end - m_begin);
        std::copy(m_buffer + m_begin, m_buffer + m_begin + n, ptr);
        m_begin += n;
        return ssize_t(n);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        ssize_t n;
        do
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        address(::getsockname, ip, port);
    }
    socket_t socket() const override { return m_sock; }

private:
    ssize_t receive(char *ptr, size_t size)
    {
        ssize_t n;
        do
            n = ::recv(m_sock, ptr, size, 0);
        while (n < 0 && errno == EINTR);
        return n;
    }

    // True once the socket is ready for events; false when the client stays
    // idle too long, the deadline passes or the server stops.
    bool wait(short events, Clock::time_point deadline) const
    {
        const Clock::time_point idleEnd = Clock::now() + kIdleTimeout;
        for (;;) {
            if (m_aborting)
                return false;
            const Clock::time_point now = Clock::now();
            const Clock::time_point end = std::min(deadline, idleEnd);
            if (now >= end)
                return false;
            const auto slice =
                std::min(kWaitSlice, std::chrono::duration_cast<milliseconds>(end - now) + milliseconds(1));
            pollfd fd{m_sock, events, 0};
            const int ready = ::poll(&fd, 1, int(slice.count()));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }

    template <class Lookup> void address(Lookup lookup, std::string &ip, int &port) const
    {
        sockaddr_storage addr{};
        socklen_t length = sizeof addr;
        ip.clear();
        port = 0;
        if (lookup(m_sock, reinterpret_cast<sockaddr *>(&addr), &length) != 0)
            return;
        char host[NI_MAXHOST];
        char service[NI_MAXSERV];
        if (::getnameinfo(reinterpret_cast<sockaddr *>(&addr), length, host, sizeof host, service,
                          sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    const socket_t m_sock;
    const Clock::time_point m_deadline;
    const std::atomic<bool> &m_aborting;
    char m_buffer[4096];
    size_t m_begin = 0;
    size_t m_end = 0;
};

} // namespace

void setRequestDeadline(int ms)
{
    s_deadlineMs = ms;
}

DeadlineServer::DeadlineServer()
{
    new_task_queue = [] {
        return new GrowingPool;
    };
}

bool DeadlineServer::process_and_close_socket(socket_t sock)
{
    bool ok = false;
    {
        DeadlineStream stream(sock, Clock::now() + milliseconds(s_deadlineMs.load()), m_aborting);
        bool closed = false;
        ok = process_request(stream, true, closed, nullptr);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}
