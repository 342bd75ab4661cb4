#pragma once

#include "network/net/ImServerDefine.h"

#include <json/json.h>

// The JSON the application hands to the IM library for a message to send and
// for a message locator. Texts and paths are written as UTF-8.
namespace ImJsonWriter {

// {"message_elem_array": [...], "message_client_time": now, "message_server_time": now}; each element
// carries "elem_type" and the keys of its kind that a sender fills (text, image, file, video).
Json::Value writeMsgForSend(const ImServerDefine::MsgC2CMsg &msg);
// The locator that finds msg again; "message_locator_is_revoked" is true exactly for status 6.
Json::Value writeMsgLocator(const ImServerDefine::MsgC2CMsg &msg);
// Compact JSON text.
std::string toText(const Json::Value &value);

} // namespace ImJsonWriter
