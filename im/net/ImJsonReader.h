#pragma once

#include "network/net/ImServerDefine.h"

#include <QVector>

#include <json/json.h>

// Readers of the IM library's JSON into the ImServerDefine records. A key that
// is missing, null or of a kind that does not convert leaves the field at its
// default; no input makes a reader throw.
namespace ImJsonReader {

// Parses UTF-8 JSON text; false (and root untouched) when it does not parse.
bool parse(const char *text, Json::Value &root);

ImServerDefine::ConvInfo readConvInfo(const Json::Value &value);
// One record per element of a JSON array (non-arrays give an empty list).
QVector<ImServerDefine::ConvInfo> readConvInfoList(const Json::Value &array);

ImServerDefine::MsgC2CMsg readMsgC2CMsg(const Json::Value &value);
ImServerDefine::MsgElemInfo readMsgElemInfo(const Json::Value &value);
// Appends the elements of array, leaving out custom elements that do not
// carry the application's payload.
void readMsgElemList(const Json::Value &array, QVector<ImServerDefine::MsgElemInfo> &list);
ImServerDefine::MsgUserProfile readMsgUserProfile(const Json::Value &value);
ImServerDefine::CustomElemInfo readCustomElemInfo(const Json::Value &value);
ImServerDefine::CustomElemData readCustomElemData(const Json::Value &value);
ImServerDefine::GroupMemberInfo readGroupMemberInfo(const Json::Value &value);
void readGroupTipsChangeInfoList(const Json::Value &array,
                                 QVector<ImServerDefine::GroupTipsChangeInfo> &list);
ImServerDefine::GroupTipsElemInfo readGroupTipsElemInfo(const Json::Value &value);
ImServerDefine::GroupReportElemInfo readGroupReportElemInfo(const Json::Value &value);
ImServerDefine::RevokeInfo readRevokeInfo(const Json::Value &value);
ImServerDefine::FriendAddPendency readFriendAddPendency(const Json::Value &value);
ImServerDefine::FriendResult readFriendResult(const Json::Value &value);
// Code and description from the entry, the group's fields from its object
// "get_groups_info_result_info".
ImServerDefine::GroupsInfoResult readGroupsInfoResult(const Json::Value &value);

// Array readers: one record per element of a JSON array, in order; any other
// value gives an empty list.
QVector<ImServerDefine::MsgC2CMsg> readMsgC2CMsgList(const Json::Value &array);
QVector<ImServerDefine::MsgUserProfile> readMsgUserProfileList(const Json::Value &array);
QVector<ImServerDefine::GroupsInfoResult> readGroupsInfoResultList(const Json::Value &array);
QVector<ImServerDefine::FriendAddPendency> readFriendAddPendencyList(const Json::Value &array);
QVector<ImServerDefine::RevokeInfo> readRevokeInfoList(const Json::Value &array);

} // namespace ImJsonReader
