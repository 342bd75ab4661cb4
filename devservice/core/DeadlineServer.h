#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>

// The HTTP server of the fake service, hardened against slow clients. A
// connection holds a worker while its request arrives; a client that sends a
// byte now and then would hold it for as long as it likes, since the read
// time-out restarts with every byte. Here the whole request must arrive
// within one deadline, and the workers grow with the connections (up to a
// limit), so clients that trickle never keep others waiting for a worker.
// One request per connection.
class DeadlineServer final : public httplib::Server
{
public:
    DeadlineServer();

    // Makes every wait for a client give up at once; call before stop().
    void abortWaits() { m_aborting = true; }
    void resumeWaits() { m_aborting = false; }

private:
    bool process_and_close_socket(socket_t sock) override;

    std::atomic<bool> m_aborting{false};
};
