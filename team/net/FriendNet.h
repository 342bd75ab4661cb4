#pragma once

#include "network/net/NetworkDefine.h"

#include <QMetaType>
#include <QString>
#include <QVector>

class QJsonArray;
class QJsonObject;

// Records of friends, friend requests, chat groups, teams and task groups.
namespace FriendNet {

enum Action
{
    myFriends = 0,
    addFriend = 1,
    getTeamGroupList = 2,
    addTeamGroup = 3,
    myNewFriends = 4,
    updateFriendStatus = 5,
    deleteFriend = 6,
    deleteTeamGroup = 8,
    quitTeamGroup = 9,
    updateTeamName = 10,
    updateTeamNotice = 11,
    updateTeamMember = 12,
    updateTeamFile = 13,
    getTeamDetail = 14,
    getMemberDetail = 15,
    getTeamMembers = 16,
    updateMsgFlag = 17,
    searchChat = 18,
};

// A friend or a friend request. `status`: 1 accepted, 2 refused by the user,
// 3 sent and waiting, 4 received and waiting for the user, 5 refused by the
// other side.
struct Friend
{
    QString allOfficeName;
    QString allUserId;
    QString friendUserId;
    QString describe;
    QString name;
    QString headUrl;
    QString memberAccount; // IM identifier
    int status = 0;
    QString addr;
};

// One page of friends or friend requests.
struct FriendList
{
    QVector<Friend> list;
    int pageNum = 0;
    int pageSize = 0;
    int totalPage = 0;
    int total = 0;
};

struct FriendGroupMember
{
    QString allUserId;
    QString allowType;
    QString headUrl;
    QString memberAccount;
    QString name;
    QString role; // "Admin" marks the owner
    QString teamId;
    QString officename;
};

// A chat group (empty teamType), team ("organization"), case group
// ("lawcase") or task group ("task", fromModuleId the task).
struct FriendGroup
{
    QString allUserId; // the owner
    QString fromModuleId;
    QString teamType;
    QString teamId; // the service's identifier
    QString name;
    QString groupId; // the IM group identifier
    QString introduction;
    QString headUrl;
    QVector<Network::AllFileModel> fileList;
    QVector<FriendGroupMember> memberList;
};

struct GroupDetailInfo
{
    FriendGroup teamInfo;
    QString msgFlag; // "AcceptAndNotify", "AcceptNotNotify" or "Discard"
};

} // namespace FriendNet

FriendNet::Friend parseFriend(const QJsonObject &object);
void parseFriendArray(const QJsonArray &array, QVector<FriendNet::Friend> &list);
// "list" is read only when it is an array.
FriendNet::FriendList parseFriendList(const QJsonObject &object);
FriendNet::FriendGroupMember parseFriendGroupMember(const QJsonObject &object);
void parseFriendGroupMemberList(const QJsonArray &array, QVector<FriendNet::FriendGroupMember> &list);
FriendNet::FriendGroup parseFriendGroup(const QJsonObject &object);
void parseFriendGroupList(const QJsonArray &array, QVector<FriendNet::FriendGroup> &list);
FriendNet::GroupDetailInfo parseGroupDetailInfo(const QJsonObject &object);

Q_DECLARE_METATYPE(FriendNet::Friend)
Q_DECLARE_METATYPE(FriendNet::FriendList)
Q_DECLARE_METATYPE(FriendNet::FriendGroupMember)
Q_DECLARE_METATYPE(FriendNet::FriendGroup)
Q_DECLARE_METATYPE(FriendNet::GroupDetailInfo)
