#pragma once

#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QRect>
#include <QVector>
#include <QWidget>

class ConvListDelegate;
class ConvListModel;
class FriendOption;
class IMServerObject;
class WigChatWidget;

namespace Ui {
class WigMsgTaskMessage;
}

// The messages tab: the user's one-to-one and group conversations, newest
// first, beside the chat of the one opened last. It keeps the rows in step
// with the IM library's conversation events, names them from profiles,
// group infos and the service's group details, and tells the work area the
// total of unread messages.
class WigMsgTaskMessage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMsgTaskMessage)

public:
    explicit WigMsgTaskMessage(QWidget *parent = nullptr);
    ~WigMsgTaskMessage() override;

    // The customer-service account as a one-to-one conversation.
    void openCustomerService();
    QRect listGeometry() const;

signals:
    void signalAddClicked();
    void signalPersonDetail(QString convId);
    void signalGroupDetail(QString groupId);
    void signalMessageUnReadNum(int total);
    void signalSarchChatKeyword(QString keyword);

public slots:
    // Opens the conversation of userId, listed or not (convType 1 or 2).
    void sendMsg(QString userId, QString name, int convType);
    void slotRenameGroup(QString groupId, QString name);
    void slotUpdateMsgFlag(QString groupId, QString flag);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotGetConvList(QVector<ImServerDefine::ConvInfo> convs);
    void slotGetUserProfileList(QVector<ImServerDefine::MsgUserProfile> profiles);
    void slotGetGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> groups);
    void slotDeleteConv(QString convId);
    void slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs);
    void slotUpdateGroupTips(ImServerDefine::GroupTipsElemInfo info);
    void slotChatWidgetInfo();
    void slotUpdateOnlyOneConv(QString conv_id);
    void slotItemClicked(int row);
    void slotItemDelete(int row);
    void slotGetTeamDetailReply(FriendNet::GroupDetailInfo info);
    void slotUpdateGroupName(QString name, QString groupId);

private:
    // The chat area shows exactly while a row is open.
    void applyChatAreaRule();
    void emitUnreadTotal();
    void renameGroup(const QString &groupId, const QString &name);

    Ui::WigMsgTaskMessage *ui;
    WigChatWidget *m_chat;
    IMServerObject *m_imObject;
    ConvListModel *m_model;
    ConvListDelegate *m_delegate;
    FriendOption *m_friendOption;
    ImServerDefine::ConvInfo m_currentConv;
    QVector<ImServerDefine::ConvInfo> m_convList;
    bool m_refreshOneConv = false;
    QString m_refreshConvId;
};
