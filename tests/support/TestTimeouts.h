#ifndef TORVALE_TESTS_TEST_TIMEOUTS_H
#define TORVALE_TESTS_TEST_TIMEOUTS_H
// A guard rather than "#pragma once": the precompiled header holds this
// file too, and GCC forgets a "#pragma once" file it read from one.

// Every test source that waits includes this, itself or through TestEnv.h
// (the test test_waits_included checks; the precompiled header carries it
// too, but a build without one must wait as long). Test
// programs run many at a time on busy machines (CI on two cores, ctest -j16
// beside other builds): what takes milliseconds on a quiet machine can take
// seconds there. The QTRY_ macros and signal waits wait this long instead of
// Qt's five seconds; they return as soon as their condition holds, so only a
// check that fails waits the whole time.
#include <QtTest/qtestcase.h>
#include <QtTest/qtestsystem.h>

namespace TestEnv {
constexpr int waitMs = 30000;

// Before a check that something did NOT happen (a click that must not send a
// request, a push that must not add a row) where nothing the program does
// tells that it has got past the point where it would have: lets queued
// events and the request threads run for a moment. On a very busy machine
// such a check may pass when it should fail, never the other way round.
// Whatever a test expects to happen it waits for (QTRY_, a signal, an
// AnswerProbe), never with this.
inline void settle(int ms = 100)
{
    QTest::qWait(ms);
}
} // namespace TestEnv

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), TestEnv::waitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), TestEnv::waitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, TestEnv::waitMs)

#endif // TORVALE_TESTS_TEST_TIMEOUTS_H
