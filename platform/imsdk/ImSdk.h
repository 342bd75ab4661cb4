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
