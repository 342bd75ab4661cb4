#pragma once

#include "network/net/ImServerDefine.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

// One owner's channel to the IM library (the login window, the work area, a
// conversation page, the chat pane, one download of the chat). Each request
// returns at once; the library's answer comes back as a signal of this object
// in the GUI thread, and never once the object is gone. Every request keeps
// its own context (conversation, message, path), so overlapping requests on
// one object each report their own values.
class IMServerObject final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(IMServerObject)

public:
    explicit IMServerObject(QObject *parent = nullptr);

    // Registers the push callbacks, then logs in; signalLogin follows once.
    void login(const QString &identifier, const QString &userSig);
    void logout();
    void getConvList();
    void deleteConv(const QString &convId, uint32_t convType);
    // Messages per page of a conversation's history: a full page means older
    // ones may follow.
    static constexpr int HistoryPageSize = 30;

    // HistoryPageSize messages per page, newest first; the next page continues
    // before the last message that the previous page's signal carried.
    void getConvMsgList(const QString &convId, uint32_t convType, const Json::Value &lastMsg, bool hasLast);
    void sendMsg(const QString &convId, uint32_t convType, const ImServerDefine::MsgC2CMsg &msg);
    // Both find the message by its locator first; a revoke is announced by
    // ImServer::signalRevokeMsg.
    void revokeMsg(const QString &convId, uint32_t convType, const ImServerDefine::MsgC2CMsg &msg);
    void deleteMsg(const QString &convId, uint32_t convType, const ImServerDefine::MsgC2CMsg &msg);
    void msgReportReaded(const QString &convId, uint32_t convType);
    void downloadElem(const ImServerDefine::MsgElemInfo &elem, const QString &id, const QString &url,
                      const QString &path, uint64_t msgId);
    void getGroupInfoList(const QStringList &groupIds);
    void getUserProfileList(const QStringList &userIds);
    // action: 1 accept, 2 refuse.
    void handleFriendAddRequest(const QString &identifier, int action);

signals:
    void signalLogin(bool bSucceed);
    void signalGetConvList(QVector<ImServerDefine::ConvInfo> convs);
    void signalsendMsg(ImServerDefine::MsgC2CMsg msg);
    void signalGetConvMsgList(QVector<ImServerDefine::MsgC2CMsg> msgs, Json::Value last);
    void signalFriendAddRequest(ImServerDefine::FriendResult result);
    void signalDownLoadFileFinished(bool bSussed, QString path, uint64_t msgId);
    void signalDownLoadFileProgress(uint32_t currentSize, uint32_t totalSize, uint64_t msgId);
    void signalDeleteConv(QString convId);
    void signalGetUserProfileList(QVector<ImServerDefine::MsgUserProfile> profiles);
    void signalGetGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groups);
    void signalMsgDelete(QString conv_id, uint64_t message_unique_id);
};
