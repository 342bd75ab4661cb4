#pragma once

#include "marketplace/SelvardPager.h"
#include "marketplace/net/ProfessionalNet.h"

#include <QWidget>

class ProfessionalServicesOption;
class QButtonGroup;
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

    int page() const { return m_pager.page(); }

public slots:
    void on_pushButton_addServise_clicked();
    void slotButtonGroupIndex(int index);
    void slotGetLawyerSubjectList(bool result, const ProfessionalNet::LawyerSubjectList &list);
    void slotDeleteLawyerSubject(const QString &id);
    void slotEditLawyerSubject(const QString &id);
    void slotTableViewBottom(int value);
    void slotDeleteLawyerSubject(bool result, const QString &id);
    // Starts again at page 1 of the current state.
    void updateSubjectList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askNextPage();
    void askNextPageIfAllFits();
    void showEmptyState();

    Ui::WigProfessionalServices *ui;
    ProfessionalServicesOption *m_option;
    QButtonGroup *m_states;
    WigEditProfessional *m_editor;
    SelvardPager m_pager;
    int m_state = ProfessionalNet::StatusListed;
};
