#pragma once

#include "team/net/FriendNet.h"

#include <QWidget>

#include <memory>

class QMsgTextEdit;
class WidgetHead;

namespace Ui {
class WigSarchChatItem;
}

// One hit of the chat search: a friend or a group with its avatar and name.
class WigSarchChatItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSarchChatItem)

public:
    enum Kind
    {
        None = 0,
        FriendKind = 1,
        GroupKind = 2
    };

    explicit WigSarchChatItem(QWidget *parent);
    ~WigSarchChatItem() override;

    void setFriend(const FriendNet::Friend &person);
    void setGroup(const FriendNet::FriendGroup &group);
    // The conversation of the hit; returns the kind (1 friend, 2 group).
    int convInfo(QString &id, QString &name) const;

    WidgetHead *head() const { return m_head; }

public slots:
    void slotHeadImage(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fill(const QString &id, const QString &name, const QString &headUrl);
    void showName();

    std::unique_ptr<Ui::WigSarchChatItem> ui;
    int m_kind = None;
    QString m_name;
    FriendNet::FriendGroup m_group;
    FriendNet::Friend m_friend;
    WidgetHead *m_head;
    QMsgTextEdit *m_text;
};
