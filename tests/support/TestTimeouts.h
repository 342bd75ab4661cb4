#pragma once

// Every test program includes this first (tests/CMakeLists.txt). Test
// programs run many at a time on busy machines (CI on two cores, ctest -j16
// beside other builds): what takes milliseconds on a quiet machine can take
// seconds there. The QTRY_ macros and signal waits wait this long instead of
// Qt's five seconds; they return as soon as their condition holds, so only a
// check that fails waits the whole time.
#include <QtTest/qtestcase.h>

namespace TestEnv {
constexpr int waitMs = 30000;
} // namespace TestEnv

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), TestEnv::waitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), TestEnv::waitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, TestEnv::waitMs)
