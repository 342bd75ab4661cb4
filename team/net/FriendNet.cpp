/*
 * Turns the service's JSON into FriendNet records, with one parser per record type. The parsers
 * nest: a page of friends reads its rows through parseFriend, and a group detail reads a whole
 * group, which in turn reads its files and members. No state is kept between calls. Values are
 * taken through the JsonRules readers, so the handling of keys and types is decided there.
 */
#include "team/net/FriendNet.h"

#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

using JsonRules::array;
using JsonRules::integer;
using JsonRules::text;

FriendNet::Friend parseFriend(const QJsonObject &object)
{
    FriendNet::Friend person;
    person.allOfficeName = text(object, QStringLiteral("allOfficeName"));
    person.allUserId = text(object, QStringLiteral("allUserId"));
    person.friendUserId = text(object, QStringLiteral("friendUserId"));
    person.describe = text(object, QStringLiteral("describe"));
    person.name = text(object, QStringLiteral("name"));
    person.headUrl = text(object, QStringLiteral("headUrl"));
    person.memberAccount = text(object, QStringLiteral("memberAccount"));
    person.status = integer(object, QStringLiteral("status"));
    person.addr = text(object, QStringLiteral("addr"));
    return person;
}

// Fills the caller's vector through parseFriend, so the friend pages and the friend half of a chat
// search read their rows by the same rules.
void parseFriendArray(const QJsonArray &list, QVector<FriendNet::Friend> &target)
{
    JsonRules::readList(list, target, parseFriend);
}

// The counters come from the JSON as sent: total is not derived from the size of list, which holds
// the rows of this page.
FriendNet::FriendList parseFriendList(const QJsonObject &object)
{
    FriendNet::FriendList page;
    parseFriendArray(array(object, QStringLiteral("list")), page.list);
    page.pageNum = integer(object, QStringLiteral("pageNum"));
    page.pageSize = integer(object, QStringLiteral("pageSize"));
    page.totalPage = integer(object, QStringLiteral("totalPage"));
    page.total = integer(object, QStringLiteral("total"));
    return page;
}

FriendNet::FriendGroupMember parseFriendGroupMember(const QJsonObject &object)
{
    FriendNet::FriendGroupMember member;
    member.allUserId = text(object, QStringLiteral("allUserId"));
    member.allowType = text(object, QStringLiteral("allowType"));
    member.headUrl = text(object, QStringLiteral("headUrl"));
    member.memberAccount = text(object, QStringLiteral("memberAccount"));
    member.name = text(object, QStringLiteral("name"));
    member.role = text(object, QStringLiteral("role"));
    member.teamId = text(object, QStringLiteral("teamId"));
    // This key is spelled with a small n, unlike allOfficeName in a friend; JSON keys are case
    // sensitive, so the spelling must stay.
    member.officename = text(object, QStringLiteral("officename"));
    return member;
}

void parseFriendGroupMemberList(const QJsonArray &list, QVector<FriendNet::FriendGroupMember> &target)
{
    JsonRules::readList(list, target, parseFriendGroupMember);
}

FriendNet::FriendGroup parseFriendGroup(const QJsonObject &object)
{
    FriendNet::FriendGroup group;
    group.allUserId = text(object, QStringLiteral("allUserId"));
    group.fromModuleId = text(object, QStringLiteral("fromModuleId"));
    group.teamType = text(object, QStringLiteral("teamType"));
    group.teamId = text(object, QStringLiteral("teamId"));
    group.name = text(object, QStringLiteral("name"));
    group.groupId = text(object, QStringLiteral("groupId"));
    group.introduction = text(object, QStringLiteral("introduction"));
    group.headUrl = text(object, QStringLiteral("headUrl"));
    // Files go through the shared parser and members through the one above; both vectors belong to
    // the new group and start empty.
    parseFileModelList(array(object, QStringLiteral("fileList")), group.fileList);
    parseFriendGroupMemberList(array(object, QStringLiteral("memberList")), group.memberList);
    return group;
}

void parseFriendGroupList(const QJsonArray &list, QVector<FriendNet::FriendGroup> &target)
{
    JsonRules::readList(list, target, parseFriendGroup);
}

// The answer holds two objects: teamInfo becomes the whole group, while memberBean is read for its
// msgFlag alone.
FriendNet::GroupDetailInfo parseGroupDetailInfo(const QJsonObject &object)
{
    FriendNet::GroupDetailInfo detail;
    detail.teamInfo = parseFriendGroup(JsonRules::object(object, QStringLiteral("teamInfo")));
    detail.msgFlag = text(JsonRules::object(object, QStringLiteral("memberBean")), QStringLiteral("msgFlag"));
    return detail;
}
