#pragma once

#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

class WidgetHead;

namespace Ui {
class WigGroupMember;
}

// One tile of a group's member grid: the avatar (with the owner mark for
// the group's "Admin") above the elided name; the full name is the tool tip.
class WigGroupMember final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigGroupMember)

public:
    explicit WigGroupMember(QWidget *parent);
    ~WigGroupMember() override;

    // Shows the member without fetching anything: a tile is filled again for
    // every member its grid draws.
    void setMember(const FriendNet::FriendGroupMember &member);
    QString allUserId() const { return m_allUserId; }
    WidgetHead *head() const { return m_head; }

public slots:
    void slotHeadImage(QString path);

private:
    std::unique_ptr<Ui::WigGroupMember> ui;
    WidgetHead *m_head;
    QString m_allUserId;
};
