#pragma once

#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigsingalChatMemberItem;
}

// One member of a group in the chat frame's side panel: avatar and name. A
// double click anywhere on the row asks for a one-to-one chat with the member.
class WigsingalChatMemberItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigsingalChatMemberItem)

public:
    explicit WigsingalChatMemberItem(QWidget *parent);
    ~WigsingalChatMemberItem() override;

    // Shows the member without fetching anything: a row widget is filled
    // again for every member its column draws.
    void setMember(const FriendNet::FriendGroupMember &member);
    FriendNet::FriendGroupMember member() const { return m_member; }

signals:
    void signalDoubleClicked(QString convId, QString name);

public slots:
    void setHeadPixmap(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The name is elided again to the room the row's new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();
    std::unique_ptr<Ui::WigsingalChatMemberItem> ui;
    FriendNet::FriendGroupMember m_member;
};
