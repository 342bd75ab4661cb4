#pragma once

#include "FakeService.h"
#include "TestTimeouts.h"

#include <QTest>

// Waits for a test function's own request: the first the service got for
// the action (urlId, actId) since its requests were last cleared, and with
// field set to value when a field is given. The last request after a wait
// for a count is not that: a request an earlier function left in flight (a
// picture, a list it did not wait out) may arrive after the clearing, and
// count, or come last.
inline bool waitForRequest(const FakeService &service, FakeService::Request &found, const QString &urlId,
                           const QString &actId, const QString &field = QString(),
                           const QString &value = QString())
{
    return QTest::qWaitFor(
        [&] {
            const QVector<FakeService::Request> requests = service.requestsFor(urlId, actId);
            for (const FakeService::Request &request : requests) {
                if (field.isEmpty() || request.field(field) == value) {
                    found = request;
                    return true;
                }
            }
            return false;
        },
        TestEnv::waitMs);
}
