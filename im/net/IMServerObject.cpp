/*
 * Turns the requests of an IMServerObject into calls to the IM library, and the library's answers
 * back into signals. A method that expects a signal puts a RequestContext on the heap and passes
 * it as user data; the callback takes it back, parses the JSON and gives deliverTo a function that
 * emits the signal if the owner still lives. A call refused at once frees its context on the spot.
 * Revoke and delete take two steps: findThen looks the message up, and the find callback issues
 * the real call. Logout, read reports and the revoke itself carry no context and only log their
 * answer.
 */
#include "im/net/IMServerObject.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "im/net/ImCallbackSupport.h"
#include "im/net/ImJsonReader.h"
#include "im/net/ImJsonWriter.h"
#include "im/net/ImServer.h"
#include "platform/imsdk/ImSdk.h"

#include <QDebug>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

using ImCallbackSupport::guarded;

namespace {

// The send result that onSendResult answers with its own tip; other failing codes bring neither a
// tip nor a signal.
constexpr int32_t kFileMissing = 7006;

// The user data of one request: its guarded owner and what the result needs
// to report. The owner pointer is only dereferenced in the GUI thread, where
// the owner is deleted. A context lives until the request's last answer.
struct RequestContext
{
    // Becomes null by itself when the object is deleted, which is what deliverTo tests.
    QPointer<IMServerObject> owner;
    QString convId;
    // Read by the find callbacks, which need the conversation again for their second call.
    uint32_t convType = 0;
    uint64_t uniqueId = 0;
    QString path;
    uint64_t msgId = 0;
};

using Deliver = std::function<void(IMServerObject *)>;

// Starts a context with the owner alone; the caller then fills in just the values its callback
// will read.
RequestContext ownedBy(IMServerObject *owner)
{
    RequestContext context;
    context.owner = owner;
    return context;
}

// Moves the context to the heap, because the answer arrives after the requesting method has
// returned. One takeContext must follow for each call: in the callback that gets the last answer,
// or at once when the library refuses the request.
const void *newContext(RequestContext context)
{
    return new RequestContext(std::move(context));
}

// Takes ownership back, so the context is deleted when the returned pointer leaves its scope. A
// second call on the same pointer would delete it twice.
std::unique_ptr<const RequestContext> takeContext(const void *userData)
{
    return std::unique_ptr<const RequestContext>(static_cast<const RequestContext *>(userData));
}

// Reads the context and leaves it in place, for answers that are followed by others with the same
// user data.
const RequestContext &peekContext(const void *userData)
{
    return *static_cast<const RequestContext *>(userData);
}

// Runs deliver in the GUI thread if the owner still exists.
void deliverTo(QPointer<IMServerObject> owner, Deliver deliver)
{
    // The owner is tested inside the function that is handed over, not before, since it may be
    // deleted between the answer and the moment the function runs.
    ImCallbackSupport::inGuiThread([owner, deliver = std::move(deliver)] {
        if (IMServerObject *alive = owner.data())
            deliver(alive);
    });
}

// The bytes are used as a temporary in a call's argument list and last until that call returns; a
// pointer from constData() must not be kept beyond it.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

std::string jsonText(const Json::Value &value)
{
    return ImJsonWriter::toText(value);
}

// Parses a result's JSON text; false for an empty text or one that does not
// parse.
bool parseResult(const char *json, Json::Value &root)
{
    return json && *json && ImJsonReader::parse(json, root);
}

// Code 0 is success. The tip is shown inside the delivered function, so a login whose owner is
// gone shows nothing.
void onLoginResult(int32_t code, const char *, const char *, const void *userData)
{
    const auto context = takeContext(userData);
    deliverTo(context->owner, [code](IMServerObject *owner) {
        if (code != 0) {
            qCDebug(lcIm) << "IM login failed, code" << code;
            Global::showErrorTip(QStringLiteral("即时通信登录失败 code = %1").arg(code));
            emit owner->signalLogin(false);
            return;
        }
        emit owner->signalLogin(true);
    });
}

// logout() passes nullptr as user data, so there is no context to take back here.
void onLogoutResult(int32_t code, const char *desc, const char *, const void *)
{
    qCDebug(lcIm) << "IM logout answered, code" << code << (desc ? desc : "");
}

void onConvListResult(int32_t code, const char *, const char *json, const void *userData)
{
    // Taken before any check, so that each early return below still frees the context. The other
    // callbacks keep the same order.
    const auto context = takeContext(userData);
    guarded("onConvListResult", [&] {
        Json::Value root;
        // An empty array passes this test and is still signalled, unlike an empty page of messages
        // in onMsgListResult.
        if (code != 0 || !parseResult(json, root) || !root.isArray())
            return;
        const auto convs = ImJsonReader::readConvInfoList(root);
        deliverTo(context->owner, [convs](IMServerObject *owner) { emit owner->signalGetConvList(convs); });
    });
}

void onConvDeleteResult(int32_t code, const char *, const char *, const void *userData)
{
    const auto context = takeContext(userData);
    if (code != 0)
        return;
    // The id comes from the request, as the answer's text is not read. It is copied because the
    // context is deleted when this callback returns, possibly before the function runs.
    const QString convId = context->convId;
    deliverTo(context->owner, [convId](IMServerObject *owner) { emit owner->signalDeleteConv(convId); });
}

void onMsgListResult(int32_t code, const char *, const char *json, const void *userData)
{
    const auto context = takeContext(userData);
    guarded("onMsgListResult", [&] {
        Json::Value root;
        // An empty page ends here without a signal. The index below relies on that: the size is
        // unsigned, and 0 - 1 would wrap round to a huge number.
        if (code != 0 || !parseResult(json, root) || !root.isArray() || root.empty())
            return;
        const auto msgs = ImJsonReader::readMsgC2CMsgList(root);
        // The last entry travels as raw JSON, because getConvMsgList hands it back to the library
        // to ask for the next page. For a page of 30 messages it is root[29].
        const Json::Value last = root[root.size() - 1];
        deliverTo(context->owner,
                  [msgs, last](IMServerObject *owner) { emit owner->signalGetConvMsgList(msgs, last); });
    });
}

void onSendResult(int32_t code, const char *, const char *json, const void *userData)
{
    const auto context = takeContext(userData);
    guarded("onSendResult", [&] {
        // Has to come before the general test of the code, which would return without telling the
        // user.
        if (code == kFileMissing) {
            deliverTo(context->owner,
                      [](IMServerObject *) { Global::showErrorTip(QStringLiteral("文件不能为空")); });
            return;
        }
        Json::Value root;
        if (code != 0 || !parseResult(json, root) || !root.isObject())
            return;
        // The signal carries the message as the library returned it, not the one given to sendMsg.
        const auto msg = ImJsonReader::readMsgC2CMsg(root);
        deliverTo(context->owner, [msg](IMServerObject *owner) { emit owner->signalsendMsg(msg); });
    });
}

void onRevokeResult(int32_t code, const char *desc, const char *, const void *)
{
    qCDebug(lcIm) << "IM revoke answered, code" << code << (desc ? desc : "");
}

// Runs once for each TIMMsgDelete that onFindForDelete started, and reports the unique id of the
// message originally passed to deleteMsg.
void onDeleteResult(int32_t code, const char *, const char *, const void *userData)
{
    const auto context = takeContext(userData);
    if (code != 0)
        return;
    const QString convId = context->convId;
    const uint64_t uniqueId = context->uniqueId;
    deliverTo(context->owner,
              [convId, uniqueId](IMServerObject *owner) { emit owner->signalMsgDelete(convId, uniqueId); });
}

// The found messages of a revoke or delete, or nothing.
bool foundMessages(int32_t code, const char *json, Json::Value &root)
{
    if (code != 0 || !json || !*json)
        return false;
    if (!ImJsonReader::parse(json, root)) {
        qCDebug(lcIm) << "IM find result does not parse:" << json;
        return false;
    }
    // An empty array counts as found too; the callers' loops then simply do nothing.
    return root.isArray();
}

// Second step of revokeMsg: the conversation comes from the context and the message from the find
// result, passed on unchanged. The owner is not consulted, so the revoke still goes out if the
// object has been deleted meanwhile.
void onFindForRevoke(int32_t code, const char *, const char *json, const void *userData)
{
    const auto context = takeContext(userData);
    guarded("onFindForRevoke", [&] {
        Json::Value root;
        if (!foundMessages(code, json, root))
            return;
        for (const auto &message : root) {
            const int called = TIMMsgRevoke(utf8(context->convId).constData(), TIMConvType(context->convType),
                                            jsonText(message).c_str(), onRevokeResult, nullptr);
            if (called != TIM_SUCC)
                qCDebug(lcIm) << "TIMMsgRevoke refused, code" << called;
        }
    });
}

// Second step of deleteMsg. The find's own context stays alive until this function ends, so it can
// be copied for each message found.
void onFindForDelete(int32_t code, const char *, const char *json, const void *userData)
{
    const auto context = takeContext(userData);
    guarded("onFindForDelete", [&] {
        Json::Value root;
        if (!foundMessages(code, json, root))
            return;
        for (const auto &message : root) {
            Json::Value param(Json::objectValue);
            param["msg_delete_param_msg"] = message;
            param["msg_delete_param_is_remble"] = false;
            // Each delete answers on its own copy of the request's context.
            const void *deleteContext = newContext(*context);
            const int called = TIMMsgDelete(utf8(context->convId).constData(), TIMConvType(context->convType),
                                            jsonText(param).c_str(), onDeleteResult, deleteContext);
            if (called != TIM_SUCC) {
                // A refused delete brings no answer that would free its copy, so it is freed here;
                // the loop goes on with the next message.
                takeContext(deleteContext);
                qCDebug(lcIm) << "TIMMsgDelete refused, code" << called;
            }
        }
    });
}

void onReportReadResult(int32_t code, const char *desc, const char *, const void *)
{
    qCDebug(lcIm) << "IM read report answered, code" << code << (desc ? desc : "");
}

// Called with growing sizes until the file is complete or the download fails;
// a failure is reported too, so that the waiting row can give up.
void onDownloadResult(int32_t code, const char *, const char *json, const void *userData)
{
    // These starting values describe a failed download. An error code or an unreadable result
    // leaves the guarded part early, and the code after it then reports the end with succeeded
    // still false.
    bool finished = true;
    bool succeeded = false;
    uint32_t current = 0;
    uint32_t total = 0;
    guarded("onDownloadResult", [&] {
        Json::Value root;
        if (code != 0 || !parseResult(json, root) || !root.isObject())
            return;
        // A size that is missing or is not an unsigned number counts as 0.
        const auto size = [&root](const char *key) {
            const Json::Value &value = root[key];
            return value.isUInt() ? value.asUInt() : 0u;
        };
        current = size("msg_download_elem_result_current_size");
        total = size("msg_download_elem_result_total_size");
        // Equal sizes mean the file is complete: 512 of 2048 is only progress, 2048 of 2048 ends
        // the download with success.
        succeeded = current == total;
        finished = succeeded;
    });

    if (!finished) {
        // More answers will come with this same pointer, so the context is only read. Freeing it
        // here would leave the next answer with a dangling pointer.
        const RequestContext &context = peekContext(userData);
        // Copied out, because the last answer may free the context before the delivered function
        // runs.
        const uint64_t msgId = context.msgId;
        deliverTo(context.owner, [current, total, msgId](IMServerObject *owner) {
            emit owner->signalDownLoadFileProgress(current, total, msgId);
        });
        return;
    }
    // The last answer, good or bad, ends the context's life.
    const auto context = takeContext(userData);
    const QString path = context->path;
    const uint64_t msgId = context->msgId;
    deliverTo(context->owner, [succeeded, path, msgId](IMServerObject *owner) {
        emit owner->signalDownLoadFileFinished(succeeded, path, msgId);
    });
}

void onGroupInfoResult(int32_t code, const char *, const char *json, const void *userData)
{
    const auto context = takeContext(userData);
    guarded("onGroupInfoResult", [&] {
        qCDebug(lcIm) << "IM group information, code" << code << (json ? json : "");
        Json::Value root;
        // Each entry carries its own code ("10010": the group is gone), so the
        // list is read whatever the overall code.
        if (!parseResult(json, root) || !root.isArray())
            return;
        const auto groups = ImJsonReader::readGroupsInfoResultList(root);
        deliverTo(context->owner,
                  [groups](IMServerObject *owner) { emit owner->signalGetGroupInfoList(groups); });
    });
}

void onProfileResult(int32_t code, const char *, const char *json, const void *userData)
{
    const auto context = takeContext(userData);
    guarded("onProfileResult", [&] {
        Json::Value root;
        // Unlike the group list, profiles are dropped whenever the overall code is not 0.
        if (code != 0 || !parseResult(json, root) || !root.isArray())
            return;
        const auto profiles = ImJsonReader::readMsgUserProfileList(root);
        deliverTo(context->owner,
                  [profiles](IMServerObject *owner) { emit owner->signalGetUserProfileList(profiles); });
    });
}

void onFriendAnswerResult(int32_t code, const char *, const char *json, const void *userData)
{
    const auto context = takeContext(userData);
    guarded("onFriendAnswerResult", [&] {
        Json::Value root;
        if (code != 0 || !parseResult(json, root) || !root.isObject())
            return;
        const auto result = ImJsonReader::readFriendResult(root);
        deliverTo(context->owner,
                  [result](IMServerObject *owner) { emit owner->signalFriendAddRequest(result); });
    });
}

// Takes back the context of a call the library refused at once.
bool accepted(int code, const void *context, const char *function)
{
    // Success only means that the request was started. The context then belongs to the callback,
    // and the caller must not touch it again.
    if (code == TIM_SUCC)
        return true;
    // No callback is expected after a refusal, so the context would leak if it were not freed
    // here.
    takeContext(context);
    qCDebug(lcIm) << function << "refused, code" << code;
    return false;
}

} // namespace

