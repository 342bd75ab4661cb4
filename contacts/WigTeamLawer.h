#pragma once

#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QVBoxLayout;
class WigPersonInfo;

// One team of the people picker: a foldable header with a check-all box over
// the team's member rows. The user is never one of the rows.
class WigTeamLawer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTeamLawer)

public:
    explicit WigTeamLawer(QWidget *parent);
    ~WigTeamLawer() override;

    void setTeam(const QString &name, const QVector<Network::LawyerInfo> &members,
                 const QVector<Network::LawyerInfo> &chosen);
    // True when a row of that person exists.
    bool setMemberChecked(const QString &allUserId, bool checked);
    void setUnfolded(bool unfolded);
    Qt::CheckState checkAllState() const;
    QVector<WigPersonInfo *> memberRows() const { return m_rows; }

signals:
    void signalCheckState(bool bCheck, Network::LawyerInfo info);

public slots:
    void on_checkBox_all_clicked(bool checked);
    void slotCheckState(bool bCheck, Network::LawyerInfo info);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCheckAll();

    QLabel *m_fold = nullptr;
    QLabel *m_name = nullptr;
    QCheckBox *m_checkAll = nullptr;
    QFrame *m_members = nullptr;
    QVBoxLayout *m_memberLayout = nullptr;
    QVector<WigPersonInfo *> m_rows;
    int m_checkedCount = 0;
};
