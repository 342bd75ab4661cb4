/*
 * Builds the JSON for sending a message and for locating one. writeMsgForSend() turns each element
 * of the message into an object through writeElem(), while writeMsgLocator() copies the fields
 * that identify a message. Both return a Json::Value tree, which toText() turns into a string.
 */
#include "im/net/ImJsonWriter.h"

#include <QDateTime>

using namespace ImServerDefine;

namespace {

Json::Value utf8Value(const QString &text)
{
    return Json::Value(text.toStdString());
}

// Keys go beside "elem_type" in one flat object, the layout ImJsonReader reads. Ids, URLs and
// download flags are not written, and a type without a case gets only its number.
Json::Value writeElem(const MsgElemInfo &elem)
{
    Json::Value object(Json::objectValue);
    object["elem_type"] = elem.elem_type;
    switch (elem.elem_type) {
    case 0:
        object["text_elem_content"] = utf8Value(elem.text_elem_content);
        break;
    case 1:
        object["image_elem_orig_path"] = utf8Value(elem.image.image_elem_orig_path);
        object["image_elem_level"] = Json::UInt(elem.image.image_elem_level);
        object["image_elem_format"] = elem.image.image_elem_format;
        break;
    case 4:
        object["file_elem_file_path"] = utf8Value(elem.file.file_elem_file_path);
        object["file_elem_file_name"] = utf8Value(elem.file.file_elem_file_name);
        object["file_elem_file_size"] = elem.file.file_elem_file_size;
        break;
    case 9: {
        const VideoElemInfo &video = elem.video;
        object["video_elem_video_type"] = utf8Value(video.video_elem_video_type);
        object["video_elem_video_size"] = Json::UInt(video.video_elem_video_size);
        object["video_elem_video_duration"] = Json::UInt(video.video_elem_video_duration);
        object["video_elem_video_path"] = utf8Value(video.video_elem_video_path);
        object["video_elem_image_type"] = utf8Value(video.video_elem_image_type);
        object["video_elem_image_size"] = Json::UInt(video.video_elem_image_size);
        object["video_elem_image_width"] = Json::UInt(video.video_elem_image_width);
        object["video_elem_image_height"] = Json::UInt(video.video_elem_image_height);
        object["video_elem_image_path"] = utf8Value(video.video_elem_image_path);
        break;
    }
    default:
        break;
    }
    return object;
}

} // namespace

namespace ImJsonWriter {

Json::Value writeMsgForSend(const MsgC2CMsg &msg)
{
    Json::Value object(Json::objectValue);
    // Created as an array so that a message without elements gives [] and not null.
    Json::Value elements(Json::arrayValue);
    for (const MsgElemInfo &elem : msg.message_elem_array)
        elements.append(writeElem(elem));
    object["message_elem_array"] = elements;
    // A single clock reading, in whole seconds since 1970 UTC, so both keys agree. The times
    // stored in msg are not used.
    const Json::Int64 now = QDateTime::currentSecsSinceEpoch();
    object["message_client_time"] = now;
    object["message_server_time"] = now;
    return object;
}

Json::Value writeMsgLocator(const MsgC2CMsg &msg)
{
    Json::Value locator(Json::objectValue);
    locator["message_locator_is_revoked"] = msg.message_status == 6;
    // The 64-bit type keeps values above 4294967295 whole, here and for the sequence, random and
    // unique numbers below.
    locator["message_locator_time"] = Json::UInt64(msg.message_server_time);
    locator["message_locator_seq"] = Json::UInt64(msg.message_seq);
    locator["message_locator_is_self"] = msg.message_is_from_self;
    locator["message_locator_rand"] = Json::UInt64(msg.message_rand);
    locator["message_locator_unique_id"] = Json::UInt64(msg.message_unique_id);
    return locator;
}

std::string toText(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace ImJsonWriter
