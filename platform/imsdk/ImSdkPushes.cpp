/*
 * Turns a change of the world into a function to be run later. Each builder takes its callback
 * slot out of the table and copies it with the JSON text into a lambda, so running the push needs
 * neither the table nor the world. arrive() changes the world first and joins two such pushes into
 * one; scheduleArrivals() queues one arrive() per arrival on the engine, each with its own delay.
 */
#include "platform/imsdk/ImSdkPushes.h"

#include "platform/imsdk/ImSdkJson.h"

namespace ImSdkPushes {

Push newMessages(const Callbacks &callbacks, const std::string &jsonArray)
{
    // Unlike the other kinds, new messages can have several handlers; the whole list is copied, so
    // a handler registered after this point misses this push.
    const auto handlers = callbacks.recvNewMsg;
    if (handlers.empty())
        return nullptr;
    return [handlers, jsonArray] {
        for (const auto &slot : handlers)
            slot.fn(jsonArray.c_str(), slot.userData);
    };
}

Push conversationEvent(const Callbacks &callbacks, TIMConvEvent event, const std::string &jsonArray)
{
    const auto slot = callbacks.convEvent;
    if (!slot.fn)
        return nullptr;
    // The lambda owns the text, so the pointer given to the callback holds good only while the
    // lambda exists.
    return [slot, event, jsonArray] {
        slot.fn(event, jsonArray.c_str(), slot.userData);
    };
}

Push revoked(const Callbacks &callbacks, const std::string &jsonArray)
{
    const auto slot = callbacks.msgRevoke;
    if (!slot.fn)
        return nullptr;
    return [slot, jsonArray] {
        slot.fn(jsonArray.c_str(), slot.userData);
    };
}

Push uploadProgress(const Callbacks &callbacks, const std::string &jsonMessage, uint32_t index,
                    uint32_t current, uint32_t total)
{
    const auto slot = callbacks.msgElemUploadProgress;
    if (!slot.fn)
        return nullptr;
    return [slot, jsonMessage, index, current, total] {
        slot.fn(jsonMessage.c_str(), index, current, total, slot.userData);
    };
}

Push friendAdded(const Callbacks &callbacks, const std::string &jsonArray)
{
    const auto slot = callbacks.onAddFriend;
    if (!slot.fn)
        return nullptr;
    return [slot, jsonArray] {
        slot.fn(jsonArray.c_str(), slot.userData);
    };
}

Push arrive(ImSdkWorld &world, const Callbacks &callbacks, const std::string &owner, int convType,
            const std::string &convId, const Json::Value &message)
{
    Json::Value messages(Json::arrayValue);
    // Stored before the conversation is read, so the update event describes the conversation after
    // this message went in.
    messages.append(world.addMessage(owner, convType, convId, message));
    Json::Value conversations(Json::arrayValue);
    conversations.append(world.conversation(owner, convType, convId));
    const Push delivered = newMessages(callbacks, ImSdkJson::write(messages));
    const Push event = conversationEvent(callbacks, TIMConvEvent_Updated, ImSdkJson::write(conversations));
    // Either part may be null, and calling an empty std::function throws, hence the two checks.
    return [delivered, event] {
        if (delivered)
            delivered();
        if (event)
            event();
    };
}

void scheduleArrivals(ImSdkEngine &engine, const std::string &owner,
                      std::vector<ImSdkWorld::Arrival> arrivals)
{
    for (auto &arrival : arrivals) {
        engine.push(
            [owner, arrival](const Callbacks &callbacks, ImSdkWorld &world) -> Push {
                // Whoever is logged in by then gets only what is theirs.
                if (world.currentUser() != owner)
                    return nullptr;
                return arrive(world, callbacks, owner, arrival.convType, arrival.convId, arrival.message);
            },
            arrival.delayMs);
    }
}

} // namespace ImSdkPushes
