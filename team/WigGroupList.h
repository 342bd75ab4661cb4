#pragma once

#include "common/RequestGeneration.h"
#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class FriendOption;
class RowWidgetView;
class WigGroupChatDetail;
class WigGroupItem;

namespace Ui {
class WigGroupList;
}

// The user's chat groups (empty type) or teams ("organization"), one row per
// group. A row's avatar opens the group's detail panel, which the list owns;
// a double click asks the host for the group's chat; the title's add button
// asks the host for the new-group dialog of the list's type. The list sends
// the creation the dialog prepares and reloads after a group was dissolved
// or left.
class WigGroupList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigGroupList)

public:
    explicit WigGroupList(QWidget *parent);
    ~WigGroupList() override;

    void setGroupType(const QString &type, const QString &title);
    QString groupType() const { return m_groupType; }
    void refresh();
    void addGroup(const QString &name, const QString &type, const QStringList &memberIds,
                  const QStringList &filePaths);
    void showGroupDetail(const QString &groupId);
    // Takes new avatars from the IM service's group information.
    void updateGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> list);

    RowWidgetView *table() const;
    // The row's own widget (made now when the row has none).
    WigGroupItem *itemAt(int row) const;
    WigGroupChatDetail *detailPanel() const { return m_detail; }

signals:
    void signalSendMsg(QString id, QString name, int convType);
    void signalAddClicked(QString groupType);
    void signalRenameGroup(QString groupId, QString name);
    void signalUpdateMsgFlag(QString groupId, QString falg);

public slots:
    void slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list);
    void slotAddTeamGroupReply(FriendNet::FriendGroup group);
    void slotShowGroupDetail(FriendNet::FriendGroup group);
    void slotUpDateGroupList();
    void slotRenameGroup(QString groupId, QString name);

private slots:
    void on_pushButton_AddFriendGroup_clicked();

private:
    void appendGroups(const QVector<FriendNet::FriendGroup> &groups);
    // Fetches the avatar into the cache; the rows are drawn again when it is there.
    void fetchHead(const QString &groupId, const QString &url);
    void showTableIfFilled();

    std::unique_ptr<Ui::WigGroupList> ui;
    FriendOption *m_option;
    WigGroupChatDetail *m_detail;
    QString m_groupType;
    // A type switch can overtake the list asked for before.
    RequestGeneration m_generation;
};
