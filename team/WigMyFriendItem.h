#pragma once

#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

class FriendOption;
class IMServerObject;

namespace Ui {
class WigMyFriendItem;
}

// One row of the friend list (mode 0: the friend with a delete button) or of
// the request list (mode 1: the request text with its state, or the buttons
// that accept or refuse it). An answer goes to the IM service first and to
// the server only once the IM service took it; when the server then says no,
// the row keeps the IM service's answer, so that pressing again tells only
// the server.
class WigMyFriendItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyFriendItem)

public:
    enum Mode
    {
        FriendMode = 0,
        RequestMode = 1
    };

    explicit WigMyFriendItem(QWidget *parent);
    ~WigMyFriendItem() override;

    // Shows the record; it fetches nothing (the list draws every row with one
    // item filled this way).
    void setFriendInfo(const FriendNet::Friend &info, int mode);
    FriendNet::Friend friendInfo() const { return m_friend; }

signals:
    void signalShowFriendInfo(FriendNet::Friend info);
    void signalUpdateMyFriend();

public slots:
    void setHeadPixmap(QString path);
    void on_pushButton_deleteFriend_clicked();
    void on_pushButton_updateFriendStatus_clicked();
    void on_pushButton_updateStatusRefuse_clicked();
    void slotFriendAddRequest(ImServerDefine::FriendResult result);
    void slotUpdateFriendStatusReply(bool result);
    void slotDeleteFriendReply(bool result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The name (and a request's text) is elided again to the room the row's
    // new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();
    // The request text and the buttons for the record's state in mode.
    void showStatus(int mode);
    void answer(int status);

    std::unique_ptr<Ui::WigMyFriendItem> ui;
    FriendOption *m_option;
    IMServerObject *m_im;
    FriendNet::Friend m_friend;
    int m_mode = FriendMode;
    // 1 while accepting, 2 while refusing, -1 before either.
    int m_sendingStatus = -1;
    // The answer the IM service has taken, -1 while it has taken none.
    int m_imAnswer = -1;
};
