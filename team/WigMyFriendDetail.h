#pragma once

#include "network/net/UserNet.h"

#include <QDialog>

#include <memory>

class FriendOption;

namespace Ui {
class WigMyFriendDetail;
}

// The small card of a person: avatar, name, office and "发送消息". It asks
// the service for the person by IM identifier, shows itself with the answer
// and closes as soon as another window becomes active.
class WigMyFriendDetail final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyFriendDetail)

public:
    explicit WigMyFriendDetail(QWidget *parent);
    ~WigMyFriendDetail() override;

    void showMemberDetail(const QString &memberAccount);
    UserNet::UserInfo memberInfo() const { return m_user; }

signals:
    void signalSendMsg(QString id, QString name, int convType);

public slots:
    void slotGetMemberDetailReply(UserNet::UserInfo user);
    void setHeadPixmap(QString path);
    void on_pushButton_friendSendMsg_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigMyFriendDetail> ui;
    FriendOption *m_option;
    UserNet::UserInfo m_user;
};
