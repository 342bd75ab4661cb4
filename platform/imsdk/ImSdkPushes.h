#pragma once

#include "platform/imsdk/ImSdkEngine.h"

#include <json/json.h>

#include <functional>
#include <string>

// The pushes the library sends when its world changes, built under the
// engine's lock from the callbacks registered then and run after it is
// released. A push whose callback is not registered does nothing.
namespace ImSdkPushes {

using Callbacks = ImSdkEngine::Callbacks;
using Push = std::function<void()>;

Push newMessages(const Callbacks &callbacks, const std::string &jsonArray);
Push conversationEvent(const Callbacks &callbacks, TIMConvEvent event, const std::string &jsonArray);
Push revoked(const Callbacks &callbacks, const std::string &jsonArray);
Push uploadProgress(const Callbacks &callbacks, const std::string &jsonMessage, uint32_t index,
                    uint32_t current, uint32_t total);
Push friendAdded(const Callbacks &callbacks, const std::string &jsonArray);

// A message that reaches the logged-in owner: stored in the world, then the
// new-message push and the conversation's update event.
Push arrive(ImSdkWorld &world, const Callbacks &callbacks, const std::string &owner, int convType,
            const std::string &convId, const Json::Value &message);

// Queues the arrivals the world keeps for owner's login.
void scheduleArrivals(ImSdkEngine &engine, const std::string &owner,
                      std::vector<ImSdkWorld::Arrival> arrivals);

} // namespace ImSdkPushes
