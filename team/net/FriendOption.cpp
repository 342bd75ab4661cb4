/*
 * Sends the friend and group requests and turns their answers into signals. Each public method
 * names a controller, a service method and its form fields, and adds a FriendNet action value.
 * That value comes back to handleReply as actionId and picks both the parser and the signal. Most
 * requests go through post; the two that carry files build a form and use uploadFiles. The class
 * keeps no record of pending requests, so callers that must tell answers apart rely on userData
 * where a method takes it.
 */
#include "team/net/FriendOption.h"

#include "common/LogCategories.h"
#include "network/net/JsonRules.h"
#include "network/net/SharedReaders.h"

#include <QDebug>

namespace {

// Every request in this class goes to one of these two controllers; the names are part of the
// service's protocol and must match it exactly.
const QString kFriendController = QStringLiteral("friendController");
const QString kGroupController = QStringLiteral("teamOrgGroupController");

} // namespace

FriendOption::FriendOption(QObject *parent) : NetworkOption(parent) {}

// The page number is sent as decimal text, so page 2 goes out as "2". The action value needs its
// FriendNet:: prefix, here and in the methods below, because a bare myFriends inside this class
// would mean the method.
void FriendOption::myFriends(const QString &allUserId, int pageNum, const QString &userData)
{
    post(kFriendController, QStringLiteral("myFriends"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("pageNum"), QString::number(pageNum)}},
         FriendNet::myFriends, userData);
}

// The answer brings back only a success flag, so a caller that needs to know which friend was
// added must remember friendUserId itself.
void FriendOption::addFriend(const QString &allUserId, const QString &friendUserId, const QString &describe)
{
    post(kFriendController, QStringLiteral("addFriend"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("friendUserId"), friendUserId},
          {QStringLiteral("describe"), describe}},
         FriendNet::addFriend);
}

// The field is called friend on the wire; that word is a C++ keyword, so the parameter has to
// carry another name.
void FriendOption::getTeamGroupList(const QString &allUserId, const QString &teamType, const QString &keyword,
                                    const QString &friendFlag, const QString &userData)
{
    post(kGroupController, QStringLiteral("getTeamGroupList"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("teamType"), teamType},
          {QStringLiteral("keyword"), keyword},
          {QStringLiteral("friend"), friendFlag}},
         FriendNet::getTeamGroupList, userData);
}

// Builds the form step by step instead of calling post, because the chosen files travel with the
// fields through uploadFiles.
void FriendOption::addTeamGroup(const QString &allUserId, const QString &name, const QString &teamType,
                                const QVector<QString> &userList, const QVector<QString> &files)
{
    QUrlQuery form = dispatcherForm(kGroupController, QStringLiteral("addTeamGroup"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("name"), name);
    addField(form, QStringLiteral("teamType"), teamType);
    // The key is repeated once per user: ids a and b give userList=a and userList=b. An empty list
    // adds no userList field at all.
    for (const QString &userId : userList)
        addField(form, QStringLiteral("userList"), userId);
    uploadFiles(form, FriendNet::addTeamGroup, files, false);
}

// Has the same fields as myFriends and an answer of the same shape; the separate action value is
// what keeps the two answers on different signals.
void FriendOption::myNewFriends(const QString &allUserId, int pageNum, const QString &userData)
{
    post(kFriendController, QStringLiteral("myNewFriends"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("pageNum"), QString::number(pageNum)}},
         FriendNet::myNewFriends, userData);
}

void FriendOption::updateFriendStatus(const QString &allUserId, const QString &friendUserId, int status)
{
    post(kFriendController, QStringLiteral("updateFriendStatus"),
         {{QStringLiteral("allUserId"), allUserId},
          {QStringLiteral("friendUserId"), friendUserId},
          {QStringLiteral("status"), QString::number(status)}},
         FriendNet::updateFriendStatus);
}

// One request covers all the ids, and one flag answers for the whole batch.
void FriendOption::deleteFriend(const QString &allUserId, const QVector<QString> &friendUserIds)
{
    FormFields fields{{QStringLiteral("allUserId"), allUserId}};
    // Ids a and b add two friendUserIds fields after allUserId, so the fields must stay a list
    // that allows repeated keys; a map would keep just one id.
    for (const QString &id : friendUserIds)
        fields.append({QStringLiteral("friendUserIds"), id});
    post(kFriendController, QStringLiteral("deleteFriend"), fields, FriendNet::deleteFriend);
}