IMServerObject::IMServerObject(QObject *parent) : QObject(parent)
{
    // Qt must know the types the signals carry before they can pass through a queued connection.
    ImServerDefine::registerMetaTypes();
}

void IMServerObject::login(const QString &identifier, const QString &userSig)
{
    qCDebug(lcIm) << "IMServerObject::login";
    // Comes before the login, so that pushes arriving as soon as the user is logged in find their
    // callbacks in place.
    ImServer::instance()->registerCallbacks();
    qCDebug(lcIm) << "IM SDK version" << TIMGetSDKVersion();

    const void *context = newContext(ownedBy(this));
    const int code =
        TIMLogin(utf8(identifier).constData(), utf8(userSig).constData(), onLoginResult, context);
    // On a refusal the signal goes out before login() returns, so receivers have to be connected
    // before the call.
    if (!accepted(code, context, "TIMLogin")) {
        Global::showErrorTip(QStringLiteral("即时通信登录调用失败 code = %1").arg(code));
        emit signalLogin(false);
    }
}

void IMServerObject::logout()
{
    const int code = TIMLogout(onLogoutResult, nullptr);
    if (code != TIM_SUCC)
        qCDebug(lcIm) << "TIMLogout refused, code" << code;
}

void IMServerObject::getConvList()
{
    const void *context = newContext(ownedBy(this));
    // Does by hand what accepted does for the other requests: it frees the context and logs the
    // refusal.
    if (TIMConvGetConvList(onConvListResult, context) != TIM_SUCC) {
        takeContext(context);
        qCDebug(lcIm).noquote() << QStringLiteral("TIMConvGetConvList 调用失败");
    }
}

