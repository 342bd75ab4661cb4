#include "platform/imsdk/ImSdkTestControl.h"

#include "platform/imsdk/ImSdkEngine.h"
#include "platform/imsdk/ImSdkJson.h"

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
    ImSdkEngine::instance().scriptResult(function, code, delayMs, false, std::string());
}

void scriptResult(const std::string &function, int32_t code, int delayMs, const std::string &json)
{
    ImSdkEngine::instance().scriptResult(function, code, delayMs, true, json);
}

void addUser(const std::string &identifier, const std::string &userSig)
{
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { world.addUser(identifier, userSig); });
}

bool setConvList(const std::string &identifier, const std::string &jsonArray)
{
    Json::Value array;
    if (!ImSdkJson::parse(jsonArray, array) || !array.isArray())
        return false;
    ImSdkEngine::instance().withWorld([&](ImSdkWorld &world) { world.setConversations(identifier, array); });
    return true;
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
        [event, jsonArray](const ImSdkEngine::Callbacks &callbacks, ImSdkWorld &) -> std::function<void()> {
            const auto slot = callbacks.convEvent;
            if (!slot.fn)
                return nullptr;
            return [slot, event, jsonArray] {
                slot.fn(event, jsonArray.c_str(), slot.userData);
            };
        },
        delayMs);
}

bool waitForIdle(int timeoutMs)
{
    return ImSdkEngine::instance().waitForIdle(timeoutMs);
}

} // namespace ImSdkTestControl
