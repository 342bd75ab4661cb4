/*
 * Bridges the IM library's C callbacks to Qt signals. A push enters one of the free functions
 * below as JSON text; the function parses it, has ImJsonReader turn it into ImServerDefine structs
 * and emits these from the ImServer that travels along as user data. One-to-one and group messages
 * also go out through Global, where notices of the marketplace account raise further review and
 * order signals. instance() builds the object and initialises the library, and pushes reach the
 * functions only once registerCallbacks() has run. JSON that is parsed but lacks the expected
 * array or object shape gives no signal.
 */
#include "im/net/ImServer.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "im/net/ImCallbackSupport.h"
#include "im/net/ImJsonReader.h"
#include "im/net/ImPushType.h"
#include "network/net/ServerSetting.h"
#include "platform/imsdk/ImSdk.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

namespace {

// Set by instance() and cleared by the destructor, so a call to instance() after the object's
// deletion builds a new one and initialises the library again.
ImServer *s_instance = nullptr;

using ImCallbackSupport::guarded;
using ImCallbackSupport::inGuiThread;

// Tips belong to the GUI thread; a callback thread hands them over.
void showErrorTipFromAnyThread(const QString &text)
{
    // The text is captured by value: the lambda may run after the callback has returned and its
    // own strings are gone.
    inGuiThread([text] { Global::showErrorTip(text); });
}

// A tip that begins with the user's real name, read in the GUI thread where
// the user record is kept.
void showUserTipFromAnyThread(const QString &suffix)
{
    inGuiThread([suffix] { Global::showInfoTip(Global::instance()->userInfo().realname + suffix); });
}

// Turns the user data back into the object that registerCallbacks() passed as this. The library
// hands it over as const, but emitting a signal needs a non-const object, hence the const_cast.
ImServer *server(const void *userData)
{
    return static_cast<ImServer *>(const_cast<void *>(userData));
}

// Parses a pushed JSON array; false when the text is empty, does not parse
// or is not an array.
bool parseArray(const char *json, Json::Value &root)
{
    // The pointer is tested before its first character is read, and the text before it is parsed.
    // An empty array "[]" passes; the callers' loops then simply make no round.
    return json && *json && ImJsonReader::parse(json, root) && root.isArray();
}

// Review results and order changes come only from the marketplace's system
// account itself,
// in its one-to-one conversation; a group of that name or a message of
// the user's own does not speak for the marketplace.
bool isSystemNotice(const ImServerDefine::MsgC2CMsg &msg)
{
    return msg.message_conv_type == TIMConvType_C2C && msg.message_conv_id == ACCOUNT_SELVARD_ADMIN &&
           msg.message_sender == ACCOUNT_SELVARD_ADMIN && !msg.message_is_from_self;
}

// One message can raise up to three signals: a system notice first asks for the unread orders to
// be refreshed, then may report a review result or an order change, and signalUpdateChatMsg goes
// out in every case.
void announceNewMessage(const ImServerDefine::MsgC2CMsg &msg)
{
    Global *global = Global::instance();
    if (isSystemNotice(msg)) {
        emit global->signalUpdateUnReadOrder();
        // Only the first element decides the kind of notice. The isEmpty() test must stay in
        // front, since first() may not be called on an empty list.
        if (!msg.message_elem_array.isEmpty() && msg.message_elem_array.first().elem_type == 3) {
            const ImServerDefine::CustomElemData &data = msg.message_elem_array.first().custom.data;
            if (data.pushType == ImPushType::LawyerReviewPassed)
                emit global->signalHetongLawyerCheckResult(true, data.content);
            else if (data.pushType == ImPushType::LawyerReviewFailed)
                emit global->signalHetongLawyerCheckResult(false, data.content);
            else if (ImPushType::isOrderChange(data.pushType))
                emit global->signalUpdateOrderMsg(data.moduleId);
        }
    }
    emit global->signalUpdateChatMsg(msg, false);
}

void onRecvNewMsg(const char *jsonMsgArray, const void *userData)
{
    guarded("onRecvNewMsg", [&] {
        Json::Value root;
        if (!parseArray(jsonMsgArray, root))
            return;
        // One push may hold several messages; each is handled by itself, in array order.
        for (const auto &element : root) {
            const ImServerDefine::MsgC2CMsg msg = ImJsonReader::readMsgC2CMsg(element);
            // The client time is kept whole: seconds since 1970 pass 32 bits in 2038.
            const time_t time = time_t(msg.message_client_time);
            // System messages skip announceNewMessage(), so they reach only
            // signalRecvNewSystemMsg; conversation types not named here are dropped.
            switch (msg.message_conv_type) {
            case TIMConvType_C2C:
            case TIMConvType_Group:
                announceNewMessage(msg);
                emit server(userData)->signalRecvNewC2CMsg(msg, time, msg.message_sender);
                break;
            case TIMConvType_System:
                emit server(userData)->signalRecvNewSystemMsg(msg, time, msg.message_sender);
                break;
            default:
                break;
            }
        }
    });
}

// Sends one signal for each changed message and, unlike onRecvNewMsg, tells Global nothing, so a
// change is not announced as a new message.
void onMsgUpdate(const char *jsonMsgArray, const void *userData)
{
    guarded("onMsgUpdate", [&] {
        Json::Value root;
        if (!parseArray(jsonMsgArray, root))
            return;
        for (const auto &element : root)
            emit server(userData)->signalUpdateMsg(ImJsonReader::readMsgC2CMsg(element));
    });
}

// Read receipts and network changes need no action.
void onMsgReadedReceipt(const char *, const void *) {}

void onNetworkStatus(TIMNetworkStatus, int32_t, const char *, const void *) {}

// The array holds locators of messages, not the messages themselves, hence readRevokeInfo()
// instead of readMsgC2CMsg().
void onMsgRevoke(const char *jsonLocatorArray, const void *userData)
{
    guarded("onMsgRevoke", [&] {
        Json::Value root;
        if (!parseArray(jsonLocatorArray, root))
            return;
        for (const auto &element : root)
            emit server(userData)->signalRevokeMsg(ImJsonReader::readRevokeInfo(element));
    });
}

// The push is a single message object, so parseArray() does not fit here; index says which of its
// elements is being uploaded.
void onMsgElemUploadProgress(const char *jsonMsg, uint32_t index, uint32_t current, uint32_t total,
                             const void *userData)
{
    guarded("onMsgElemUploadProgress", [&] {
        Json::Value root;
        if (!jsonMsg || !ImJsonReader::parse(jsonMsg, root) || !root.isObject())
            return;
        const Json::Value &elements = root["message_elem_array"];
        // A missing key reads as a null value, which isArray() turns away. The index must lie
        // below the size: with two elements, 0 and 1 pass and 2 is dropped.
        if (!elements.isArray() || index >= elements.size())
            return;
        // Only files and videos show upload progress in the chat.
        const int kind = ImJsonReader::readMsgElemInfo(elements[Json::ArrayIndex(index)]).elem_type;
        if (kind != 4 && kind != 9)
            return;
        // The whole message is decoded only now, after the cheaper checks on the one element have
        // passed.
        emit server(userData)->signalUploadProgress(ImJsonReader::readMsgC2CMsg(root), current, total);
    });
}

void onGroupTipsEvent(const char *jsonGroupTips, const void *userData)
{
    guarded("onGroupTipsEvent", [&] {
        Json::Value root;
        if (!jsonGroupTips || !ImJsonReader::parse(jsonGroupTips, root) || !root.isObject())
            return;
        emit server(userData)->signalUpdateGroupTips(ImJsonReader::readGroupTipsElemInfo(root));
    });
}

void onConvEvent(TIMConvEvent event, const char *jsonConvArray, const void *userData)
{
    guarded("onConvEvent", [&] {
        Json::Value root;
        if (!ImJsonReader::parse(jsonConvArray, root) || !root.isArray())
            return;
        // One signal carries the event and the whole list, so an empty array is still passed on.
        emit server(userData)->signalConvUpdate(event, ImJsonReader::readConvInfoList(root));
    });
}

// The pushed JSON is ignored: neither the tip nor the signal says who the new friend is, so
// receivers have to fetch that themselves.
void onAddFriend(const char *, const void *userData)
{
    guarded("onAddFriend", [&] {
        showUserTipFromAnyThread(QStringLiteral("添加了新好友"));
        emit server(userData)->signalNewFriend();
    });
}

void onFriendAddRequest(const char *jsonPendencyArray, const void *userData)
{
    guarded("onFriendAddRequest", [&] {
        // The tip comes first, whatever the push carries.
        showUserTipFromAnyThread(QStringLiteral("收到好友请求"));
        Json::Value root;
        if (!parseArray(jsonPendencyArray, root))
            return;
        // The requests go out together in one signal, not one by one.
        emit server(userData)->signalFriendAddPendency(ImJsonReader::readFriendAddPendencyList(root));
    });
}

// Carries no JSON. The tip is handed to the GUI thread, while the signal is emitted on the calling
// thread.
void onKickedOffline(const void *userData)
{
    guarded("onKickedOffline", [&] {
        showErrorTipFromAnyThread(QStringLiteral("您的账号在另一客户端登录"));
        emit server(userData)->signalKickedOffline();
    });
}

} // namespace

