/*
 * Declares one client for friends and groups, with request methods on one side and answer signals
 * on the other. A request method returns nothing; its result arrives later through handleReply,
 * which parses the body and emits the signal that belongs to the action. Callers therefore connect
 * the signal before they send. The signals go to every listener on the same object, so parts that
 * share an instance also see each other's answers.
 */
#pragma once

#include "network/net/NetworkOption.h"
#include "network/net/UserNet.h"
#include "team/net/FriendNet.h"

// The client of friends and friend requests ("friendController") and of chat
// groups, teams and task groups ("teamOrgGroupController"). The friend and
// request pages, the group list and the chat search take an optional userData that travels with the request;
// while the answering signal runs, replyUserData() returns it, so a list can
// drop answers to older requests.
class FriendOption final : public NetworkOption
{
    Q_OBJECT
    Q_DISABLE_COPY(FriendOption)

public:
    explicit FriendOption(QObject *parent);

    void myFriends(const QString &allUserId, int pageNum, const QString &userData = QString());
    void addFriend(const QString &allUserId, const QString &friendUserId, const QString &describe);
    // The answer comes as one list without page counters, unlike the two friend pages.
    void getTeamGroupList(const QString &allUserId, const QString &teamType, const QString &keyword,
                          const QString &friendFlag, const QString &userData = QString());
    // userList holds user ids, and files is handed to the upload. The answering signal carries the
    // created group, not just a flag.
    void addTeamGroup(const QString &allUserId, const QString &name, const QString &teamType,
                      const QVector<QString> &userList, const QVector<QString> &files);
    void myNewFriends(const QString &allUserId, int pageNum, const QString &userData = QString());
    // `status`: 1 accept, 2 refuse.
    void updateFriendStatus(const QString &allUserId, const QString &friendUserId, int status);
    void deleteFriend(const QString &allUserId, const QVector<QString> &friendUserIds);
    void deleteTeamGroup(const QString &allUserId, const QString &teamId);
    void quitTeamGroup(const QString &allUserId, const QString &teamId);
    void updateTeamName(const QString &teamId, const QString &name);
    void updateTeamNotice(const QString &teamId, const QString &introduction);
    void updateTeamMember(const QString &allUserId, const QString &teamId, const QVector<QString> &memberIds);
    // files are the ones to upload, delFileIdList the ids of stored files to remove; one call can
    // do both.
    void updateTeamFile(const QString &allUserId, const QString &teamId, const QVector<QString> &files,
                        const QVector<QString> &delFileIdList);
    // Takes the IM group identifier, not the teamId that the update methods expect.
    void getTeamDetail(const QString &allUserId, const QString &groupId);
    void getMemberDetail(const QString &memberAccount);
    void getTeamMembers(const QString &allUserId, const QString &teamType);
    void updateMsgFlag(const QString &memberAccount, const QString &groupId, const QString &msgFlag);
    void searchChat(const QString &allUserId, const QString &keyword, const QString &userData = QString());

signals:
    // Carries one page with its counters, so a list can compare pageNum with totalPage.
    void signalMyFriendsReply(FriendNet::FriendList);
    void signalAddFriendReply(bool res);
    void signalGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list);
    void signalAddTeamGroupReply(FriendNet::FriendGroup group);
    void signalMyNewFriendsReply(FriendNet::FriendList);
    void signalUpdateFriendStatusReply(bool);
    void signalDeleteFriendReply(bool);
    void signalDeleteTeamGroupReply(bool);
    void signalQuitTeamGroupReply(bool);
    void signalUpdateTeamNameReply(bool);
    void signalUpdateTeamNoticeReply(bool);
    void signalUpdateTeamMemberReply(bool);
    void signalUpdateTeamFile(bool res);
    void signalGetTeamDetailReply(FriendNet::GroupDetailInfo);
    // Emitted only when the answer contains userInfo; signalGetTeamMembers likewise needs a list
    // key.
    void signalGetMemberDetailReply(UserNet::UserInfo);
    void signalGetTeamMembers(QVector<Network::LawyerInfo>);
    void signalUpdateMsgFlag(bool);
    void signalSearchChat(QVector<FriendNet::Friend>, QVector<FriendNet::FriendGroup>);

protected:
    // Called with the reply body and the action value given at sending; it must stay in step with
    // the FriendNet::Action values used above.
    void handleReply(const QByteArray &body, const int &actionId, const QString &userData) override;

private:
};
