#pragma once

#include "common/CommonDialog.h"
#include "common/RequestGeneration.h"
#include "network/net/NetworkDefine.h"
#include "team/net/FriendNet.h"
#include "team/net/TeamNet.h"

#include <QStringList>
#include <QVector>

#include <memory>

class FriendOption;
class ListPager;
class PersonRows;
class QButtonGroup;
class RowWidgetView;
class TeamOption;
class WigTeamAddFriend;

namespace Ui {
class DlgAddFriend;
}

// Finds colleagues and other lawyers and sends them a friend request with a
// verification text. Three choices: the members of the user's teams (folded
// team sections), the own office (with a letter index) and other offices
// (page by page). The search field searches the current choice on every
// change; answers to searches that a newer one replaced are dropped.
class DlgAddFriend final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddFriend)

public:
    enum Choice
    {
        TeamChoice = 0,
        OwnOfficeChoice = 1,
        OtherOfficeChoice = 2
    };

    explicit DlgAddFriend(QWidget *parent);
    ~DlgAddFriend() override;

    int currentTab() const { return m_currentTab; }
    QVector<WigTeamAddFriend *> teamSections() const;
    // The person list of the own office and of the other offices: one
    // Network::LawyerInfo record a row.
    RowWidgetView *personList() const;

signals:
    // A friend request was accepted by the service; always true.
    void signalAddFriend(bool updateFriendList);

public slots:
    void slotButtonClicked(int index);
    void on_pushButton_serch_clicked();
    void on_lineEdit_serch_textChanged(const QString &text);
    void on_pushButton_ok_clicked();
    void on_pushButton_cancle_clicked();
    void slotLetterClicked();
    void slotAddFriend(QString friendUserId);
    void slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list);
    void slotGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply);
    void slotGetOtherLawyerList(TeamNet::LawyerInfoReply reply);
    void slotAddFriendReply(bool res);

private:
    void search(const QString &keyword);
    void setLetters(const QStringList &letters);

    std::unique_ptr<Ui::DlgAddFriend> ui;
    TeamOption *m_teamOption;
    FriendOption *m_friendOption;
    QButtonGroup *m_tools;
    QButtonGroup *m_letters = nullptr;
    int m_currentTab = TeamChoice;
    QString m_otherKeyword;
    // The other offices' pages.
    ListPager *m_pager;
    PersonRows *m_rows;
    // Every unpaged list request carries its number; only the newest answer
    // counts.
    RequestGeneration m_generation;
};