ImServer *ImServer::instance()
{
    if (!s_instance) {
        // The pointer is stored before initSdk() runs, so a nested call to instance() during the
        // initialisation would find this object and not build a second one.
        s_instance = new ImServer;
        s_instance->initSdk();
    }
    return s_instance;
}

ImServer::ImServer() : QObject(nullptr)
{
    // Qt can queue a signal to another thread only if its argument types are registered, so this
    // comes before any callback can emit one.
    ImServerDefine::registerMetaTypes();
    // Callbacks emit Global's notices from the library's thread; the object
    // itself must already live in the GUI thread.
    Global::instance();
}

ImServer::~ImServer()
{
    // After this returns the library calls none of our callbacks any more.
    if (TIMUninit() == TIM_SUCC)
        qCDebug(lcIm).noquote() << QStringLiteral("ImSDK卸载成功");
    else
        qCDebug(lcIm).noquote() << QStringLiteral("ImSDK卸载失败");
    if (s_instance == this)
        s_instance = nullptr;
}

QString ImServer::imDataDir()
{
    // For a program in /opt/app the result is /opt/app/TempData//TIM/; the doubled separator
    // counts as one. mkpath() accepts folders that already exist, so repeated calls do no harm.
    const QString tempDir = QCoreApplication::applicationDirPath() + QStringLiteral("/TempData/");
    const QString imDir = tempDir + QStringLiteral("/TIM/");
    QDir().mkpath(tempDir);
    QDir().mkpath(imDir);
    return imDir;
}