void IMServerObject::deleteConv(const QString &convId, uint32_t convType)
{
    RequestContext request = ownedBy(this);
    request.convId = convId;
    const void *context = newContext(request);
    accepted(TIMConvDelete(utf8(convId).constData(), TIMConvType(convType), onConvDeleteResult, context),
             context, "TIMConvDelete");
}

void IMServerObject::getConvMsgList(const QString &convId, uint32_t convType, const Json::Value &lastMsg,
                                    bool hasLast)
{
    Json::Value param(Json::objectValue);
    // Without a last message an empty object is sent, which asks for the first page.
    param["msg_getmsglist_param_last_msg"] = hasLast ? lastMsg : Json::Value(Json::objectValue);
    param["msg_getmsglist_param_is_remble"] = true;
    param["msg_getmsglist_param_is_forward"] = false;
    param["msg_getmsglist_param_count"] = HistoryPageSize;
    const void *context = newContext(ownedBy(this));
    accepted(TIMMsgGetMsgList(utf8(convId).constData(), TIMConvType(convType), jsonText(param).c_str(),
                              onMsgListResult, context),
             context, "TIMMsgGetMsgList");
}

void IMServerObject::sendMsg(const QString &convId, uint32_t convType, const ImServerDefine::MsgC2CMsg &msg)
{
    RequestContext request = ownedBy(this);
    request.convId = convId;
    request.convType = convType;
    const void *context = newContext(request);
    const std::string json = jsonText(ImJsonWriter::writeMsgForSend(msg));
    accepted(TIMMsgSendNewMsg(utf8(convId).constData(), TIMConvType(convType), json.c_str(), onSendResult,
                              context),
             context, "TIMMsgSendNewMsg");
}

