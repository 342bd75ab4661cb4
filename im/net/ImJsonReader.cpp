/*
 * Turns JSON from the IM library into plain ImServerDefine records. parse() makes a Json::Value
 * tree from text, and the read functions walk such a tree key by key through text(), number() and
 * flag(), which look keys up with member() and fall back to a default when a value does not fit.
 * Nested objects go to a further reader: a conversation reads its last message, which reads its
 * elements, which branch on their type. Group tips and group reports also get ready-made display
 * lines, built once their other fields are filled.
 */
#include "im/net/ImJsonReader.h"

#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <type_traits>

using namespace ImServerDefine;

namespace {

// Returns a reference into object, so the result must not outlive it. A missing key, or a value
// that is no JSON object, gives a shared null value instead. As null is no object either, lookups
// can be nested: when an outer key is absent, the inner lookups give null too and the reader
// yields a record of defaults.
const Json::Value &member(const Json::Value &object, const char *key)
{
    // Static because a reference to it is returned; an ordinary local would be gone by then.
    static const Json::Value null;
    // Json::Value::find() raises an error on arrays, strings and numbers, so the kind is tested
    // first.
    if (!object.isObject())
        return null;
    const Json::Value *found = object.find(key, key + std::strlen(key));
    return found ? *found : null;
}

// Strings as they stand, numbers as their decimal text, booleans as "true" or "false".
QString text(const Json::Value &object, const char *key)
{
    const Json::Value &value = member(object, key);
    // asString() throws for arrays and objects, so only these kinds reach it; the rest, null
    // included, give an empty string.
    if (value.isString() || value.isNumeric() || value.isBool())
        return QString::fromStdString(value.asString());
    return QString();
}

// Reads an integer field without wrapping: a value that T cannot hold gives 0, not its low bits.
// For uint32_t, -1 and 4294967296 both give 0; for int, 2.9 gives 2. Digits inside a string are
// not converted, so "5" gives 0 as well. The caller cannot tell a real 0 from a missing or unfit
// value.
template <typename T> T number(const Json::Value &object, const char *key)
{
    static_assert(std::is_integral<T>::value, "integer fields only");
    using Limits = std::numeric_limits<T>;
    const Json::Value &value = member(object, key);
    if (value.isBool())
        return value.asBool() ? 1 : 0;
    if (!value.isNumeric())
        return 0;
    // A real with a whole value, such as 3.0, also counts as isInt64() in jsoncpp and takes this
    // exact path, not the one through double.
    if (value.isInt64()) {
        const int64_t n = value.asInt64();
        // An unsigned T has no room for a negative value, so signedness decides first; for int, -5
        // then passes the check against -2147483648.
        if (n < 0)
            return (Limits::is_signed && n >= static_cast<int64_t>(Limits::min())) ? static_cast<T>(n) : 0;
        // n is not negative here, so both sides can be compared as uint64_t. Comparing as int64_t
        // would turn the maximum of uint64_t into -1 and refuse every value.
        return static_cast<uint64_t>(n) <= static_cast<uint64_t>(Limits::max()) ? static_cast<T>(n) : 0;
    }
    // Only values from 9223372036854775808 up get here, since smaller ones passed isInt64(). A
    // uint64_t field keeps them; int and uint32_t fields get 0.
    if (value.isUInt64()) {
        const uint64_t n = value.asUInt64();
        return n <= static_cast<uint64_t>(Limits::max()) ? static_cast<T>(n) : 0;
    }
    // A number with a fraction, or beyond 64 bits: its whole part when it fits.
    const double d = value.asDouble();
    // Converting a double outside T's range is undefined in C++, so the range is tested before the
    // cast. The upper test is strict because the largest uint64_t becomes 18446744073709551616 as
    // a double, one more than fits.
    if (d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()))
        return static_cast<T>(d);
    return 0;
}

