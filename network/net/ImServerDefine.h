#pragma once

#include "platform/imsdk/ImSdkTypes.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <json/json.h>

#include <cstdint>

// Records of the IM library's JSON objects (conversations, messages and their
// elements, profiles, groups, friend requests). Each field carries the name of
// the JSON key it is read from. They are values: copied freely and passed by
// value through queued signals.
namespace ImServerDefine {

struct MsgUserProfile
{
    uint32_t user_profile_add_permission = 0;
    uint32_t user_profile_birthday = 0;
    QString user_profile_face_url;
    uint32_t user_profile_gender = 0;
    QString user_profile_identifier;
    uint32_t user_profile_level = 0;
    QString user_profile_nick_name;
    uint32_t user_profile_role = 0;
    QString user_profile_self_signature;
};

struct SoundElemInfo
{
    QString sound_elem_file_path;
    QString sound_elem_file_size;
    int sound_elem_file_time = 0;
    QString sound_elem_file_id;
    int sound_elem_business_id = 0;
    int sound_elem_download_flag = 0;
    QString sound_elem_url;
    int sound_elem_task_id = 0;
};

struct FileElemInfo
{
    QString file_elem_file_path;
    QString file_elem_file_name;
    int file_elem_file_size = 0;
    QString file_elem_file_id;
    int file_elem_business_id = 0;
    int file_elem_download_flag = 0;
    QString file_elem_url;
    int file_elem_task_id = 0;
};

struct ImageElemInfo
{
    QString image_elem_orig_path;
    uint32_t image_elem_level = 0;
    int image_elem_format = 0;
    QString image_elem_orig_id;
    QString image_elem_thumb_id;
    int image_elem_thumb_pic_height = 0;
    int image_elem_thumb_pic_width = 0;
    QString image_elem_large_id;
    QString image_elem_orig_url;
    QString image_elem_thumb_url;
    QString image_elem_large_url;
};

struct VideoElemInfo
{
    QString video_elem_video_type;
    uint32_t video_elem_video_size = 0;
    uint32_t video_elem_video_duration = 0;
    QString video_elem_video_path;
    QString video_elem_video_id;
    int video_elem_business_id = 0;
    int video_elem_video_download_flag = 0;
    QString video_elem_video_url;
    QString video_elem_image_type;
    uint32_t video_elem_image_size = 0;
    uint32_t video_elem_image_width = 0;
    uint32_t video_elem_image_height = 0;
    QString video_elem_image_path;
    QString video_elem_image_id;
    int video_elem_image_download_flag = 0;
    QString video_elem_image_url;
    uint32_t video_elem_task_id = 0;
};

// The application's own payload, carried as JSON text inside a custom element.
struct CustomElemData
{
    QString fromUserId;
    QString fromUserName;
    QString userId;
    QString moduleIdName;
    QString title;
    QString content;
    QString moduleId;
    QString msgType;
    QString pushType;
    QString memberAccount;
};

struct CustomElemInfo
{
    QString custom_elem_sound;
    QString custom_elem_ext;
    QString custom_elem_desc;
    CustomElemData data;
};

struct GroupMemberInfo
{
    QString group_member_info_identifier;
    uint32_t group_member_info_join_time = 0;
    uint32_t group_member_info_member_role = 0;
    uint32_t group_member_info_msg_flag = 0;
    uint32_t group_member_info_msg_seq = 0;
    QString group_member_info_name_card;
    uint32_t group_member_info_shutup_time = 0;
};

struct GroupTipsChangeInfo
{
    uint32_t group_tips_group_change_info_flag = 0;
    QString group_tips_group_change_info_value;
    QString group_tips_group_change_info_key;
};

struct GroupTipsElemInfo
{
    int elem_type = 0;
    QVector<GroupTipsChangeInfo> group_tips_elem_group_change_info_array;
    QString group_tips_elem_group_id;
    QString group_tips_elem_group_name;
    uint32_t group_tips_elem_member_num = 0;
    GroupMemberInfo group_tips_elem_op_group_memberinfo;
    QString group_tips_elem_op_user;
    MsgUserProfile group_tips_elem_op_user_info;
    QVector<MsgUserProfile> group_tips_elem_changed_user_info_array;
    QString group_tips_elem_platform;
    uint32_t group_tips_elem_time = 0;
    uint32_t group_tips_elem_tip_type = 0;
    QStringList texts; // readable lines built from the tip
};

struct GroupReportElemInfo
{
    int elem_type = 0;
    QString group_report_elem_group_id;
    QString group_report_elem_group_name;
    QString group_report_elem_msg;
    GroupMemberInfo group_report_elem_op_group_memberinfo;
    QString group_report_elem_op_user;
    QString group_report_elem_platform;
    uint32_t group_report_elem_report_type = 0;
    QString group_report_elem_user_data;
    MsgUserProfile group_report_elem_op_user_info;
    QString text; // readable line built from the report
};

// One message element; only the part of its elem_type is filled.
struct MsgElemInfo
{
    int elem_type = 0; // 0 text, 1 image, 2 sound, 3 custom, 4 file, 5 group tips, 8 group report, 9 video
    QString text_elem_content;
    SoundElemInfo sound;
    ImageElemInfo image;
    FileElemInfo file;
    VideoElemInfo video;
    CustomElemInfo custom;
    GroupTipsElemInfo groupTips;
    GroupReportElemInfo groupReport;
};

struct MsgC2CMsg
{
    uint64_t message_client_time = 0;
    QString message_conv_id;
    uint32_t message_conv_type = 0;
    uint32_t message_custom_int = 0;
    QString message_custom_str;
    QVector<MsgElemInfo> message_elem_array;
    bool message_is_from_self = false;
    bool message_is_online_msg = false;
    bool message_is_peer_read = false;
    bool message_is_read = false;
    uint32_t message_priority = 0;
    uint64_t message_rand = 0;
    QString message_sender;
    MsgUserProfile message_sender_profile;
    uint64_t message_seq = 0;
    uint64_t message_server_time = 0;
    uint32_t message_status = 0; // 1 being sent, 2 sent, 6 revoked
    uint64_t message_unique_id = 0;
    Json::Value raw; // the message object exactly as received
};

struct ConvInfo
{
    uint64_t conv_active_time = 0;
    QString conv_id;
    QString conv_name;
    bool conv_is_has_draft = false;
    bool conv_is_has_lastmsg = false;
    MsgC2CMsg conv_last_msg;
    QString conv_owner;
    uint32_t conv_type = 0; // 1 one-to-one, 2 group, 3 system
    uint64_t conv_unread_num = 0;
};

// When the conversation's last message was sent; lists show the newest first.
inline uint64_t lastMessageTime(const ConvInfo &conv)
{
    return conv.conv_last_msg.message_client_time;
}

struct RevokeInfo
{
    QString message_locator_conv_id;
    uint32_t message_locator_conv_type = 0;
    bool message_locator_is_revoked = false;
    uint64_t message_locator_time = 0;
    uint64_t message_locator_seq = 0;
    uint64_t message_locator_rand = 0;
    bool message_locator_is_self = false;
    uint64_t message_locator_unique_id = 0;
};

struct FriendAddPendency
{
    QString friend_add_pendency_add_source;
    QString friend_add_pendency_add_wording;
    QString friend_add_pendency_identifier;
    QString friend_add_pendency_nick_name;
};

struct FriendResult
{
    int friend_result_code = 0;
    QString friend_result_desc;
    QString friend_result_identifier;
};

struct GroupsInfoResult
{
    QString get_groups_info_result_code; // "10010": the group no longer exists
    QString get_groups_info_result_desc;
    QString group_detial_info_group_id;
    uint32_t group_detial_info_group_type = 0;
    QString group_detial_info_group_name;
    QString group_detial_info_notification;
    QString group_detial_info_introduction;
    QString group_detial_info_face_url;
    uint32_t group_detial_info_online_member_num = 0;
    QString group_detial_info_owener_identifier;
};

// Registers every record above, the vectors the IM signals carry, Json::Value,
// TIMConvEvent and the scalar names the signals use (time_t, uint32_t,
// uint64_t) under the names written in the signal declarations, so that the
// signals can be queued across threads. Safe to call more than once.
void registerMetaTypes();

} // namespace ImServerDefine

Q_DECLARE_METATYPE(TIMConvEvent)
Q_DECLARE_METATYPE(Json::Value)
Q_DECLARE_METATYPE(ImServerDefine::MsgUserProfile)
Q_DECLARE_METATYPE(ImServerDefine::MsgElemInfo)
Q_DECLARE_METATYPE(ImServerDefine::MsgC2CMsg)
Q_DECLARE_METATYPE(ImServerDefine::ConvInfo)
Q_DECLARE_METATYPE(ImServerDefine::GroupTipsElemInfo)
Q_DECLARE_METATYPE(ImServerDefine::RevokeInfo)
Q_DECLARE_METATYPE(ImServerDefine::FriendAddPendency)
Q_DECLARE_METATYPE(ImServerDefine::FriendResult)
Q_DECLARE_METATYPE(ImServerDefine::GroupsInfoResult)
