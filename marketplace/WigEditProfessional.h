#pragma once

#include "common/CommonDialog.h"
#include "marketplace/net/ProfessionalNet.h"
#include "network/net/NetworkDefine.h"

#include <QString>
#include <QVector>

#include <memory>

class ProfessionalServicesOption;
class QComboBox;

namespace Ui {
class WigEditProfessional;
}

// The dialog in which the lawyer adds a professional service, edits a
// draft, submits it for review or saves it as a draft, or looks at a listed
// or waiting service and takes it back to the drafts. The buttons wait for
// the service's answer, so a refused service stays in the form; a service
// opened before the type lists arrived gets its types once they are in.
class WigEditProfessional final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditProfessional)

public:
    enum Mode
    {
        ModeAdd = 0,
        ModeEdit = 1,
        ModeView = 2
    };

    explicit WigEditProfessional(QWidget *parent = nullptr);
    ~WigEditProfessional() override;

    // Add mode clears the form first; every mode shows the dialog.
    void setMode(int mode);
    // Clears the form and asks for the service; its state picks the mode.
    void showSubject(const QString &id);
    void clearForm();

signals:
    void signalUpdateList();

private slots:
    void on_pushButton_commit_clicked();
    void on_pushButton_save_clicked();
    void slotGetLawyerSubjectInfo(bool result, const QString &msg,
                                  const ProfessionalNet::LawyerSubject &reply);
    void slotServiceTypeList(bool result, const QVector<Network::CommonStrPair> &types);
    void slotGetAdvisoryType(bool result, const QVector<Network::CommonStrPair> &types);
    void slotUpdateLawyerSubjectStatus(bool result, const QString &msg);
    void slotUpdateOrAddLawyerSubject(bool result, const QString &msg,
                                      const ProfessionalNet::LawyerSubject &reply);
    void on_pushButton_recall_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where one of the two choice lists stands.
    enum ListState
    {
        ListMissing,
        ListAsked,
        ListLoaded
    };

    void askMissingLists();
    void fillList(QComboBox *box, ListState &state, bool result,
                  const QVector<Network::CommonStrPair> &items);
    bool listsLoaded() const;
    // Selects the current service's type and classification.
    void selectChoices();
    ProfessionalNet::LawyerSubject collectForm() const;
    void sendSubject(int status);
    void setWaiting(bool waiting);
    void updateButtons();
    void finishOperation(bool result, const QString &msg);

    std::unique_ptr<Ui::WigEditProfessional> ui;
    ProfessionalServicesOption *m_option;
    ProfessionalNet::LawyerSubject m_subject;
    ListState m_serviceTypes = ListMissing;
    ListState m_classifications = ListMissing;
    // The service asked for; "" while none is (a late answer is dropped).
    QString m_requestedId;
    // A shown service whose choices wait for the lists.
    bool m_choicesPending = false;
    bool m_editable = true;
    bool m_waiting = false;
};
