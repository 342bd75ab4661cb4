#pragma once

/*
 * Types of the IM client library: result codes, kinds of conversations and
 * events, and the callback signatures. Every text that crosses this interface
 * is UTF-8 JSON; callbacks run on a worker thread of the library, never on
 * the caller's thread, and receive back the user data given when they were
 * registered.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Immediate return codes of the library functions. */
enum TIMResult
{
    TIM_SUCC = 0,
    TIM_ERR_SDKUNINIT = -1, /* TIMInit has not been called */
    TIM_ERR_NOTLOGIN = -2,  /* the call needs a logged-in user */
    TIM_ERR_JSON = -3,      /* a JSON argument does not parse or has the wrong shape */
    TIM_ERR_PARAM = -4,     /* a required argument is missing */
    TIM_ERR_CONV = -5,      /* no such conversation */
    TIM_ERR_GROUP = -6      /* no such group */
};

/* Result codes passed to a TIMCommCallback (0 is success). */
enum TIMResultCode
{
    TIM_CODE_SUCC = 0,
    TIM_CODE_USERSIG_INVALID = 70001, /* the user signature is empty or does not match the account */
    TIM_CODE_NOT_FOUND = 6004,        /* no such conversation, message or stored file */
    TIM_CODE_IO_FAILED = 6005,        /* a local file could not be written */
    TIM_CODE_NOT_ALLOWED = 6006,      /* the account may not do this (revoking another's message) */
    TIM_CODE_FILE_MISSING = 7006,     /* a file to send does not exist or is empty */
    TIM_CODE_FILE_TOO_LARGE = 7007    /* a file to send is larger than a message's size field holds */
};

/* Per-entry code of a group information result: the group does not exist. */
#define TIM_GROUP_GONE 10010

/* Kinds of message elements. */
enum TIMElemType
{
    kTIMElem_Text = 0,
    kTIMElem_Image = 1,
    kTIMElem_Sound = 2,
    kTIMElem_Custom = 3,
    kTIMElem_File = 4,
    kTIMElem_GroupTips = 5,
    kTIMElem_GroupReport = 8,
    kTIMElem_Video = 9
};

enum TIMConvType
{
    TIMConvType_Invalid = 0,
    TIMConvType_C2C = 1,
    TIMConvType_Group = 2,
    TIMConvType_System = 3
};

enum TIMConvEvent
{
    TIMConvEvent_Added = 0,
    TIMConvEvent_Deleted = 1,
    TIMConvEvent_Updated = 2
};

enum TIMNetworkStatus
{
    TIMNetworkStatus_Connected = 0,
    TIMNetworkStatus_Disconnected = 1,
    TIMNetworkStatus_Connecting = 2,
    TIMNetworkStatus_ConnectFailed = 3
};

/* Result of a request: code (0 success), description and result JSON. */
typedef void (*TIMCommCallback)(int32_t code, const char *desc, const char *json_params,
                                const void *user_data);

/* Pushes. */
typedef void (*TIMRecvNewMsgCallback)(const char *json_msg_array, const void *user_data);
typedef void (*TIMMsgUpdateCallback)(const char *json_msg_array, const void *user_data);
typedef void (*TIMMsgReadedReceiptCallback)(const char *json_receipt_array, const void *user_data);
typedef void (*TIMMsgRevokeCallback)(const char *json_locator_array, const void *user_data);
typedef void (*TIMMsgElemUploadProgressCallback)(const char *json_msg, uint32_t index, uint32_t cur_size,
                                                 uint32_t total_size, const void *user_data);
typedef void (*TIMGroupTipsEventCallback)(const char *json_group_tips, const void *user_data);
typedef void (*TIMConvEventCallback)(enum TIMConvEvent conv_event, const char *json_conv_array,
                                     const void *user_data);
typedef void (*TIMOnAddFriendCallback)(const char *json_identifier_array, const void *user_data);
typedef void (*TIMFriendAddRequestCallback)(const char *json_pendency_array, const void *user_data);
typedef void (*TIMNetworkStatusListenerCallback)(enum TIMNetworkStatus status, int32_t code, const char *desc,
                                                 const void *user_data);
typedef void (*TIMKickedOfflineCallback)(const void *user_data);
typedef void (*TIMUserSigExpiredCallback)(const void *user_data);

#ifdef __cplusplus
}
#endif
