#include "im/IMServerObject.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "im/ImServer.h"
#include "im/net/ImJsonReader.h"
#include "platform/imsdk/ImSdk.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The user data of one request. The library may answer after the owner is
// gone, so the context holds a guarded pointer that is read only in the GUI
// thread, where the owner is deleted; the context itself lives until the
// answer has been handled there.
struct RequestContext
{
    QPointer<IMServerObject> owner;
};

using Deliver = std::function<void(IMServerObject *)>;

const void *newContext(IMServerObject *owner)
{
    return new RequestContext{owner};
}

// Takes back a context whose request the library refused at once.
void dropContext(const void *userData)
{
    delete static_cast<const RequestContext *>(userData);
}

// Runs deliver in the GUI thread if the owner still exists, then frees the
// context. Called on the library's callback thread.
void deliverToOwner(const void *userData, Deliver deliver)
{
    std::shared_ptr<const RequestContext> context(static_cast<const RequestContext *>(userData));
    QCoreApplication *app = QCoreApplication::instance();
    if (!context || !app)
        return;
    QMetaObject::invokeMethod(
        app,
        [context, deliver = std::move(deliver)] {
            if (IMServerObject *owner = context->owner.data())
                deliver(owner);
        },
        Qt::QueuedConnection);
}

void onLoginResult(int32_t code, const char *, const char *, const void *userData)
{
    deliverToOwner(userData, [code](IMServerObject *owner) {
        if (code != 0) {
            qCDebug(lcIm) << "IM login failed, code" << code;
            Global::showErrorTip(QStringLiteral("即时通信登录失败 code = %1").arg(code));
            emit owner->signalLogin(false);
            return;
        }
        emit owner->signalLogin(true);
    });
}

void onLogoutResult(int32_t code, const char *desc, const char *, const void *)
{
    qCDebug(lcIm) << "IM logout answered, code" << code << (desc ? desc : "");
}

void onConvListResult(int32_t code, const char *, const char *json, const void *userData)
{
    QVector<ImServerDefine::ConvInfo> convs;
    bool answered = false;
    try {
        Json::Value root;
        if (code == 0 && json && *json && ImJsonReader::parse(json, root) && root.isArray()) {
            convs = ImJsonReader::readConvInfoList(root);
            answered = true;
        }
    } catch (const std::exception &e) {
        qCWarning(lcIm) << "Conversation list dropped:" << e.what();
    }
    if (!answered) {
        dropContext(userData);
        return;
    }
    deliverToOwner(userData, [convs](IMServerObject *owner) { emit owner->signalGetConvList(convs); });
}

} // namespace

IMServerObject::IMServerObject(QObject *parent) : QObject(parent)
{
    ImServerDefine::registerMetaTypes();
}

void IMServerObject::login(const QString &identifier, const QString &userSig)
{
    qCDebug(lcIm) << "IMServerObject::login";
    ImServer::instance()->registerCallbacks();
    m_identifier = identifier;
    qCDebug(lcIm) << "IM SDK version" << TIMGetSDKVersion();

    const void *context = newContext(this);
    const int code =
        TIMLogin(identifier.toLatin1().constData(), userSig.toLatin1().constData(), onLoginResult, context);
    if (code != TIM_SUCC) {
        dropContext(context);
        qCDebug(lcIm) << "TIMLogin refused, code" << code;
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
    const void *context = newContext(this);
    if (TIMConvGetConvList(onConvListResult, context) != TIM_SUCC) {
        dropContext(context);
        qCDebug(lcIm).noquote() << QStringLiteral("TIMConvGetConvList 调用失败");
    }
}