// Sets the user configuration first, then starts the library with its log and configuration
// folder.
void ImServer::initSdk()
{
    Json::Value userConfig;
    userConfig["user_config_is_read_receipt"] = true;
    Json::Value config;
    config["set_config_user_config"] = userConfig;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // The JSON string is a temporary that lives until the end of this statement, so its c_str()
    // pointer is valid for the call only. The two null arguments mean that no result callback is
    // asked for.
    TIMSetConfig(Json::writeString(writer, config).c_str(), nullptr, nullptr);

    const std::string folder = imDataDir().toStdString();
    Json::Value sdkConfig;
    sdkConfig["sdk_config_log_file_path"] = folder;
    sdkConfig["sdk_config_config_file_path"] = folder;
    // A failure is only logged; instance() returns the object all the same.
    const int code =
        TIMInit(ServerSetting::instance()->imAppId, Json::writeString(writer, sdkConfig).c_str());
    if (code != TIM_SUCC)
        qCDebug(lcIm) << "TIMInit failed, code" << code;
}

// Each callback gets this as user data, which server() casts back to ImServer. Another pointer
// type here would break that cast without a compiler error.
void ImServer::registerCallbacks()
{
    TIMAddRecvNewMsgCallback(onRecvNewMsg, this);
    TIMSetMsgUpdateCallback(onMsgUpdate, this);
    TIMSetMsgReadedReceiptCallback(onMsgReadedReceipt, this);
    TIMSetMsgRevokeCallback(onMsgRevoke, this);
    TIMSetMsgElemUploadProgressCallback(onMsgElemUploadProgress, this);
    TIMSetGroupTipsEventCallback(onGroupTipsEvent, this);
    TIMSetConvEventCallback(onConvEvent, this);
    TIMSetOnAddFriendCallback(onAddFriend, this);
    TIMSetFriendAddRequestCallback(onFriendAddRequest, this);
    TIMSetNetworkStatusListenerCallback(onNetworkStatus, this);
    TIMSetKickedOfflineCallback(onKickedOffline, this);
}
