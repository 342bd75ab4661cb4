#pragma once

#include "common/RequestGeneration.h"
#include "team/net/FriendNet.h"

#include <QVector>
#include <QWidget>

#include <memory>

class FriendOption;
class RowWidgetView;

namespace Ui {
class WigSarchChat;
}

// The chat search's pop-up list: friends and then groups whose names hold the
// keyword. Choosing a hit closes the pop-up and names its conversation. The
// rows are drawn from the hits (RowWidgetView): every key lists anew, and a
// thousand hits make the row widget under the mouse, not one a hit.
class WigSarchChat final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSarchChat)

public:
    explicit WigSarchChat(QWidget *parent);
    ~WigSarchChat() override;

    // Empties the list; a non-empty keyword asks for its hits.
    void search(const QString &keyword);
    RowWidgetView *table() const;

signals:
    void signalConvInfo(QString id, QString name, int convType);

public slots:
    void slotSearchChat(QVector<FriendNet::Friend> friendList, QVector<FriendNet::FriendGroup> groupList);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearRows();
    void setEmptyShown(bool empty);
    void choose(int row);

    std::unique_ptr<Ui::WigSarchChat> ui;
    FriendOption *m_option;
    RequestGeneration m_generation;
};
