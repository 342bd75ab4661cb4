#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"
#include "team/net/TeamNet.h"

#include <QVector>

class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TeamOption;

// Picks lawyers of the user's own office. The chosen ones stand as cards
// above the list; a card closes (and unchecks its lawyer) unless it is the
// fixed person, who cannot be removed. OK hands the chosen lawyers on.
class DlgAddPerson final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgAddPerson)

public:
    explicit DlgAddPerson(QWidget *parent);
    ~DlgAddPerson() override;

    void clearSelection();
    void setSelectedPersons(const QVector<Network::LawyerInfo> &persons, const QString &fixedUserId);
    QVector<Network::LawyerInfo> selectedPersons() const { return m_selected; }
    QListWidget *listWidget() const { return m_list; }
    // The card of a chosen lawyer, or null.
    QPushButton *card(const QString &allUserId) const;

signals:
    void signalChossePerson(QVector<Network::LawyerInfo> persons);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotGetLocalOfficeLawyerList(TeamNet::LocalOfficeLawyer reply);
    void slotItemChanged(QListWidgetItem *item);
    void slotCloseWidget();
    void slotOk();

private:
    int indexOf(const QString &allUserId) const;
    void rebuildCards();
    void syncChecks();

    QListWidget *m_list = nullptr;
    QHBoxLayout *m_cards = nullptr;
    TeamOption *m_teamOption = nullptr;
    QVector<Network::LawyerInfo> m_selected;
    QString m_fixedUserId;
    bool m_updating = false;
};
