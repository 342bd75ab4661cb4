#pragma once

#include "network/net/ImServerDefine.h"
#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

class FriendOption;
class ListPager;
class RowWidgetView;
class WigMyFriendDetail;
class WigMyFriendItem;

namespace Ui {
class WigNewFriendList;
}

// The friend requests the user sent and received, each row with its state
// or the buttons that answer it. The list shows its first page whenever it
// is shown, when a row changed a request and when the IM service reports new
// requests; "查看全部 >" asks for the second page and from then on the end
// of the scroll bar asks for the following ones.
class WigNewFriendList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigNewFriendList)

public:
    explicit WigNewFriendList(QWidget *parent);
    ~WigNewFriendList() override;

    RowWidgetView *table() const;
    // The row's own widget (made now when the row has none).
    WigMyFriendItem *itemAt(int row) const;
    WigMyFriendDetail *detailCard() const { return m_detail; }

signals:
    void signalSendMsg(QString id, QString name, int convType);

public slots:
    void slotUpdateMyFriend();
    void slotFriendAddPendency(QVector<ImServerDefine::FriendAddPendency> pendencies);
    void slotMyNewFriendsReply(FriendNet::FriendList page);
    void slotShowFriendInfo(FriendNet::Friend info);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMore();

    std::unique_ptr<Ui::WigNewFriendList> ui;
    FriendOption *m_option;
    WigMyFriendDetail *m_detail;
    // It follows the table only from "查看全部 >" on.
    ListPager *m_pager;
};