namespace {

// Shared first step of revokeMsg and deleteMsg: it asks the library for the message, and then acts
// on what was found. If the find is refused, the context is freed and no second step follows.
void findThen(IMServerObject *owner, const QString &convId, uint32_t convType,
              const ImServerDefine::MsgC2CMsg &msg, TIMCommCallback then)
{
    RequestContext request = ownedBy(owner);
    request.convId = convId;
    request.convType = convType;
    // Only the delete path reads this: onDeleteResult puts it into signalMsgDelete.
    request.uniqueId = msg.message_unique_id;
    const void *context = newContext(request);
    // The library takes a list of locators, so the single one is wrapped in an array.
    Json::Value locators(Json::arrayValue);
    locators.append(ImJsonWriter::writeMsgLocator(msg));
    accepted(TIMMsgFindByMsgLocatorList(utf8(convId).constData(), TIMConvType(convType),
                                        jsonText(locators).c_str(), then, context),
             context, "TIMMsgFindByMsgLocatorList");
}

} // namespace

void IMServerObject::revokeMsg(const QString &convId, uint32_t convType, const ImServerDefine::MsgC2CMsg &msg)
{
    findThen(this, convId, convType, msg, onFindForRevoke);
}

void IMServerObject::deleteMsg(const QString &convId, uint32_t convType, const ImServerDefine::MsgC2CMsg &msg)
{
    findThen(this, convId, convType, msg, onFindForDelete);
}

