#include "platform/imsdk/ImSdk.h"

#include "platform/imsdk/ImSdkEngine.h"
#include "platform/imsdk/ImSdkJson.h"

#include <algorithm>

namespace {

using Engine = ImSdkEngine;

std::string text(const char *value)
{
    return value ? std::string(value) : std::string();
}

// A Set function keeps one callback of its kind.
template <typename Callback>
void setCallback(const char *function, Engine::Slot<Callback> Engine::Callbacks::*member, Callback cb,
                 const void *userData)
{
    Engine::instance().changeCallbacks(function, [=](Engine::Callbacks &callbacks) {
        callbacks.*member = {cb, userData};
    });
}

} // namespace

int TIMSetConfig(const char *json_config, TIMCommCallback cb, const void *user_data)
{
    const std::string config = text(json_config);
    return Engine::instance().request("TIMSetConfig", {config}, Engine::Needs::Nothing, cb, user_data,
                                      [config](ImSdkWorld &) {
                                          return Engine::Outcome{0, "OK", config};
                                      });
}

int TIMInit(uint64_t sdk_app_id, const char *json_sdk_config)
{
    return Engine::instance().init(sdk_app_id, json_sdk_config);
}

int TIMUninit(void)
{
    return Engine::instance().uninit();
}

const char *TIMGetSDKVersion(void)
{
    Engine::instance().logCall("TIMGetSDKVersion");
    return "1.0.0 (Torvale local IM)";
}

int TIMLogin(const char *user_id, const char *user_sig, TIMCommCallback cb, const void *user_data)
{
    const std::string identifier = text(user_id);
    const std::string signature = text(user_sig);
    if (identifier.empty()) {
        Engine::instance().logCall("TIMLogin", {identifier, signature});
        return TIM_ERR_PARAM;
    }
    return Engine::instance().request(
        "TIMLogin", {identifier, signature}, Engine::Needs::Init, cb, user_data,
        [identifier, signature](ImSdkWorld &world) {
            if (!world.acceptsSignature(identifier, signature))
                return Engine::Outcome{TIM_CODE_USERSIG_INVALID, "user signature rejected", ""};
            world.signIn(identifier);
            return Engine::Outcome{};
        });
}

int TIMLogout(TIMCommCallback cb, const void *user_data)
{
    return Engine::instance().request("TIMLogout", {}, Engine::Needs::Init, cb, user_data,
                                      [](ImSdkWorld &world) {
                                          world.signOut();
                                          return Engine::Outcome{};
                                      });
}

int TIMConvGetConvList(TIMCommCallback cb, const void *user_data)
{
    return Engine::instance().request(
        "TIMConvGetConvList", {}, Engine::Needs::Login, cb, user_data, [](ImSdkWorld &world) {
            Engine::Outcome outcome;
            outcome.json = ImSdkJson::write(world.conversations(world.currentUser()));
            return outcome;
        });
}

void TIMAddRecvNewMsgCallback(TIMRecvNewMsgCallback cb, const void *user_data)
{
    Engine::instance().changeCallbacks(
        "TIMAddRecvNewMsgCallback", [cb, user_data](Engine::Callbacks &callbacks) {
            if (!cb)
                return;
            auto &list = callbacks.recvNewMsg;
            const bool known = std::any_of(list.begin(), list.end(), [&](const auto &slot) {
                return slot.fn == cb && slot.userData == user_data;
            });
            if (!known)
                list.push_back({cb, user_data});
        });
}

void TIMSetMsgUpdateCallback(TIMMsgUpdateCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgUpdateCallback", &Engine::Callbacks::msgUpdate, cb, user_data);
}

void TIMSetMsgReadedReceiptCallback(TIMMsgReadedReceiptCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgReadedReceiptCallback", &Engine::Callbacks::msgReadedReceipt, cb, user_data);
}

void TIMSetMsgRevokeCallback(TIMMsgRevokeCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgRevokeCallback", &Engine::Callbacks::msgRevoke, cb, user_data);
}

void TIMSetMsgElemUploadProgressCallback(TIMMsgElemUploadProgressCallback cb, const void *user_data)
{
    setCallback("TIMSetMsgElemUploadProgressCallback", &Engine::Callbacks::msgElemUploadProgress, cb,
                user_data);
}

void TIMSetGroupTipsEventCallback(TIMGroupTipsEventCallback cb, const void *user_data)
{
    setCallback("TIMSetGroupTipsEventCallback", &Engine::Callbacks::groupTipsEvent, cb, user_data);
}

void TIMSetConvEventCallback(TIMConvEventCallback cb, const void *user_data)
{
    setCallback("TIMSetConvEventCallback", &Engine::Callbacks::convEvent, cb, user_data);
}

void TIMSetOnAddFriendCallback(TIMOnAddFriendCallback cb, const void *user_data)
{
    setCallback("TIMSetOnAddFriendCallback", &Engine::Callbacks::onAddFriend, cb, user_data);
}

void TIMSetFriendAddRequestCallback(TIMFriendAddRequestCallback cb, const void *user_data)
{
    setCallback("TIMSetFriendAddRequestCallback", &Engine::Callbacks::friendAddRequest, cb, user_data);
}

void TIMSetNetworkStatusListenerCallback(TIMNetworkStatusListenerCallback cb, const void *user_data)
{
    setCallback("TIMSetNetworkStatusListenerCallback", &Engine::Callbacks::networkStatus, cb, user_data);
}

void TIMSetKickedOfflineCallback(TIMKickedOfflineCallback cb, const void *user_data)
{
    setCallback("TIMSetKickedOfflineCallback", &Engine::Callbacks::kickedOffline, cb, user_data);
}

void TIMSetUserSigExpiredCallback(TIMUserSigExpiredCallback cb, const void *user_data)
{
    setCallback("TIMSetUserSigExpiredCallback", &Engine::Callbacks::userSigExpired, cb, user_data);
}