void FriendOption::deleteTeamGroup(const QString &allUserId, const QString &teamId)
{
    post(kGroupController, QStringLiteral("deleteTeamGroup"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("teamId"), teamId}},
         FriendNet::deleteTeamGroup);
}

void FriendOption::quitTeamGroup(const QString &allUserId, const QString &teamId)
{
    post(kGroupController, QStringLiteral("quitTeamGroup"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("teamId"), teamId}},
         FriendNet::quitTeamGroup);
}

void FriendOption::updateTeamName(const QString &teamId, const QString &name)
{
    post(kGroupController, QStringLiteral("updateTeamName"),
         {{QStringLiteral("teamId"), teamId}, {QStringLiteral("name"), name}}, FriendNet::updateTeamName);
}

void FriendOption::updateTeamNotice(const QString &teamId, const QString &introduction)
{
    post(kGroupController, QStringLiteral("updateTeamNotice"),
         {{QStringLiteral("teamId"), teamId}, {QStringLiteral("introduction"), introduction}},
         FriendNet::updateTeamNotice);
}

// Members are sent as repeated memberId fields, as in deleteFriend, though the key here is
// singular.
void FriendOption::updateTeamMember(const QString &allUserId, const QString &teamId,
                                    const QVector<QString> &memberIds)
{
    FormFields fields{{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("teamId"), teamId}};
    for (const QString &id : memberIds)
        fields.append({QStringLiteral("memberId"), id});
    post(kGroupController, QStringLiteral("updateTeamMember"), fields, FriendNet::updateTeamMember);
}

void FriendOption::updateTeamFile(const QString &allUserId, const QString &teamId,
                                  const QVector<QString> &files, const QVector<QString> &delFileIdList)
{
    qCDebug(lcNet) << "list == " << files;
    QUrlQuery form = dispatcherForm(kGroupController, QStringLiteral("updateTeamFile"));
    addField(form, QStringLiteral("allUserId"), allUserId);
    addField(form, QStringLiteral("teamId"), teamId);
    // Unlike the repeated id fields elsewhere, the removed files go as one field holding a JSON
    // array in text form. With nothing to remove the field is left out, so the service sees no
    // empty array.
    if (!delFileIdList.isEmpty())
        addField(form, QStringLiteral("delFileIdList"), toJsonArrayString(delFileIdList));
    uploadFiles(form, FriendNet::updateTeamFile, files, false);
}

// Looks the team up by groupId, the IM group identifier, while the update and delete methods above
// take the service's teamId. The two must not be swapped.
void FriendOption::getTeamDetail(const QString &allUserId, const QString &groupId)
{
    post(kGroupController, QStringLiteral("getTeamDetail"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("groupId"), groupId}},
         FriendNet::getTeamDetail);
}

void FriendOption::getMemberDetail(const QString &memberAccount)
{
    post(kGroupController, QStringLiteral("getMemberDetail"),
         {{QStringLiteral("memberAccount"), memberAccount}}, FriendNet::getMemberDetail);
}

void FriendOption::getTeamMembers(const QString &allUserId, const QString &teamType)
{
    post(kGroupController, QStringLiteral("getTeamMembers"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("teamType"), teamType}},
         FriendNet::getTeamMembers);
}

void FriendOption::updateMsgFlag(const QString &memberAccount, const QString &groupId, const QString &msgFlag)
{
    post(kGroupController, QStringLiteral("updateMsgFlag"),
         {{QStringLiteral("memberAccount"), memberAccount},
          {QStringLiteral("groupId"), groupId},
          {QStringLiteral("msgFlag"), msgFlag}},
         FriendNet::updateMsgFlag);
}

// One keyword searches friends and groups together; handleReply splits the single answer into two
// lists.
void FriendOption::searchChat(const QString &allUserId, const QString &keyword, const QString &userData)
{
    post(kGroupController, QStringLiteral("searchChat"),
         {{QStringLiteral("allUserId"), allUserId}, {QStringLiteral("keyword"), keyword}},
         FriendNet::searchChat, userData);
}

