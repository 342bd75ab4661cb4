#pragma once

#include "marketplace/net/ProfessionalNet.h"

#include <QWidget>

class ProfessionalServicesOption;
class StateCardList;
class WigEditProfessional;

namespace Ui {
class WigProfessionalServices;
}

// The lawyer's own professional services of one state (listed, waiting for
// review, drafts) as cards, filtered by a search text and paged as they
// scroll. Cards open the service editor; "新增" opens it empty.
class WigProfessionalServices final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigProfessionalServices)

public:
    explicit WigProfessionalServices(QWidget *parent);
    ~WigProfessionalServices() override;

    int page() const;
    // Starts again at page 1 of the current state.
    void reload();

public slots:
    void on_pushButton_addServise_clicked();

private:
    void slotGetLawyerSubjectList(bool result, const ProfessionalNet::LawyerSubjectList &list);
    void slotEditLawyerSubject(const QString &id);
    void slotDeleteLawyerSubject(bool result, const QString &id);

    Ui::WigProfessionalServices *ui;
    ProfessionalServicesOption *m_option;
    WigEditProfessional *m_editor;
    StateCardList *m_cards;
};
