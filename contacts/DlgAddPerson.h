#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"
#include "team/net/FriendNet.h"
#include "team/net/TeamNet.h"

#include <QStringList>
#include <QVector>

class ChosenPersons;
class FriendOption;
class ListPager;
class PersonRows;
class QButtonGroup;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RowWidgetView;
class TeamOption;
class WigAskFriend;
class WigPersonInfo;
class WigTeamLawer;

// The people picker: the user's teams, the own office (with a letter jump)
// and other offices (paged) on three tabs; the chosen persons stand as cards
// in a column beside the lists, the fixed person's card without a close
// button. OK hands the cards on in column order. Owners keep one picker and
// preset it before every show. Every list and the chosen column draw their
// rows from records, so a whole office costs what is in sight; a row's tick
// shows whether its person is chosen.
class DlgAddPerson final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddPerson)

public:
    explicit DlgAddPerson(QWidget *parent);
    ~DlgAddPerson() override;

    void setSelectedPersons(const QVector<Network::LawyerInfo> &persons, const QString &fixedUserId);
    void clearSelection();
    void resetToTeamTab();

    // The records of the chosen cards, in column order.
    QVector<Network::LawyerInfo> selectedPersons() const;
    // The chosen card of a person (made and kept on its row), or null: the
    // person's key (PersonKey), which is the id of a person with one.
    WigPersonInfo *card(const QString &key) const;
    // The person list of the own office and of the other offices: one
    // Network::LawyerInfo record a row.
    RowWidgetView *personList() const { return m_list; }
    // The row widget of the list row (made and kept on the row), or null.
    WigPersonInfo *listRow(int row) const;
    QVector<WigTeamLawer *> teamSections() const;
    int currentTab() const { return m_currentTab; }

signals:
    void signalChossePerson(QVector<Network::LawyerInfo> persons);

public slots:
    void slotButtonClicked(int index);
    void on_lineEdit_serch_textChanged(const QString &text);
    void on_pushButton_serch_clicked();
    void slotLetterClicked();
    void slotCheckState(bool bCheck, Network::LawyerInfo info);
    // Persons ticked or unticked together (a team's check-all).
    void slotCheckStates(bool bCheck, QVector<Network::LawyerInfo> persons);
    void slotCloseWidget();
    void slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list);
    void slotGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply);
    void slotGetOtherLawyerList(TeamNet::LawyerInfoReply reply);
    void on_pushButton_ok_clicked();
    void on_pushButton_cancle_clicked();
    void slotToolButtonInviteClicked();

private:
    void buildForm();
    void sendRequest(const QString &keyword);
    QString nextGeneration();
    bool isCurrentReply(const QString &userData) const;
    void setLetters(const QStringList &letters);
    // Persons were chosen or dropped: every row of theirs shows it again.
    void personsChanged(const QStringList &keys, bool chosen);
    void showTab(int index);

    TeamOption *m_teamOption = nullptr;
    FriendOption *m_friendOption = nullptr;
    WigAskFriend *m_askFriend = nullptr;
    QButtonGroup *m_tabs = nullptr;
    QButtonGroup *m_letterGroup = nullptr;
    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_letterLayout = nullptr;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_teamArea = nullptr;
    QVBoxLayout *m_teamLayout = nullptr;
    RowWidgetView *m_list = nullptr;
    PersonRows *m_listRows = nullptr;
    ChosenPersons *m_chosen = nullptr;
    // The team sections shown, in reply order.
    QVector<WigTeamLawer *> m_sections;

    int m_currentTab = 0;
    // The other offices' pages.
    ListPager *m_pager = nullptr;
    // Replies of the unpaged tabs carry the generation of their request;
    // only the newest counts.
    quint64 m_generation = 0;
    QString m_lastKeyword;
};
