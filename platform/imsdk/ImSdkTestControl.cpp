/*
 * Drives the library's shared engine from test code. State is read and changed through
 * withWorld(), which runs a lambda on the in-memory world; where a JSON argument is checked, that
 * happens first, so text that fails leaves the world untouched. Pushes are queued with a delay as
 * functions that see the callbacks and the world only when their turn comes, and return the call
 * to make, or null for none. Apart from the engine, this code keeps no state of its own.
 */
#include "platform/imsdk/ImSdkTestControl.h"

#include "platform/imsdk/ImSdkEngine.h"
#include "platform/imsdk/ImSdkJson.h"
#include "platform/imsdk/ImSdkPushes.h"
#include "platform/imsdk/ImSdkStoredFile.h"

namespace ImSdkTestControl {

void reset()
{
    ImSdkEngine::instance().reset();
}

std::vector<Call> calls()
{
    std::vector<Call> result;
    for (const auto &call : ImSdkEngine::instance().calls())
        result.push_back({call.function, call.arguments});
    return result;
}

std::vector<Call> callsTo(const std::string &function)
{
    std::vector<Call> result;
    for (const auto &call : calls()) {
        if (call.function == function)
            result.push_back(call);
    }
    return result;
}

std::vector<std::string> callNames()
{
    std::vector<std::string> result;
    for (const auto &call : ImSdkEngine::instance().calls())
        result.push_back(call.function);
    return result;
}

void clearCalls()
{
    ImSdkEngine::instance().clearCalls();
}

void scriptReturn(const std::string &function, int returnCode)
{
    ImSdkEngine::instance().scriptReturn(function, returnCode);
}

void scriptResult(const std::string &function, int32_t code, int delayMs)
{
    // false marks the text beside it as not given, so the callback still gets the natural result.
    ImSdkEngine::instance().scriptResult(function, code, delayMs, false, std::string());
}

void scriptResult(const std::string &function, int32_t code, int delayMs, const std::string &json)
{
    // true whatever json holds: an empty text passed here is a replacement too, unlike in the
    // overload without json.
    ImSdkEngine::instance().scriptResult(function, code, delayMs, true, json);
}

void addUser(const std::string &identifier, const std::string &userSig)
{
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { world.addUser(identifier, userSig); });
}

bool setConvList(const std::string &identifier, const std::string &jsonArray)
{
    Json::Value array;
    // Valid JSON is not enough: "{}" parses but is no array, so it returns false before the world
    // is touched.
    if (!ImSdkJson::parse(jsonArray, array) || !array.isArray())
        return false;
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { world.setConversations(identifier, array); });
    return true;
}

namespace {

bool parseObject(const std::string &text, Json::Value &object)
{
    // object is overwritten by text that parses, even on a false return: "[1]" leaves an array in
    // it. Callers therefore drop the value on failure.
    return ImSdkJson::parse(text, object) && object.isObject();
}

// Delivers a push to the one callback of its kind that is registered.
template <typename Callback, typename Call>
void pushTo(ImSdkEngine::Slot<Callback> ImSdkEngine::Callbacks::*member, Call call, int delayMs)
{
    // member picks the slot, and call adapts its signature to the arguments the caller captured.
    // The slot is looked up when the push's turn comes, not here, so a callback registered in the
    // meantime still gets the push and one replaced before then does not.
    ImSdkEngine::instance().push(
        [member, call](const ImSdkEngine::Callbacks &callbacks, ImSdkWorld &) -> std::function<void()> {
            const auto slot = callbacks.*member;
            if (!slot.fn)
                return nullptr;
            return [slot, call] {
                call(slot.fn, slot.userData);
            };
        },
        delayMs);
}

} // namespace

bool setProfile(const std::string &jsonProfile)
{
    Json::Value profile;
    // The shape is checked first because looking up a key in an array or a number is an error in
    // jsoncpp. A missing key reads as null, which is not a string, so it is refused as well.
    if (!parseObject(jsonProfile, profile) || !profile["user_profile_identifier"].isString())
        return false;
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { world.setProfile(profile); });
    return true;
}

bool setGroup(const std::string &jsonGroupInfo)
{
    Json::Value info;
    if (!parseObject(jsonGroupInfo, info) || !info["group_detial_info_group_id"].isString())
        return false;
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { world.setGroup(info); });
    return true;
}

