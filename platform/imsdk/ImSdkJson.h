#pragma once

#include <json/json.h>

#include <string>

// JSON text in and out of the IM library. Parsing never throws.
namespace ImSdkJson {

bool parse(const std::string &text, Json::Value &root);
std::string write(const Json::Value &value);

} // namespace ImSdkJson
