#pragma once

#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

class FriendOption;
class RowWidgetView;
class WigChatWidget;
class WigGroupList;

namespace Ui {
class WigSingalChat;
}

// The chat of one conversation that a page embeds for itself (a case, an
// order, a work bench). For a group a side panel shows the notice and the
// members; a member's double click switches the pane to a one-to-one chat
// with that member, whose return button comes back to the group. Return from
// the frame's own conversation is handed to the owner.
class WigSingalChat final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSingalChat)

public:
    explicit WigSingalChat(QWidget *parent);
    ~WigSingalChat() override;

    void setConvInfo(const ImServerDefine::ConvInfo &conversation);
    // "singalGroup" with the side panel, "singalC2C" without.
    void setFlag(const QString &mode);
    ImServerDefine::ConvInfo convInfo() const { return m_conversation; }
    // For owners that receive this conversation's messages by other means.
    void addChatMsg(const ImServerDefine::MsgC2CMsg &msg);

    WigChatWidget *chatWidget() const { return m_chat; }
    WigGroupList *groupList() const { return m_groupList; }
    // The member column, one member a row.
    RowWidgetView *memberList() const { return m_members; }

signals:
    void signalFanhui();

public slots:
    void slotGetTeamDetailReply(FriendNet::GroupDetailInfo groupInfo);
    void slotDoubleClicked(QString convId, QString name);
    void slotFanhui();
    void slotChatWidgetInfo();

private:
    void showGroupInfo(const FriendNet::GroupDetailInfo &groupInfo);

    std::unique_ptr<Ui::WigSingalChat> ui;
    ImServerDefine::ConvInfo m_conversation;
    WigChatWidget *m_chat;
    FriendOption *m_friendOption;
    WigGroupList *m_groupList = nullptr;
    RowWidgetView *m_members;
};