void removeGroup(const std::string &groupId)
{
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { world.removeGroup(groupId); });
}

std::string addMessage(const std::string &identifier, int convType, const std::string &convId,
                       const std::string &jsonMessage)
{
    Json::Value message;
    if (!parseObject(jsonMessage, message))
        return std::string();
    Json::Value stored;
    // stored is captured by reference and read right after, which relies on withWorld() running
    // the lambda before it returns.
    ImSdkEngine::instance().withWorld(
        [&](ImSdkWorld &world) { stored = world.addMessage(identifier, convType, convId, message); });
    return ImSdkJson::write(stored);
}

std::string conversation(const std::string &identifier, int convType, const std::string &convId)
{
    Json::Value found;
    ImSdkEngine::instance().withWorld(
        [&](ImSdkWorld &world) { found = world.conversation(identifier, convType, convId); });
    // A null value would be written as the text "null", so a missing conversation is turned into
    // an empty string here.
    return found.isNull() ? std::string() : ImSdkJson::write(found);
}

void storeFile(const std::string &fileId, const std::string &bytes)
{
    // The bytes go to disk before withWorld() is entered, which keeps slow file work out of the
    // engine's lock. If that fails, file is null and the world stays as it was.
    auto file = ImSdkStoredFile::fromBytes(bytes);
    if (file)
        ImSdkEngine::instance().withWorld(
            [&](ImSdkWorld &world) { world.storeFile(std::move(file), fileId); });
}

namespace {

// Takes a share in the file inside withWorld(), so that the caller can read it afterwards even if
// the world drops it meanwhile: the file leaves the disk only with its last owner.
std::shared_ptr<const ImSdkStoredFile> storedFile(const std::string &fileId)
{
    std::shared_ptr<const ImSdkStoredFile> file;
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { file = world.storedFile(fileId); });
    return file;
}

} // namespace

bool hasStoredFile(const std::string &fileId, std::string *bytes)
{
    const auto file = storedFile(fileId);
    // bytes is filled only when the file exists; otherwise the caller's string keeps its value.
    // With a null pointer the file's existence is checked without reading it.
    if (file && bytes)
        *bytes = file->bytes();
    return bool(file);
}

std::string storedFilePath(const std::string &fileId)
{
    // The share taken here ends with the return, so the path stays usable only while the world, or
    // another owner, still holds the file.
    const auto file = storedFile(fileId);
    return file ? file->path() : std::string();
}

bool addFriendRequest(const std::string &identifier, const std::string &jsonPendency)
{
    Json::Value pendency;
    if (!parseObject(jsonPendency, pendency))
        return false;
    ImSdkEngine::instance().withWorld(
        [&](ImSdkWorld &world) { world.addFriendRequest(identifier, pendency); });
    return true;
}

bool isFriend(const std::string &identifier, const std::string &friendId)
{
    bool result = false;
    ImSdkEngine::instance().withWorld(
        [&](ImSdkWorld &world) { result = world.isFriend(identifier, friendId); });
    return result;
}

bool loadWorld(const std::string &path)
{
    bool loaded = false;
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) {
        std::string error;
        loaded = world.load(path, error);
    });
    return loaded;
}

bool isInitialised()
{
    return ImSdkEngine::instance().isInitialised();
}

uint64_t sdkAppId()
{
    return ImSdkEngine::instance().sdkAppId();
}

std::string loggedInUser()
{
    std::string user;
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { user = world.currentUser(); });
    return user;
}

void pushKickedOffline(int delayMs)
{
    ImSdkEngine::instance().push(
        [](const ImSdkEngine::Callbacks &callbacks, ImSdkWorld &world) -> std::function<void()> {
            // Signs out before the slot is looked at, so the user is logged out even with no
            // callback registered, and already is when the callback runs. pushTo() does not fit
            // here, since it leaves the world alone.
            world.signOut();
            const auto slot = callbacks.kickedOffline;
            if (!slot.fn)
                return nullptr;
            return [slot] {
                slot.fn(slot.userData);
            };
        },
        delayMs);
}

