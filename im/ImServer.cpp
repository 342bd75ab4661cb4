/*
 * Starts the IM library, takes its pushes and turns two of them into Qt signals. The first
 * instance() call creates the shared object and runs initSdk(); registerCallbacks() then hands the
 * library this object as the user data its callbacks get back. Conversation events are parsed from
 * JSON and emitted as signalConvUpdate, being kicked offline shows a tip and emits
 * signalKickedOffline, and the other pushes do nothing. Destroying the object shuts the library
 * down.
 */
#include "im/ImServer.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "im/net/ImJsonReader.h"
#include "network/net/ServerSetting.h"
#include "platform/imsdk/ImSdk.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QThread>

#include <exception>

namespace {

ImServer *s_instance = nullptr;

// Tips belong to the GUI thread; a callback thread hands them over.
void showErrorTipFromAnyThread(const QString &text)
{
    // There is no application object before it is constructed or after it is destroyed; the tip is
    // then dropped.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        Global::showErrorTip(text);
    else
        QMetaObject::invokeMethod(
            app, [text] { Global::showErrorTip(text); }, Qt::QueuedConnection);
}

// Valid only for callbacks registered with an ImServer as user data, as registerCallbacks() does;
// the const_cast undoes the const of the callback signature.
ImServer *server(const void *userData)
{
    return static_cast<ImServer *>(const_cast<void *>(userData));
}

// The library calls these on its own thread. Nothing may escape back into it,
// so each one stops any exception a malformed push could raise.
template <typename Body> void guarded(const char *name, Body body)
{
    try {
        body();
    } catch (const std::exception &e) {
        qCWarning(lcIm) << name << "dropped a push:" << e.what();
    }
}

// Messages, revokes, uploads, group tips and friend news are taken up by the
// chat and friends pages; read receipts and network changes need no action.
void onRecvNewMsg(const char *, const void *) {}

void onMsgUpdate(const char *, const void *) {}

void onMsgReadedReceipt(const char *, const void *) {}

void onMsgRevoke(const char *, const void *) {}

void onMsgElemUploadProgress(const char *, uint32_t, uint32_t, uint32_t, const void *) {}

void onGroupTipsEvent(const char *, const void *) {}

void onConvEvent(TIMConvEvent event, const char *jsonConvArray, const void *userData)
{
    guarded("onConvEvent", [&] {
        Json::Value root;
        // Text that does not parse, or whose root is not an array, ends here without a signal.
        if (!ImJsonReader::parse(jsonConvArray, root) || !root.isArray())
            return;
        // Emitted on the calling thread; under Qt's automatic connections, a receiver living in
        // the GUI thread gets it queued there.
        emit server(userData)->signalConvUpdate(event, ImJsonReader::readConvInfoList(root));
    });
}

void onAddFriend(const char *, const void *) {}

void onFriendAddRequest(const char *, const void *) {}

void onNetworkStatus(TIMNetworkStatus, int32_t, const char *, const void *) {}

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
        s_instance = new ImServer;
        // Runs after s_instance is set, so a nested instance() call would find this object instead
        // of creating a second one.
        s_instance->initSdk();
    }
    return s_instance;
}

ImServer::ImServer() : QObject(nullptr)
{
    // Queued delivery of signalConvUpdate needs its argument types known to Qt's meta-type system
    // before a callback emits it.
    ImServerDefine::registerMetaTypes();
}

ImServer::~ImServer()
{
    // After this returns the library calls none of our callbacks any more.
    if (TIMUninit() == TIM_SUCC)
        qCDebug(lcIm).noquote() << QStringLiteral("ImSDK卸载成功");
    else
        qCDebug(lcIm).noquote() << QStringLiteral("ImSDK卸载失败");
    // Lets a later instance() call create and initialise a new object rather than return a
    // dangling pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

QString ImServer::imDataDir()
{
    const QString tempDir = QCoreApplication::applicationDirPath() + QStringLiteral("/TempData/");
    const QString imDir = tempDir + QStringLiteral("/TIM/");
    // mkpath also succeeds when the directory already exists, so this can run at each start.
    QDir().mkpath(tempDir);
    QDir().mkpath(imDir);
    return imDir;
}

void ImServer::initSdk()
{
    Json::Value userConfig;
    userConfig["user_config_is_read_receipt"] = true;
    Json::Value config;
    config["set_config_user_config"] = userConfig;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    TIMSetConfig(Json::writeString(writer, config).c_str(), nullptr, nullptr);

    const std::string folder = imDataDir().toStdString();
    Json::Value sdkConfig;
    sdkConfig["sdk_config_log_file_path"] = folder;
    sdkConfig["sdk_config_config_file_path"] = folder;
    // A failure is only logged: instance() still returns the object, and later calls do not repeat
    // the initialisation.
    const int code =
        TIMInit(ServerSetting::instance()->imAppId, Json::writeString(writer, sdkConfig).c_str());
    if (code != TIM_SUCC)
        qCDebug(lcIm) << "TIMInit failed, code" << code;
}

// IMServerObject::login calls this ahead of TIMLogin, so the handlers are in place when the login
// starts. The library keeps using the pointer given here, so this object has to outlive the
// registrations.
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
