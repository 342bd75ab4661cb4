#pragma once

#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

namespace Ui {
class WigGroupItem;
}

// One row of the group list: the group's avatar and name. A click on the
// avatar asks for the group's detail panel, a double click on the row for
// the group's chat.
class WigGroupItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigGroupItem)

public:
    explicit WigGroupItem(QWidget *parent);
    ~WigGroupItem() override;

    // Shows the group with its cached avatar (or the default); it fetches
    // nothing (the list draws every row with one item filled this way).
    void setGroup(const FriendNet::FriendGroup &group);
    FriendNet::FriendGroup group() const { return m_group; }
    void rename(const QString &name);
    // Fetches the avatar from url into the group's cached picture and shows
    // it; an empty url keeps the picture.
    void setHeadUrl(const QString &url);
    QString groupId() const { return m_group.groupId; }

signals:
    void signalShowGroupDetail(FriendNet::FriendGroup group);
    void signalSendMsg(QString id, QString name, int convType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The name is elided again to the room the row's new width leaves it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showName();
    void setHeadPixmap(const QString &path);

    std::unique_ptr<Ui::WigGroupItem> ui;
    FriendNet::FriendGroup m_group;
};
