#pragma once

#include "FakeService.h"
#include "TestTimeouts.h"
#include "common/Global.h"
#include "network/net/RepliesInFlight.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// Counts the answers the request layer has finished with. Every answer, good
// or failed, ends in NetworkOption::signalTransferFinished after its handler
// ran, and Global repeats that signal. A test that checks what an answer did,
// or that a late answer changed nothing, waits here until that answer is in
// instead of sleeping for a while: on a busy machine no sleep is long enough.
class AnswerProbe final
{
public:
    AnswerProbe() : m_spy(Global::instance(), &Global::signalTransferFinished) {}
    // Also notes how many requests service had: see waitForAll.
    explicit AnswerProbe(const FakeService &service) : AnswerProbe()
    {
        m_service = &service;
        m_requestsBefore = layerRequests();
    }

    int count() const { return m_spy.count(); }

    // Whether the request layer has handled at least answers answers since
    // the probe was made.
    bool waitFor(int answers) const
    {
        return QTest::qWaitFor([&] { return m_spy.count() >= answers; }, TestEnv::waitMs);
    }

    // Whether every request of the request layer the service got since the
    // probe was made has been answered and handled, and none is still on its
    // way: a handler that asks the next question (a choice that loads its
    // types, then the first type's files) has its request out before its own
    // reply is gone, though the service may not have it yet. Pictures
    // fetched on their own are not the request layer's answers, but one on
    // its way is waited for as well.
    bool waitForAll() const
    {
        return m_service && QTest::qWaitFor(
                                [&] {
                                    return RepliesInFlight::count() == 0 &&
                                           m_spy.count() >= layerRequests() - m_requestsBefore;
                                },
                                TestEnv::waitMs);
    }

    // Whether the program has gone quiet: every request since the probe was
    // made is answered and handled, and no further one follows while queued
    // events run. For a page's own loading, where one answer may ask for the
    // next, to be over before a test counts what comes after it.
    bool waitForQuiet() const
    {
        int seen = -1;
        for (int round = 0; round < kQuietRounds; ++round) {
            if (!waitForAll())
                return false;
            const int now = m_service->requestCount();
            if (now == seen)
                return true;
            seen = now;
            TestEnv::settle();
        }
        return false;
    }

    // Counts again from now, after the test cleared the service's requests.
    void restart()
    {
        m_spy.clear();
        if (m_service)
            m_requestsBefore = layerRequests();
    }

private:
    // The requests of the request layer: each names the action it serves.
    int layerRequests() const
    {
        const QVector<FakeService::Request> requests = m_service->requests();
        return int(std::count_if(requests.cbegin(), requests.cend(), [](const FakeService::Request &request) {
            return request.hasHeader("actionId");
        }));
    }

    // A page that keeps asking this many times over is not loading: it polls.
    static constexpr int kQuietRounds = 50;

    QSignalSpy m_spy;
    const FakeService *m_service = nullptr;
    int m_requestsBefore = 0;
};