void pushConvEvent(TIMConvEvent event, const std::string &jsonArray, int delayMs)
{
    ImSdkEngine::instance().push(
        [event, jsonArray](const ImSdkEngine::Callbacks &callbacks, ImSdkWorld &) {
            return ImSdkPushes::conversationEvent(callbacks, event, jsonArray);
        },
        delayMs);
}

void pushNewMsg(const std::string &jsonArray, int delayMs)
{
    // pushTo() serves a kind with one slot, while new messages have a list of them.
    ImSdkEngine::instance().push(
        [jsonArray](const ImSdkEngine::Callbacks &callbacks, ImSdkWorld &) {
            return ImSdkPushes::newMessages(callbacks, jsonArray);
        },
        delayMs);
}

void pushMsgUpdate(const std::string &jsonArray, int delayMs)
{
    pushTo(
        &ImSdkEngine::Callbacks::msgUpdate,
        [jsonArray](TIMMsgUpdateCallback fn, const void *userData) { fn(jsonArray.c_str(), userData); },
        delayMs);
}

void pushReadReceipt(const std::string &jsonArray, int delayMs)
{
    pushTo(
        &ImSdkEngine::Callbacks::msgReadedReceipt,
        [jsonArray](TIMMsgReadedReceiptCallback fn, const void *userData) {
            fn(jsonArray.c_str(), userData);
        },
        delayMs);
}

void pushRevoke(const std::string &jsonArray, int delayMs)
{
    pushTo(
        &ImSdkEngine::Callbacks::msgRevoke,
        [jsonArray](TIMMsgRevokeCallback fn, const void *userData) { fn(jsonArray.c_str(), userData); },
        delayMs);
}

void pushUploadProgress(const std::string &jsonMessage, uint32_t index, uint32_t current, uint32_t total,
                        int delayMs)
{
    // Everything is captured by value, as these parameters may be gone by the time the push runs.
    pushTo(
        &ImSdkEngine::Callbacks::msgElemUploadProgress,
        [=](TIMMsgElemUploadProgressCallback fn, const void *userData) {
            fn(jsonMessage.c_str(), index, current, total, userData);
        },
        delayMs);
}

void pushGroupTips(const std::string &jsonObject, int delayMs)
{
    pushTo(
        &ImSdkEngine::Callbacks::groupTipsEvent,
        [jsonObject](TIMGroupTipsEventCallback fn, const void *userData) {
            fn(jsonObject.c_str(), userData);
        },
        delayMs);
}

void pushAddFriend(const std::string &jsonArray, int delayMs)
{
    pushTo(
        &ImSdkEngine::Callbacks::onAddFriend,
        [jsonArray](TIMOnAddFriendCallback fn, const void *userData) { fn(jsonArray.c_str(), userData); },
        delayMs);
}

void pushFriendAddRequest(const std::string &jsonArray, int delayMs)
{
    pushTo(
        &ImSdkEngine::Callbacks::friendAddRequest,
        [jsonArray](TIMFriendAddRequestCallback fn, const void *userData) {
            fn(jsonArray.c_str(), userData);
        },
        delayMs);
}

void pushNetworkStatus(TIMNetworkStatus status, int32_t code, const std::string &desc, int delayMs)
{
    pushTo(
        &ImSdkEngine::Callbacks::networkStatus,
        [=](TIMNetworkStatusListenerCallback fn, const void *userData) {
            fn(status, code, desc.c_str(), userData);
        },
        delayMs);
}

void receiveMessage(const std::string &identifier, int convType, const std::string &convId,
                    const std::string &jsonMessage, int delayMs)
{
    Json::Value message;
    // Parsed now rather than on delivery, so bad text queues nothing.
    if (!parseObject(jsonMessage, message))
        return;
    ImSdkEngine::instance().push(
        [=](const ImSdkEngine::Callbacks &callbacks, ImSdkWorld &world) -> std::function<void()> {
            // The user is compared at delivery: a message queued with 50 ms for a user who logs
            // out after 20 ms is neither stored nor pushed.
            if (world.currentUser() != identifier)
                return nullptr;
            return ImSdkPushes::arrive(world, callbacks, identifier, convType, convId, message);
        },
        delayMs);
}

bool waitForIdle(int timeoutMs)
{
    return ImSdkEngine::instance().waitForIdle(timeoutMs);
}

} // namespace ImSdkTestControl
