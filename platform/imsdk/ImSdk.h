#pragma once

/*
 * The IM client library: plain C functions that take and return UTF-8 JSON
 * text. A function returns TIM_SUCC when it accepted the call; the outcome of
 * a request then arrives later through its TIMCommCallback, on the library's
 * worker thread, together with the user data the caller passed. Pushes reach
 * the callbacks registered with the setters below, on the same thread.
 * Once TIMUninit has returned no callback runs any more.
 */

#include "platform/imsdk/ImSdkTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Set-up. TIMSetConfig may be called before TIMInit. */
int TIMSetConfig(const char *json_config, TIMCommCallback cb, const void *user_data);
int TIMInit(uint64_t sdk_app_id, const char *json_sdk_config);
int TIMUninit(void);
const char *TIMGetSDKVersion(void);

/* Account. */
int TIMLogin(const char *user_id, const char *user_sig, TIMCommCallback cb, const void *user_data);
int TIMLogout(TIMCommCallback cb, const void *user_data);

/* Conversations: the result of TIMConvGetConvList is a JSON array of conversation objects. */
int TIMConvGetConvList(TIMCommCallback cb, const void *user_data);
/* Removes a conversation of the logged-in account; a conversation event follows. */
int TIMConvDelete(const char *conv_id, enum TIMConvType conv_type, TIMCommCallback cb, const void *user_data);

/* Messages. Conversation identifiers are UTF-8. */
/* History, newest first: {"msg_getmsglist_param_last_msg": message or {}, "msg_getmsglist_param_count": n,
 * "msg_getmsglist_param_is_remble": bool, "msg_getmsglist_param_is_forward": bool}; the messages before the
 * last one given (or the newest ones) as a JSON array. */
int TIMMsgGetMsgList(const char *conv_id, enum TIMConvType conv_type, const char *json_get_msg_param,
                     TIMCommCallback cb, const void *user_data);
/* Sends {"message_elem_array": [...], ...}. Files of file and video elements report upload progress first;
 * a file to send that is missing gives the result code TIM_CODE_FILE_MISSING. The result is the sent message.
 */
int TIMMsgSendNewMsg(const char *conv_id, enum TIMConvType conv_type, const char *json_msg_param,
                     TIMCommCallback cb, const void *user_data);
/* The messages that a JSON array of message locators names, as a JSON array. */
int TIMMsgFindByMsgLocatorList(const char *conv_id, enum TIMConvType conv_type,
                               const char *json_msg_locator_array, TIMCommCallback cb, const void *user_data);
/* Revokes one of the account's own messages (status 6); the revoke push follows. */
int TIMMsgRevoke(const char *conv_id, enum TIMConvType conv_type, const char *json_msg_param,
                 TIMCommCallback cb, const void *user_data);
/* Deletes {"msg_delete_param_msg": message, "msg_delete_param_is_remble": bool}. */
int TIMMsgDelete(const char *conv_id, enum TIMConvType conv_type, const char *json_msgdel_param,
                 TIMCommCallback cb, const void *user_data);
/* Marks the whole conversation read. */
int TIMMsgReportReaded(const char *conv_id, enum TIMConvType conv_type, const char *json_msg_param,
                       TIMCommCallback cb, const void *user_data);
/* Writes a stored file to path: {"msg_download_elem_param_id": id, ...}. The callback is called with
 * {"msg_download_elem_result_current_size": n, "msg_download_elem_result_total_size": m} as the file
 * grows, the last time with n == m. Only files the library keeps can be downloaded. */
int TIMMsgDownloadElemToPath(const char *json_download_elem_param, const char *path, TIMCommCallback cb,
                             const void *user_data);

/* Groups: a JSON array of group identifiers; one result entry per identifier. */
int TIMGroupGetGroupInfoList(const char *json_group_getinfo_param, TIMCommCallback cb, const void *user_data);

/* Profiles: {"friendship_getprofilelist_param_identifier_array": [...], ...}. */
int TIMProfileGetUserProfileList(const char *json_get_user_profile_list_param, TIMCommCallback cb,
                                 const void *user_data);

/* Friends: {"friend_respone_identifier": id, "friend_respone_action": 1 accept or 2 refuse}. */
int TIMFriendshipHandleFriendAddRequest(const char *json_handle_friend_add_param, TIMCommCallback cb,
                                        const void *user_data);

/* Push callbacks. An Add function keeps each distinct callback and user data
 * pair once; a Set function replaces the previous callback (null removes it). */
void TIMAddRecvNewMsgCallback(TIMRecvNewMsgCallback cb, const void *user_data);
void TIMSetMsgUpdateCallback(TIMMsgUpdateCallback cb, const void *user_data);
void TIMSetMsgReadedReceiptCallback(TIMMsgReadedReceiptCallback cb, const void *user_data);
void TIMSetMsgRevokeCallback(TIMMsgRevokeCallback cb, const void *user_data);
void TIMSetMsgElemUploadProgressCallback(TIMMsgElemUploadProgressCallback cb, const void *user_data);
void TIMSetGroupTipsEventCallback(TIMGroupTipsEventCallback cb, const void *user_data);
void TIMSetConvEventCallback(TIMConvEventCallback cb, const void *user_data);
void TIMSetOnAddFriendCallback(TIMOnAddFriendCallback cb, const void *user_data);
void TIMSetFriendAddRequestCallback(TIMFriendAddRequestCallback cb, const void *user_data);
void TIMSetNetworkStatusListenerCallback(TIMNetworkStatusListenerCallback cb, const void *user_data);
void TIMSetKickedOfflineCallback(TIMKickedOfflineCallback cb, const void *user_data);
void TIMSetUserSigExpiredCallback(TIMUserSigExpiredCallback cb, const void *user_data);

#ifdef __cplusplus
}
#endif