// Accepts a boolean or a number, where anything but zero is true: 1 and 0.5 give true, 0 gives
// false. Strings do not convert, so the text "true" gives false.
bool flag(const Json::Value &object, const char *key)
{
    const Json::Value &value = member(object, key);
    if (value.isBool())
        return value.asBool();
    if (value.isNumeric())
        return value.asDouble() != 0.0;
    return false;
}

// Decides for readMsgElemList() whether a custom element is kept. One of these five fields is
// enough; the others do not count, so a payload with just a title and content is left out. If the
// payload did not parse, the fields are still empty and the element fails here too.
bool carriesPayload(const CustomElemData &data)
{
    return !data.fromUserId.isEmpty() || !data.moduleId.isEmpty() || !data.msgType.isEmpty() ||
           !data.pushType.isEmpty() || !data.memberAccount.isEmpty();
}

// Builds display lines from fields already read into info. Types 1, 2 and 3 (joined, left,
// removed) give one line per changed user, so two users joining give two lines. Type 6 goes
// through the recorded changes instead. Other types give an empty list.
QStringList groupTipTexts(const GroupTipsElemInfo &info)
{
    QStringList texts;
    switch (info.group_tips_elem_tip_type) {
    case 1:
        for (const auto &user : info.group_tips_elem_changed_user_info_array)
            texts << user.user_profile_nick_name + QStringLiteral(" 加入本群");
        break;
    case 2:
        for (const auto &user : info.group_tips_elem_changed_user_info_array)
            texts << user.user_profile_nick_name + QStringLiteral(" 退出群聊");
        break;
    case 3:
        for (const auto &user : info.group_tips_elem_changed_user_info_array)
            texts << QStringLiteral("管理员 将 ") + user.user_profile_nick_name + QStringLiteral(" 踢出群聊");
        break;
    case 6: {
        // Empty when the operator's profile is missing; the lines below then start with the verb.
        const QString op = info.group_tips_elem_op_user_info.user_profile_nick_name;
        for (const auto &change : info.group_tips_elem_group_change_info_array) {
            switch (change.group_tips_group_change_info_flag) {
            case 0:
                texts << QStringLiteral("未知的修改");
                break;
            case 1:
                // The name shown is the tip's own group name field, not the value stored in the
                // change entry.
                texts << op + QStringLiteral("修改群名为: ") + info.group_tips_elem_group_name;
                break;
            case 2:
                texts << op + QStringLiteral("修改了群简介");
                break;
            case 3:
                texts << op + QStringLiteral("修改了群公告");
                break;
            case 4:
                texts << op + QStringLiteral("修改了群头像");
                break;
            case 5:
                texts << op + QStringLiteral("修改群所有者");
                break;
            case 6:
                texts << op + QStringLiteral("修改群自定义信息");
                break;
            // An unlisted flag adds no line, so the texts can be fewer than the changes and must
            // not be matched to them by index.
            default:
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    return texts;
}

// Has a sentence for types 4 (removed by an administrator), 5 (group dissolved) and 8 (left the
// group). Other types give an empty string, which callers can test to see whether there is
// anything to show.
QString groupReportText(const GroupReportElemInfo &info)
{
    const QString &name = info.group_report_elem_group_name;
    switch (info.group_report_elem_report_type) {
    case 4:
        return QStringLiteral("你已被管理员踢出 ") + name + QStringLiteral(" 群");
    case 5:
        return name + QStringLiteral(" 被解散");
    case 8:
        return QStringLiteral("你已退出 ") + name + QStringLiteral(" 群");
    default:
        return QString();
    }
}

// The keys sit beside "elem_type" in the element itself, so readMsgElemInfo() passes the whole
// element, not a nested object. The size is kept as text here, while readFile() reads its size as
// a number.
SoundElemInfo readSound(const Json::Value &value)
{
    SoundElemInfo sound;
    sound.sound_elem_file_path = text(value, "sound_elem_file_path");
    sound.sound_elem_file_size = text(value, "sound_elem_file_size");
    sound.sound_elem_file_time = number<int>(value, "sound_elem_file_time");
    sound.sound_elem_file_id = text(value, "sound_elem_file_id");
    sound.sound_elem_business_id = number<int>(value, "sound_elem_business_id");
    sound.sound_elem_download_flag = number<int>(value, "sound_elem_download_flag");
    sound.sound_elem_url = text(value, "sound_elem_url");
    sound.sound_elem_task_id = number<int>(value, "sound_elem_task_id");
    return sound;
}

FileElemInfo readFile(const Json::Value &value)
{
    FileElemInfo file;
    file.file_elem_file_path = text(value, "file_elem_file_path");
    file.file_elem_file_name = text(value, "file_elem_file_name");
    file.file_elem_file_size = number<int>(value, "file_elem_file_size");
    file.file_elem_file_id = text(value, "file_elem_file_id");
    file.file_elem_business_id = number<int>(value, "file_elem_business_id");
    file.file_elem_download_flag = number<int>(value, "file_elem_download_flag");
    file.file_elem_url = text(value, "file_elem_url");
    file.file_elem_task_id = number<int>(value, "file_elem_task_id");
    return file;
}

// Describes three renditions, each with an id and a URL: original, thumb and large. Only the
// original has a local path, and only the thumb has a height and width.
ImageElemInfo readImage(const Json::Value &value)
{
    ImageElemInfo image;
    image.image_elem_orig_path = text(value, "image_elem_orig_path");
    image.image_elem_level = number<uint32_t>(value, "image_elem_level");
    image.image_elem_format = number<int>(value, "image_elem_format");
    image.image_elem_orig_id = text(value, "image_elem_orig_id");
    image.image_elem_thumb_id = text(value, "image_elem_thumb_id");
    image.image_elem_thumb_pic_height = number<int>(value, "image_elem_thumb_pic_height");
    image.image_elem_thumb_pic_width = number<int>(value, "image_elem_thumb_pic_width");
    image.image_elem_large_id = text(value, "image_elem_large_id");
    image.image_elem_orig_url = text(value, "image_elem_orig_url");
    image.image_elem_thumb_url = text(value, "image_elem_thumb_url");
    image.image_elem_large_url = text(value, "image_elem_large_url");
    return image;
}

// One record for two files, the video and an image, each with its own type, size, path, id,
// download flag and URL. The business id and task id appear once for both.
VideoElemInfo readVideo(const Json::Value &value)
{
    VideoElemInfo video;
    video.video_elem_video_type = text(value, "video_elem_video_type");
    video.video_elem_video_size = number<uint32_t>(value, "video_elem_video_size");
    video.video_elem_video_duration = number<uint32_t>(value, "video_elem_video_duration");
    video.video_elem_video_path = text(value, "video_elem_video_path");
    video.video_elem_video_id = text(value, "video_elem_video_id");
    video.video_elem_business_id = number<int>(value, "video_elem_business_id");
    video.video_elem_video_download_flag = number<int>(value, "video_elem_video_download_flag");
    video.video_elem_video_url = text(value, "video_elem_video_url");
    video.video_elem_image_type = text(value, "video_elem_image_type");
    video.video_elem_image_size = number<uint32_t>(value, "video_elem_image_size");
    video.video_elem_image_width = number<uint32_t>(value, "video_elem_image_width");
    video.video_elem_image_height = number<uint32_t>(value, "video_elem_image_height");
    video.video_elem_image_path = text(value, "video_elem_image_path");
    video.video_elem_image_id = text(value, "video_elem_image_id");
    video.video_elem_image_download_flag = number<int>(value, "video_elem_image_download_flag");
    video.video_elem_image_url = text(value, "video_elem_image_url");
    video.video_elem_task_id = number<uint32_t>(value, "video_elem_task_id");
    return video;
}

// Runs reader on each element in order and skips none. An element that is not an object still
// gives a record of defaults, so the list has the length of the array and the indexes match.
template <typename Record, typename Reader> QVector<Record> readList(const Json::Value &array, Reader reader)
{
    QVector<Record> list;
    if (!array.isArray())
        return list;
    for (const auto &element : array)
        list.append(reader(element));
    return list;
}

} // namespace

namespace ImJsonReader {

// Reads up to the terminating zero byte. A bare number or string can parse as well, so a caller
// that needs an object must test root itself, as readCustomElemInfo() does.
bool parse(const char *text, Json::Value &root)
{
    if (!text)
        return false;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Filled in place of root, so that a failure halfway leaves no partial tree with the caller.
    Json::Value parsed;
    try {
        if (!reader->parse(text, text + std::strlen(text), &parsed, nullptr))
            return false;
    } catch (const std::exception &) {
        // The reader throws instead of failing on nesting deeper than its limit.
        return false;
    }
    root = parsed;
    return true;
}

ConvInfo readConvInfo(const Json::Value &value)
{
    ConvInfo conv;
    conv.conv_active_time = number<uint64_t>(value, "conv_active_time");
    conv.conv_id = text(value, "conv_id");
    conv.conv_name = text(value, "conv_name");
    conv.conv_is_has_draft = flag(value, "conv_is_has_draft");
    conv.conv_is_has_lastmsg = flag(value, "conv_is_has_lastmsg");
    // Read whether or not conv_is_has_lastmsg is set. Without a message in the JSON this is a
    // record of defaults, so consult the flag before using it.
    conv.conv_last_msg = readMsgC2CMsg(member(value, "conv_last_msg"));
    conv.conv_owner = text(value, "conv_owner");
    conv.conv_type = number<uint32_t>(value, "conv_type");
    conv.conv_unread_num = number<uint64_t>(value, "conv_unread_num");
    return conv;
}

QVector<ConvInfo> readConvInfoList(const Json::Value &array)
{
    return readList<ConvInfo>(array, readConvInfo);
}

MsgC2CMsg readMsgC2CMsg(const Json::Value &value)
{
    MsgC2CMsg msg;
    msg.message_client_time = number<uint64_t>(value, "message_client_time");
    msg.message_conv_id = text(value, "message_conv_id");
    msg.message_conv_type = number<uint32_t>(value, "message_conv_type");
    msg.message_custom_int = number<uint32_t>(value, "message_custom_int");
    msg.message_custom_str = text(value, "message_custom_str");
    // Elements left out here are still present in raw, so a position in message_elem_array need
    // not match the position in the JSON array.
    readMsgElemList(member(value, "message_elem_array"), msg.message_elem_array);
    msg.message_is_from_self = flag(value, "message_is_from_self");
    msg.message_is_online_msg = flag(value, "message_is_online_msg");
    msg.message_is_peer_read = flag(value, "message_is_peer_read");
    msg.message_is_read = flag(value, "message_is_read");
    msg.message_priority = number<uint32_t>(value, "message_priority");
    msg.message_rand = number<uint64_t>(value, "message_rand");
    msg.message_sender = text(value, "message_sender");
    msg.message_seq = number<uint64_t>(value, "message_seq");
    msg.message_server_time = number<uint64_t>(value, "message_server_time");
    msg.message_status = number<uint32_t>(value, "message_status");
    msg.message_unique_id = number<uint64_t>(value, "message_unique_id");
    msg.message_sender_profile = readMsgUserProfile(member(value, "message_sender_profile"));
    // A full copy of the JSON, which also keeps keys that have no field in the record.
    msg.raw = value;
    return msg;
}

// The type number picks the one part of the record that is filled; the rest stays at its defaults,
// so check elem_type before using a part. An unlisted type keeps just its number.
MsgElemInfo readMsgElemInfo(const Json::Value &value)
{
    MsgElemInfo elem;
    // A missing "elem_type" reads as 0, so such an element is treated as text.
    elem.elem_type = number<int>(value, "elem_type");
    switch (elem.elem_type) {
    case 0:
        elem.text_elem_content = text(value, "text_elem_content");
        break;
    case 1:
        elem.image = readImage(value);
        break;
    case 2:
        elem.sound = readSound(value);
        break;
    case 3:
        elem.custom = readCustomElemInfo(value);
        break;
    case 4:
        elem.file = readFile(value);
        break;
    case 5:
        elem.groupTips = readGroupTipsElemInfo(value);
        break;
    case 8:
        elem.groupReport = readGroupReportElemInfo(value);
        break;
    case 9:
        elem.video = readVideo(value);
        break;
    default:
        break;
    }
    return elem;
}

// Adds to list without clearing it; pass an empty list to get the elements of this array alone.
void readMsgElemList(const Json::Value &array, QVector<MsgElemInfo> &list)
{
    if (!array.isArray())
        return;
    for (const auto &element : array) {
        MsgElemInfo elem = readMsgElemInfo(element);
        // Only type 3 is filtered. Elements of a type without a reader are kept, with nothing but
        // their number set.
        if (elem.elem_type == 3 && !carriesPayload(elem.custom.data))
            continue;
        list.append(elem);
    }
}

// Serves message senders, group operators and changed users alike. The null that member() gives
// for a missing key yields a profile of empty texts and zeros.
MsgUserProfile readMsgUserProfile(const Json::Value &value)
{
    MsgUserProfile profile;
    profile.user_profile_add_permission = number<uint32_t>(value, "user_profile_add_permission");
    profile.user_profile_birthday = number<uint32_t>(value, "user_profile_birthday");
    profile.user_profile_face_url = text(value, "user_profile_face_url");
    profile.user_profile_gender = number<uint32_t>(value, "user_profile_gender");
    profile.user_profile_identifier = text(value, "user_profile_identifier");
    profile.user_profile_level = number<uint32_t>(value, "user_profile_level");
    profile.user_profile_nick_name = text(value, "user_profile_nick_name");
    profile.user_profile_role = number<uint32_t>(value, "user_profile_role");
    profile.user_profile_self_signature = text(value, "user_profile_self_signature");
    return profile;
}

// The "custom_elem_data" value is a string that itself holds JSON, so it takes a second parse. If
// that string is {"pushType":"51"}, data.pushType becomes "51".
CustomElemInfo readCustomElemInfo(const Json::Value &value)
{
    CustomElemInfo custom;
    custom.custom_elem_sound = text(value, "custom_elem_sound");
    custom.custom_elem_ext = text(value, "custom_elem_ext");
    custom.custom_elem_desc = text(value, "custom_elem_desc");
    const Json::Value &data = member(value, "custom_elem_data");
    Json::Value payload;
    // The order of the tests matters: asCString() throws unless the value is a string, and payload
    // means something only after parse() succeeds. When a test fails, custom.data keeps its
    // defaults and readMsgElemList() drops the element.
    if (data.isString() && parse(data.asCString(), payload) && payload.isObject())
        custom.data = readCustomElemData(payload);
    return custom;
}

// All fields are text, so numbers in the payload convert: a pushType sent as 51 or as "51" gives
// "51" either way, the form that ImPushType compares.
CustomElemData readCustomElemData(const Json::Value &value)
{
    CustomElemData data;
    data.fromUserId = text(value, "fromUserId");
    data.fromUserName = text(value, "fromUserName");
    data.userId = text(value, "userId");
    data.moduleIdName = text(value, "moduleIdName");
    data.title = text(value, "title");
    data.content = text(value, "content");
    data.moduleId = text(value, "moduleId");
    data.msgType = text(value, "msgType");
    data.pushType = text(value, "pushType");
    data.memberAccount = text(value, "memberAccount");
    return data;
}

// Used for the operator's member entry in both group tips and group reports.
GroupMemberInfo readGroupMemberInfo(const Json::Value &value)
{
    GroupMemberInfo info;
    info.group_member_info_identifier = text(value, "group_member_info_identifier");
    info.group_member_info_join_time = number<uint32_t>(value, "group_member_info_join_time");
    info.group_member_info_member_role = number<uint32_t>(value, "group_member_info_member_role");
    info.group_member_info_msg_flag = number<uint32_t>(value, "group_member_info_msg_flag");
    info.group_member_info_msg_seq = number<uint32_t>(value, "group_member_info_msg_seq");
    info.group_member_info_name_card = text(value, "group_member_info_name_card");
    info.group_member_info_shutup_time = number<uint32_t>(value, "group_member_info_shutup_time");
    return info;
}

// Adds to list without clearing it. Each element gives an entry; one without a flag reads as 0,
// which groupTipTexts() shows as an unknown change.
void readGroupTipsChangeInfoList(const Json::Value &array, QVector<GroupTipsChangeInfo> &list)
{
    if (!array.isArray())
        return;
    for (const auto &element : array) {
        GroupTipsChangeInfo change;
        change.group_tips_group_change_info_flag =
            number<uint32_t>(element, "group_tips_group_change_info_flag");
        change.group_tips_group_change_info_value = text(element, "group_tips_group_change_info_value");
        change.group_tips_group_change_info_key = text(element, "group_tips_group_change_info_key");
        list.append(change);
    }
}

GroupTipsElemInfo readGroupTipsElemInfo(const Json::Value &value)
{
    GroupTipsElemInfo info;
    info.elem_type = number<int>(value, "elem_type");
    readGroupTipsChangeInfoList(member(value, "group_tips_elem_group_change_info_array"),
                                info.group_tips_elem_group_change_info_array);
    info.group_tips_elem_group_id = text(value, "group_tips_elem_group_id");
    info.group_tips_elem_group_name = text(value, "group_tips_elem_group_name");
    info.group_tips_elem_member_num = number<uint32_t>(value, "group_tips_elem_member_num");
    info.group_tips_elem_op_group_memberinfo =
        readGroupMemberInfo(member(value, "group_tips_elem_op_group_memberinfo"));
    info.group_tips_elem_op_user = text(value, "group_tips_elem_op_user");
    info.group_tips_elem_op_user_info = readMsgUserProfile(member(value, "group_tips_elem_op_user_info"));
    const Json::Value &changedUsers = member(value, "group_tips_elem_changed_user_info_array");
    // Iterating a JSON object would visit its member values and read each as a user, so only an
    // array is accepted.
    if (changedUsers.isArray()) {
        for (const auto &element : changedUsers)
            info.group_tips_elem_changed_user_info_array.append(readMsgUserProfile(element));
    }
    info.group_tips_elem_platform = text(value, "group_tips_elem_platform");
    info.group_tips_elem_time = number<uint32_t>(value, "group_tips_elem_time");
    info.group_tips_elem_tip_type = number<uint32_t>(value, "group_tips_elem_tip_type");
    // Has to come last: groupTipTexts() takes the tip type, group name, operator, changed users
    // and change list from info.
    info.texts = groupTipTexts(info);
    return info;
}

GroupReportElemInfo readGroupReportElemInfo(const Json::Value &value)
{
    GroupReportElemInfo info;
    info.elem_type = number<int>(value, "elem_type");
    info.group_report_elem_group_id = text(value, "group_report_elem_group_id");
    info.group_report_elem_group_name = text(value, "group_report_elem_group_name");
    info.group_report_elem_msg = text(value, "group_report_elem_msg");
    info.group_report_elem_op_group_memberinfo =
        readGroupMemberInfo(member(value, "group_report_elem_op_group_memberinfo"));
    info.group_report_elem_op_user = text(value, "group_report_elem_op_user");
    info.group_report_elem_platform = text(value, "group_report_elem_platform");
    info.group_report_elem_report_type = number<uint32_t>(value, "group_report_elem_report_type");
    info.group_report_elem_user_data = text(value, "group_report_elem_user_data");
    info.group_report_elem_op_user_info = readMsgUserProfile(member(value, "group_report_elem_op_user_info"));
    // Depends on the report type and group name, so it must follow the lines that read them.
    info.text = groupReportText(info);
    return info;
}

// Takes the keys that ImJsonWriter::writeMsgLocator() writes, plus the conversation's id and type.
RevokeInfo readRevokeInfo(const Json::Value &value)
{
    RevokeInfo info;
    info.message_locator_conv_id = text(value, "message_locator_conv_id");
    info.message_locator_conv_type = number<uint32_t>(value, "message_locator_conv_type");
    info.message_locator_is_revoked = flag(value, "message_locator_is_revoked");
    info.message_locator_time = number<uint64_t>(value, "message_locator_time");
    info.message_locator_seq = number<uint64_t>(value, "message_locator_seq");
    info.message_locator_rand = number<uint64_t>(value, "message_locator_rand");
    info.message_locator_is_self = flag(value, "message_locator_is_self");
    info.message_locator_unique_id = number<uint64_t>(value, "message_locator_unique_id");
    return info;
}

FriendAddPendency readFriendAddPendency(const Json::Value &value)
{
    FriendAddPendency pendency;
    pendency.friend_add_pendency_add_source = text(value, "friend_add_pendency_add_source");
    pendency.friend_add_pendency_add_wording = text(value, "friend_add_pendency_add_wording");
    pendency.friend_add_pendency_identifier = text(value, "friend_add_pendency_identifier");
    pendency.friend_add_pendency_nick_name = text(value, "friend_add_pendency_nick_name");
    return pendency;
}

// The code is signed, so negative values survive; a missing one reads as 0.
FriendResult readFriendResult(const Json::Value &value)
{
    FriendResult result;
    result.friend_result_code = number<int>(value, "friend_result_code");
    result.friend_result_desc = text(value, "friend_result_desc");
    result.friend_result_identifier = text(value, "friend_result_identifier");
    return result;
}

// The code is kept as text here, unlike in readFriendResult(), so a missing code is empty and
// differs from "0".
GroupsInfoResult readGroupsInfoResult(const Json::Value &value)
{
    GroupsInfoResult result;
    result.get_groups_info_result_code = text(value, "get_groups_info_result_code");
    result.get_groups_info_result_desc = text(value, "get_groups_info_result_desc");
    // Null when the entry has no such object; the group's fields then get defaults, while code and
    // description still stand.
    const Json::Value &info = member(value, "get_groups_info_result_info");
    result.group_detial_info_group_id = text(info, "group_detial_info_group_id");
    result.group_detial_info_group_type = number<uint32_t>(info, "group_detial_info_group_type");
    result.group_detial_info_group_name = text(info, "group_detial_info_group_name");
    result.group_detial_info_notification = text(info, "group_detial_info_notification");
    result.group_detial_info_introduction = text(info, "group_detial_info_introduction");
    result.group_detial_info_face_url = text(info, "group_detial_info_face_url");
    result.group_detial_info_online_member_num =
        number<uint32_t>(info, "group_detial_info_online_member_num");
    // Keys are matched byte for byte, so tidying the spelling of "detial" or "owener" in a key
    // would look up a different one.
    result.group_detial_info_owener_identifier = text(info, "group_detial_info_owener_identifier");
    return result;
}

// A message whose elements were all left out still has its record in the list.
QVector<MsgC2CMsg> readMsgC2CMsgList(const Json::Value &array)
{
    return readList<MsgC2CMsg>(array, readMsgC2CMsg);
}

QVector<MsgUserProfile> readMsgUserProfileList(const Json::Value &array)
{
    return readList<MsgUserProfile>(array, readMsgUserProfile);
}

// Entries are not filtered by result code, so check the code before using a group's fields.
QVector<GroupsInfoResult> readGroupsInfoResultList(const Json::Value &array)
{
    return readList<GroupsInfoResult>(array, readGroupsInfoResult);
}

QVector<FriendAddPendency> readFriendAddPendencyList(const Json::Value &array)
{
    return readList<FriendAddPendency>(array, readFriendAddPendency);
}

QVector<RevokeInfo> readRevokeInfoList(const Json::Value &array)
{
    return readList<RevokeInfo>(array, readRevokeInfo);
}

} // namespace ImJsonReader
