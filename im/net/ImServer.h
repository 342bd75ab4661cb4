#pragma once

#include "network/net/ImServerDefine.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>
#include <ctime>

// The application's one link to the IM library: it initialises the library
// when first used, registers the push callbacks at every login and turns each
// push into a signal. Signals may be emitted on the library's callback thread;
// receivers in the GUI thread get them queued.
class ImServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ImServer)

public:
    // Created, and the library initialised, on the first call.
    static ImServer *instance();
    ~ImServer() override;

    // Where the library keeps its logs and configuration; created when missing.
    static QString imDataDir();

    // Called before every login, so the pushes of the new session reach us.
    void registerCallbacks();

signals:
    void signalConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs);
    void signalRecvNewSystemMsg(ImServerDefine::MsgC2CMsg msg, time_t time, QString sender);
    void signalRecvNewC2CMsg(ImServerDefine::MsgC2CMsg msg, time_t time, QString sender);
    void signalFriendAddPendency(QVector<ImServerDefine::FriendAddPendency> pendencies);
    void signalNewFriend();
    void signalUpdateMsg(ImServerDefine::MsgC2CMsg msg);
    void signalUploadProgress(ImServerDefine::MsgC2CMsg msg, uint32_t currentSize, uint32_t totalSize);
    void signalKickedOffline();
    void signalRevokeMsg(ImServerDefine::RevokeInfo info);
    void signalUpdateGroupTips(ImServerDefine::GroupTipsElemInfo info);

private:
    ImServer();
    void initSdk();
};
