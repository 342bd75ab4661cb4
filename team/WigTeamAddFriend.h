#pragma once

#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

#include <memory>

class SectionPersons;

namespace Ui {
class WigTeamAddFriend;
}

// One team of the add-friend dialog: a header with a fold arrow and the
// team's name over the person cards. A click on the name or the arrow folds
// or unfolds the cards; every new team starts folded. The cards are drawn
// from the team's records once it unfolds: a live card stands only under
// the mouse.
class WigTeamAddFriend final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTeamAddFriend)

public:
    explicit WigTeamAddFriend(QWidget *parent);
    ~WigTeamAddFriend() override;

    void setTeam(const QString &name, const QVector<Network::LawyerInfo> &persons);
    void setExpanded(bool expanded);
    bool isExpanded() const;
    QVector<Network::LawyerInfo> persons() const;

signals:
    void signalAddFriend(QString friendUserId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigTeamAddFriend> ui;
    std::unique_ptr<SectionPersons> m_persons;
};
