#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigAddFriendInfo;
}

// One person of the add-friend dialog: avatar, name, office and "邀请",
// which asks the dialog to send the person a friend request. Hovering the
// avatar or a text shows the person's name and index letter.
class WigAddFriendInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAddFriendInfo)

public:
    explicit WigAddFriendInfo(QWidget *parent);
    ~WigAddFriendInfo() override;

    // For lists drawn from persons: a card whose invitations reach the
    // receiver's slot (or signal), and a card showing a person.
    template <typename Receiver>
    static WigAddFriendInfo *makeRow(QWidget *parent, Receiver *receiver, void (Receiver::*slot)(QString));
    static void showRow(QWidget *card, const Network::LawyerInfo &person);

    // Shows the person and fetches the picture again (a changed picture
    // replaces the cached one).
    void setLawyerInfo(const Network::LawyerInfo &info);
    // Shows the person with the picture the cache holds; fetches nothing
    // (the dialog's person list draws every row with one card filled this way).
    void showLawyerInfo(const Network::LawyerInfo &info);
    Network::LawyerInfo lawyerInfo() const { return m_info; }

signals:
    void signalAddFriend(QString friendUserId);

public slots:
    void setHeadPixmap(QString path);
    void on_pushButton_inviteFriend_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The name and the office, each elided to the room the card leaves it.
    void showTexts();

    std::unique_ptr<Ui::WigAddFriendInfo> ui;
    Network::LawyerInfo m_info;
};

template <typename Receiver>
WigAddFriendInfo *WigAddFriendInfo::makeRow(QWidget *parent, Receiver *receiver,
                                            void (Receiver::*slot)(QString))
{
    auto *card = new WigAddFriendInfo(parent);
    connect(card, &WigAddFriendInfo::signalAddFriend, receiver, slot);
    return card;
}
