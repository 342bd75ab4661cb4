/*
 * Registers the IM records and scalar types with Qt's type system by name, so that signals can
 * carry them through queued connections.
 */
#include "network/net/ImServerDefine.h"

#include <ctime>

namespace ImServerDefine {

void registerMetaTypes()
{
    // Qt looks up queued arguments by the type name written in the signal, so each string must
    // match that spelling, namespace included.
    qRegisterMetaType<TIMConvEvent>("TIMConvEvent");
    qRegisterMetaType<Json::Value>("Json::Value");
    // The scalar names are aliases of built-in types; registering them makes the alias itself
    // known to Qt.
    qRegisterMetaType<time_t>("time_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<ConvInfo>("ImServerDefine::ConvInfo");
    // A vector needs its own registration under its full name; registering the element type does
    // not cover it.
    qRegisterMetaType<QVector<ConvInfo>>("QVector<ImServerDefine::ConvInfo>");
    qRegisterMetaType<MsgC2CMsg>("ImServerDefine::MsgC2CMsg");
    qRegisterMetaType<QVector<MsgC2CMsg>>("QVector<ImServerDefine::MsgC2CMsg>");
    qRegisterMetaType<MsgElemInfo>("ImServerDefine::MsgElemInfo");
    qRegisterMetaType<MsgUserProfile>("ImServerDefine::MsgUserProfile");
    qRegisterMetaType<QVector<MsgUserProfile>>("QVector<ImServerDefine::MsgUserProfile>");
    qRegisterMetaType<GroupTipsElemInfo>("ImServerDefine::GroupTipsElemInfo");
    qRegisterMetaType<RevokeInfo>("ImServerDefine::RevokeInfo");
    qRegisterMetaType<FriendAddPendency>("ImServerDefine::FriendAddPendency");
    qRegisterMetaType<QVector<FriendAddPendency>>("QVector<ImServerDefine::FriendAddPendency>");
    qRegisterMetaType<FriendResult>("ImServerDefine::FriendResult");
    qRegisterMetaType<GroupsInfoResult>("ImServerDefine::GroupsInfoResult");
    qRegisterMetaType<QVector<GroupsInfoResult>>("QVector<ImServerDefine::GroupsInfoResult>");
}

} // namespace ImServerDefine
