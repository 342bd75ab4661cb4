#include "team/TeamMetaTypes.h"

#include "network/net/SharedMetaTypes.h"
#include "team/net/FriendNet.h"
#include "team/net/TeamNet.h"

void registerTeamMetaTypes()
{
    // Friends, groups and team tasks.
    registerWithList<FriendNet::Friend>("FriendNet::Friend", "QVector<FriendNet::Friend>");
    qRegisterMetaType<FriendNet::FriendList>("FriendNet::FriendList");
    registerWithList<FriendNet::FriendGroupMember>("FriendNet::FriendGroupMember",
                                                   "QVector<FriendNet::FriendGroupMember>");
    registerWithList<FriendNet::FriendGroup>("FriendNet::FriendGroup", "QVector<FriendNet::FriendGroup>");
    qRegisterMetaType<FriendNet::GroupDetailInfo>("FriendNet::GroupDetailInfo");
    registerWithList<TeamNet::TeamCaseTaskBean>("TeamNet::TeamCaseTaskBean",
                                                "QVector<TeamNet::TeamCaseTaskBean>");
    qRegisterMetaType<TeamNet::TeamCaseTaskBeanReply>("TeamNet::TeamCaseTaskBeanReply");
    qRegisterMetaType<TeamNet::UpdateTeamTaskReply>("TeamNet::UpdateTeamTaskReply");
    qRegisterMetaType<TeamNet::AddTeamTaskReply>("TeamNet::AddTeamTaskReply");
    registerWithList<TeamNet::TaskProcess>("TeamNet::TaskProcess", "QVector<TeamNet::TaskProcess>");
    qRegisterMetaType<TeamNet::LawyerInfoReply>("TeamNet::LawyerInfoReply");
    qRegisterMetaType<TeamNet::LocalOfficeLawyer>("TeamNet::LocalOfficeLawyer");
}