// Routes an answer by the action value its request was sent with, so every new request method
// needs a case here. userData is not used in the switch: slots fetch it with replyUserData() while
// the signal runs, which a queued connection would miss.
void FriendOption::handleReply(const QByteArray &body, const int &actionId, const QString & /*userData*/)
{
    const JsonRules::Document document = JsonRules::parseDocument(body);
    // Refers into document, which must therefore live until the switch is done.
    const QJsonObject &root = document.object;
    switch (actionId) {
    case FriendNet::myFriends:
        emit signalMyFriendsReply(parseFriendList(root));
        break;
    case FriendNet::myNewFriends:
        emit signalMyNewFriendsReply(parseFriendList(root));
        break;
    case FriendNet::addFriend:
        emit signalAddFriendReply(isResultTrue(root));
        break;
    case FriendNet::getTeamGroupList: {
        // This answer is a bare JSON array, so it is read from document.array; the other cases
        // read the root object.
        qCDebug(lcNet) << "FriendNet::Action::getTeamGroupList = " << document.array;
        QVector<FriendNet::FriendGroup> list;
        parseFriendGroupList(document.array, list);
        emit signalGetTeamGroupListReply(list);
        break;
    }
    case FriendNet::addTeamGroup:
        qCDebug(lcNet) << "FriendNet::Action::addTeamGroup = " << root;
        // The new group's fields stand directly in the root object, while getTeamDetail wraps them
        // in teamInfo.
        emit signalAddTeamGroupReply(parseFriendGroup(root));
        break;
    case FriendNet::updateFriendStatus:
        emit signalUpdateFriendStatusReply(isResultTrue(root));
        break;
    case FriendNet::deleteFriend:
        emit signalDeleteFriendReply(isResultTrue(root));
        break;
    case FriendNet::deleteTeamGroup:
        emit signalDeleteTeamGroupReply(isResultTrue(root));
        break;
    case FriendNet::quitTeamGroup:
        emit signalQuitTeamGroupReply(isResultTrue(root));
        break;
    case FriendNet::updateTeamName:
        emit signalUpdateTeamNameReply(isResultTrue(root));
        break;
    case FriendNet::updateTeamNotice:
        emit signalUpdateTeamNoticeReply(isResultTrue(root));
        break;
    case FriendNet::updateTeamMember:
        emit signalUpdateTeamMemberReply(isResultTrue(root));
        break;
    case FriendNet::updateTeamFile:
        qCDebug(lcNet) << "FriendNet::Action::updateTeamFile = " << root;
        emit signalUpdateTeamFile(isResultTrue(root));
        break;
    case FriendNet::getTeamDetail:
        emit signalGetTeamDetailReply(parseGroupDetailInfo(root));
        break;
    case FriendNet::getMemberDetail:
        qCDebug(lcNet) << "FriendNet::Action::getMemberDetail = " << root;
        // Without userInfo no signal is emitted, so a caller must not count on an answer to each
        // request; an empty user record is never reported in its place.
        if (root.contains(QStringLiteral("userInfo")))
            emit signalGetMemberDetailReply(
                parseUserInfo(JsonRules::object(root, QStringLiteral("userInfo"))));
        break;
    case FriendNet::getTeamMembers:
        // A present but empty list is still reported, which lets a caller clear its view; if the
        // key is missing, nothing is emitted and the view stays as it was.
        if (root.contains(QStringLiteral("list"))) {
            QVector<Network::LawyerInfo> list;
            parseLawyerInfoList(JsonRules::array(root, QStringLiteral("list")), list);
            emit signalGetTeamMembers(list);
        }
        break;
    case FriendNet::updateMsgFlag:
        emit signalUpdateMsgFlag(isResultTrue(root));
        break;
    // Both lists go out in one signal, even when one or both are empty, so a caller can replace
    // the old results in a single step.
    case FriendNet::searchChat: {
        QVector<FriendNet::Friend> friends;
        QVector<FriendNet::FriendGroup> groups;
        parseFriendArray(JsonRules::array(root, QStringLiteral("friendList")), friends);
        parseFriendGroupList(JsonRules::array(root, QStringLiteral("teamList")), groups);
        emit signalSearchChat(friends, groups);
        break;
    }
    // Action values without a case are dropped without a signal.
    default:
        break;
    }
}
