#pragma once

#include "common/CommonDialog.h"

#include <memory>

class UserFeedbackOption;
class WigAskFriendInfo;

namespace Ui {
class WigAskFriend;
}

// Inviting colleagues: by e-mail, which the service sends, or by copying an
// invitation text with the download address. Every showing starts with empty
// lists on the e-mail tab. (The text-message list is built but its tab is
// taken out.)
class WigAskFriend final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAskFriend)

public:
    explicit WigAskFriend(QWidget *parent = nullptr);
    ~WigAskFriend() override;

    // The download page the invitation points to.
    static QString downloadAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotInviteFriend(bool result);
    void slotInviteSendPhone();
    void slotInviteSendEmail();
    void on_pushButton_copy_clicked();

private:
    // Checks the list's entries and sends them; a tip names the first fault.
    void invite(const WigAskFriendInfo *list);

    std::unique_ptr<Ui::WigAskFriend> ui;
    UserFeedbackOption *m_option = nullptr;
    WigAskFriendInfo *m_phoneList = nullptr;
    WigAskFriendInfo *m_mailList = nullptr;
};
