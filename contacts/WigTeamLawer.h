#pragma once

#include "network/net/NetworkDefine.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QVBoxLayout;
class SectionPersons;

// One team of the people picker: a foldable header with a check-all box over
// the team's member rows. The user is never one of the rows. A row's tick
// shows whether its person is chosen in the picker (the picker says so
// through isChosen and memberChosen); the rows are drawn from the members'
// records from the first unfolding on, and a folded team builds none.
class WigTeamLawer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTeamLawer)

public:
    // Persons go by their PersonKey.
    using IsChosen = std::function<bool(const QString &key)>;

    explicit WigTeamLawer(QWidget *parent);
    ~WigTeamLawer() override;

    void setTeam(const QString &name, const QVector<Network::LawyerInfo> &members, IsChosen isChosen);
    // Checks or unchecks the person's row (signalCheckState when that
    // changes whether the person is chosen); true when a row of that person
    // exists.
    bool setMemberChecked(const QString &key, bool checked);
    // The picker chose or dropped persons: the ticks of their rows and the
    // check-all box follow.
    void membersChosen(const QStringList &keys, bool chosen);
    void setUnfolded(bool unfolded);
    bool isUnfolded() const;
    Qt::CheckState checkAllState() const;
    QVector<Network::LawyerInfo> members() const;
    bool isMemberChecked(const QString &key) const;

signals:
    void signalCheckState(bool bCheck, Network::LawyerInfo info);
    // The check-all box: every member whose tick changes, in one list.
    void signalCheckStates(bool bCheck, QVector<Network::LawyerInfo> persons);

public slots:
    void on_checkBox_all_clicked(bool checked);
    void slotCheckState(bool bCheck, Network::LawyerInfo info);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCheckAll();

    QLabel *m_fold = nullptr;
    QLabel *m_name = nullptr;
    // The name as the service gave it; the label may show it shortened.
    QString m_teamName;
    QCheckBox *m_checkAll = nullptr;
    QFrame *m_members = nullptr;
    std::unique_ptr<SectionPersons> m_rows;
    IsChosen m_isChosen;
    struct MemberRows
    {
        int first = 0;
        // One, unless the team lists a person twice.
        int count = 0;
    };
    QHash<QString, MemberRows> m_rowsOf;
    // How many rows show a chosen person.
    int m_checkedCount = 0;
};
