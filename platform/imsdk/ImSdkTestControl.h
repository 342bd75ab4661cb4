#pragma once

#include "platform/imsdk/ImSdkTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// Test hooks of the in-process IM library: what was called, what the next
// calls answer, what the in-memory world holds, and pushes to inject. Texts
// are UTF-8. Scripts are queued per function and each is used by one call.
namespace ImSdkTestControl {

struct Call
{
    std::string function;               // e.g. "TIMLogin"
    std::vector<std::string> arguments; // text arguments as passed; numbers in decimal
};

// A scripted delay that never delivers the result.
constexpr int kNoAnswer = -1;

// Back to a fresh library: not initialised, no callbacks, empty world, empty
// call log, no scripts. Pending results and pushes are dropped, and a callback
// that is running has finished when it returns.
void reset();

// Every library call in order, setters of callbacks included.
std::vector<Call> calls();
std::vector<Call> callsTo(const std::string &function);
std::vector<std::string> callNames();
void clearCalls();

// The next call of function returns returnCode at once and does nothing else
// (0 lets the call run normally).
void scriptReturn(const std::string &function, int returnCode);

// The next accepted call of function reports code to its callback after
// delayMs (kNoAnswer: never). A non-zero code leaves the world unchanged; with
// json, the callback gets that text in place of the natural result.
void scriptResult(const std::string &function, int32_t code, int delayMs = 0);
void scriptResult(const std::string &function, int32_t code, int delayMs, const std::string &json);

// An account that accepts only this signature at login (other accounts accept
// any non-empty one).
void addUser(const std::string &identifier, const std::string &userSig);

// The conversations TIMConvGetConvList reports to this account; false, and
// nothing changed, when the text is not a JSON array.
bool setConvList(const std::string &identifier, const std::string &jsonArray);

bool isInitialised();
uint64_t sdkAppId();
std::string loggedInUser(); // empty when nobody is logged in

// Pushes, delivered on the callback thread while the library is initialised
// and a callback of their kind is registered. A kick-off also logs the user out.
void pushKickedOffline(int delayMs = 0);
void pushConvEvent(TIMConvEvent event, const std::string &jsonArray, int delayMs = 0);

// Waits until no result or push is queued or running; false on time-out.
// Results scripted with kNoAnswer do not count.
bool waitForIdle(int timeoutMs = 5000);

} // namespace ImSdkTestControl
