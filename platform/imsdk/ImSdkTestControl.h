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

// World set-up. Texts are JSON objects with the library's keys; false, and
// nothing changed, when one does not parse as the object it should be.
bool setProfile(const std::string &jsonProfile);
bool setGroup(const std::string &jsonGroupInfo);
void removeGroup(const std::string &groupId); // its information then reports the code 10010
// Appends a message to identifier's conversation (created when missing) as
// the library stores it; returns the stored message, empty when json is not an object.
std::string addMessage(const std::string &identifier, int convType, const std::string &convId,
                       const std::string &jsonMessage);
// identifier's conversation object, empty when there is none.
std::string conversation(const std::string &identifier, int convType, const std::string &convId);
void storeFile(const std::string &fileId, const std::string &bytes);
bool hasStoredFile(const std::string &fileId, std::string *bytes = nullptr);
// Where a stored file lies, empty when there is none: a large file is
// compared there rather than read whole.
std::string storedFilePath(const std::string &fileId);
bool addFriendRequest(const std::string &identifier, const std::string &jsonPendency);
bool isFriend(const std::string &identifier, const std::string &friendId);
// Adds the world of a seed file, as TIMInit does for TORVALE_IM_WORLD.
bool loadWorld(const std::string &path);

bool isInitialised();
uint64_t sdkAppId();
std::string loggedInUser(); // empty when nobody is logged in

// Pushes, delivered on the callback thread while the library is initialised
// and a callback of their kind is registered. A kick-off also logs the user out.
void pushKickedOffline(int delayMs = 0);
void pushConvEvent(TIMConvEvent event, const std::string &jsonArray, int delayMs = 0);
// Raw texts as the library would hand them over; they need not parse.
void pushNewMsg(const std::string &jsonArray, int delayMs = 0);
void pushMsgUpdate(const std::string &jsonArray, int delayMs = 0);
void pushReadReceipt(const std::string &jsonArray, int delayMs = 0);
void pushRevoke(const std::string &jsonArray, int delayMs = 0);
void pushUploadProgress(const std::string &jsonMessage, uint32_t index, uint32_t current, uint32_t total,
                        int delayMs = 0);
void pushGroupTips(const std::string &jsonObject, int delayMs = 0);
void pushAddFriend(const std::string &jsonArray, int delayMs = 0);
void pushFriendAddRequest(const std::string &jsonArray, int delayMs = 0);
void pushNetworkStatus(TIMNetworkStatus status, int32_t code, const std::string &desc, int delayMs = 0);
// A message that reaches the logged-in identifier: stored in its world,
// then the new-message push and the conversation's update event. Nothing
// happens when identifier is not logged in by then.
void receiveMessage(const std::string &identifier, int convType, const std::string &convId,
                    const std::string &jsonMessage, int delayMs = 0);

// Waits until no result or push is queued or running; false on time-out.
// Results scripted with kNoAnswer do not count.
bool waitForIdle(int timeoutMs = 30000);

} // namespace ImSdkTestControl
