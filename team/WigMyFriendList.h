#pragma once

#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

class FriendOption;
class ListPager;
class RowWidgetView;
class WigMyFriendDetail;
class WigMyFriendItem;

namespace Ui {
class WigMyFriendList;
}

// The user's friends, page by page, each row with a delete button. The list
// loads its first page whenever it is shown and whenever the IM service
// reports a new friend; the end of the scroll bar asks for the next page. An
// accepted friend's avatar opens the friend card, which the list owns.
class WigMyFriendList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMyFriendList)

public:
    explicit WigMyFriendList(QWidget *parent);
    ~WigMyFriendList() override;

    void showPersonDetail(const QString &memberAccount);

    RowWidgetView *table() const;
    // The row's own widget (made now when the row has none).
    WigMyFriendItem *itemAt(int row) const;
    WigMyFriendDetail *detailCard() const { return m_detail; }

signals:
    void signalSendMsg(QString id, QString name, int convType);
    void signalAddClicked();

public slots:
    void slotUpdateMyFriend();
    void slotAddFriendReply(bool updateFriendList);
    void slotMyFriendsReply(FriendNet::FriendList page);
    void slotShowFriendInfo(FriendNet::Friend info);
    void on_pushButton_AddFriendIcon_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigMyFriendList> ui;
    FriendOption *m_option;
    WigMyFriendDetail *m_detail;
    ListPager *m_pager;
};
