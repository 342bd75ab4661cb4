#pragma once

#include "im/ConvModelInfo.h"
#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QVector>
#include <QWidget>

#include <memory>

class ConvListDelegate;
class ConvListModel;
class IMServerObject;
class WigSingalChat;

namespace Ui {
class WigBenchChatList;
}

// The small conversation list of a work bench: one row per person of its
// service team and one per service group, filled with their IM
// conversations and kept current. A row opens the chat frame, which slides
// in over the whole work bench (the list's parent) and out again on return.
class WigBenchChatList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigBenchChatList)

public:
    // host: the work bench that the chat frame covers.
    explicit WigBenchChatList(QWidget *host);
    ~WigBenchChatList() override;

    void setChatList(const QVector<FriendNet::FriendGroupMember> &members,
                     const QVector<FriendNet::FriendGroup> &groups);

    ConvListModel *model() const { return m_model; }
    WigSingalChat *chatFrame() const { return m_chat; }

public slots:
    void slotItemClicked(int currentSelectRow);
    void slotSendMsg(ConvModelInfo info);
    void slotFanui();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotGetConvList(QVector<ImServerDefine::ConvInfo> list);
    void slotConvUpdate(TIMConvEvent event, QVector<ImServerDefine::ConvInfo> convs);

private:
    std::unique_ptr<Ui::WigBenchChatList> ui;
    QWidget *m_host;
    IMServerObject *m_imObject;
    WigSingalChat *m_chat;
    ConvListModel *m_model;
    ConvListDelegate *m_delegate;
    QVector<FriendNet::FriendGroupMember> m_members;
    QVector<FriendNet::FriendGroup> m_groups;
};
