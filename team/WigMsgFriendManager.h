#pragma once

#include "network/net/ImServerDefine.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class DlgAddFriend;
class DlgAddGroup;
class QButtonGroup;
class WigGroupList;
class WigMyFriendList;
class WigNewFriendList;

namespace Ui {
class WigMsgFriendManager;
}

// The friends tab of the messages page: a search box, an add button and the
// categories "我的好友", "新的好友", "群组" and "团队" beside one stack with
// the friend list, the request list and the group list (shared by chat
// groups and teams). It owns the add-friend and new-group dialogs and passes
// the lists' chat requests up to the messages page.
class WigMsgFriendManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMsgFriendManager)

public:
    explicit WigMsgFriendManager(QWidget *parent);
    ~WigMsgFriendManager() override;

    // 0 my friends, 1 new friends, 2 chat groups, 3 teams.
    void showPage(int page);

    WigMyFriendList *friendList() const { return m_friendList; }
    WigNewFriendList *newFriendList() const { return m_newFriendList; }
    WigGroupList *groupList() const { return m_groupList; }
    DlgAddFriend *addFriendDialog() const { return m_addFriend; }
    DlgAddGroup *addGroupDialog() const { return m_addGroup; }

signals:
    void signalSendMsg(QString id, QString name, int type);
    void signalAddClicked();
    void signalRenameGroup(QString groupId, QString name);
    void signalUpdateMsgFlag(QString groupId, QString falg);
    void signalSarchChatKeyword(QString keyword);

public slots:
    void slotButtonClicked(int index);
    void slotAddFriend();
    void slotAddGroup();
    void slotAddOrganizationGroup();
    void slotAddFriendGroup(QString type);
    void slotAddGroupFromWidget(QString groupName, QString type, QStringList groupTeamer, QStringList files);
    void slotAddPerson(bool updateFriendList);
    void slotPersonDetail(QString memberAcount);
    void slotGroupDetail(QString groupId);
    void slotUpdateGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groupList);

private:
    void showGroups(const QString &type, const QString &title);

    std::unique_ptr<Ui::WigMsgFriendManager> ui;
    QButtonGroup *m_categories;
    WigMyFriendList *m_friendList;
    WigNewFriendList *m_newFriendList;
    WigGroupList *m_groupList;
    DlgAddFriend *m_addFriend;
    DlgAddGroup *m_addGroup;
};
