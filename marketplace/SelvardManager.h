#pragma once

#include "common/CommonEnums.h"

#include <QWidget>

class QStackedWidget;
class SelvardOption;
class WigJionHomePage;
class WigSelvard;

// The marketplace's root page: it checks whether the lawyer has joined and
// shows the marketplace shell (joined) or the join wizard (any other
// status), follows the pushed result of a join review and passes other
// modules' requests on to the shell.
class SelvardManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SelvardManager)

public:
    explicit SelvardManager(QWidget *parent = nullptr);

    void gotoPage(const QString &serviceId, Common::ShowSelvardPage page);
    // Status 1 shows the shell's workbench; any other the wizard with the
    // status and the review opinion.
    void showStatusPage(int status, const QString &option);

    WigSelvard *shell() const { return m_shell; }
    WigJionHomePage *wizard() const { return m_wizard; }
    QWidget *currentPage() const;

signals:
    // After every successful check: false while the lawyer has not applied
    // (status 0) or withdrew (status 4).
    void signalEnterSelvard(bool flag);

public slots:
    void slotGotoStep();
    void slotCheckHetongLawyer(bool result, int status, int lawyerGrade, const QString &option);
    void slotHetongLawyerCheckResult(bool result, QString content);

private:
    QStackedWidget *m_stack;
    SelvardOption *m_option;
    WigSelvard *m_shell;
    WigJionHomePage *m_wizard = nullptr;
};
