/*
 * Converts between text and jsoncpp values, building a fresh reader or writer for each call and
 * keeping no state between calls.
 */
#include "platform/imsdk/ImSdkJson.h"

#include <exception>
#include <memory>

namespace ImSdkJson {

bool parse(const std::string &text, Json::Value &root)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, nullptr))
            return false;
    } catch (const std::exception &) {
        // The reader throws instead of failing on nesting deeper than its limit.
        return false;
    }
    // Assigned only after a successful parse, so on failure the caller's root keeps its old value.
    root = parsed;
    return true;
}

std::string write(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace ImSdkJson