void IMServerObject::msgReportReaded(const QString &convId, uint32_t convType)
{
    // The result is only logged, so no context is created and none has to be freed on a refusal.
    const int code =
        TIMMsgReportReaded(utf8(convId).constData(), TIMConvType(convType), "", onReportReadResult, nullptr);
    if (code != TIM_SUCC)
        qCDebug(lcIm) << "TIMMsgReportReaded refused, code" << code;
}

void IMServerObject::downloadElem(const ImServerDefine::MsgElemInfo &elem, const QString &id,
                                  const QString &url, const QString &path, uint64_t msgId)
{
    Json::Value param(Json::objectValue);
    param["msg_download_elem_param_id"] = id.toStdString();
    param["msg_download_elem_param_url"] = url.toStdString();
    // The element's type and the download's type are numbered differently: elem_type 2 is
    // requested as 3, while 1 and 4 are both requested as 1.
    switch (elem.elem_type) {
    case 1:
        param["msg_download_elem_param_type"] = 1;
        break;
    case 4:
        param["msg_download_elem_param_type"] = 1;
        // These values come from elem.file, which is read only for this type; elem.sound is read
        // only for type 2.
        param["msg_download_elem_param_flag"] = elem.file.file_elem_download_flag;
        param["msg_download_elem_param_business_id"] = elem.file.file_elem_business_id;
        break;
    case 2:
        param["msg_download_elem_param_type"] = 3;
        param["msg_download_elem_param_business_id"] = elem.sound.sound_elem_business_id;
        break;
    default:
        break;
    }
    RequestContext request = ownedBy(this);
    // The path and message id are kept for the signals, as the callback reads nothing but sizes
    // from the answer.
    request.path = path;
    request.msgId = msgId;
    const void *context = newContext(request);
    accepted(
        TIMMsgDownloadElemToPath(jsonText(param).c_str(), utf8(path).constData(), onDownloadResult, context),
        context, "TIMMsgDownloadElemToPath");
}

void IMServerObject::getGroupInfoList(const QStringList &groupIds)
{
    // All ids go out in one request and are answered by one signal, not one per group.
    Json::Value ids(Json::arrayValue);
    for (const QString &id : groupIds)
        ids.append(id.toStdString());
    const void *context = newContext(ownedBy(this));
    accepted(TIMGroupGetGroupInfoList(jsonText(ids).c_str(), onGroupInfoResult, context), context,
             "TIMGroupGetGroupInfoList");
}

void IMServerObject::getUserProfileList(const QStringList &userIds)
{
    Json::Value ids(Json::arrayValue);
    for (const QString &id : userIds)
        ids.append(id.toStdString());
    // Here the id array sits inside a parameter object, whereas the group request sends the bare
    // array.
    Json::Value param(Json::objectValue);
    param["friendship_getprofilelist_param_identifier_array"] = ids;
    param["friendship_getprofilelist_param_force_update"] = false;
    const void *context = newContext(ownedBy(this));
    accepted(TIMProfileGetUserProfileList(jsonText(param).c_str(), onProfileResult, context), context,
             "TIMProfileGetUserProfileList");
}

// The receiver hears of the outcome through signalFriendAddRequest, which follows only an answer
// with code 0 and a JSON object.
void IMServerObject::handleFriendAddRequest(const QString &identifier, int action)
{
    Json::Value param(Json::objectValue);
    param["friend_respone_identifier"] = identifier.toStdString();
    param["friend_respone_action"] = action;
    const void *context = newContext(ownedBy(this));
    accepted(TIMFriendshipHandleFriendAddRequest(jsonText(param).c_str(), onFriendAnswerResult, context),
             context, "TIMFriendshipHandleFriendAddRequest");
}
