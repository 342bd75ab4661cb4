#pragma once

#include "common/CommonDialog.h"

#include <memory>

class WigAccount;
class WigExit;
class WigSafety;
class WigStorage;
class WigUpdateVersions;

namespace Ui {
class DlgUserCenter;
}

// The user centre: a column of page buttons on the left and the chosen page
// on the right (account data, privacy and security, general settings,
// software update, log-out). The work area makes it once and shows it on the
// account page at every opening; closing only hides it.
class DlgUserCenter final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgUserCenter)

public:
    explicit DlgUserCenter(QWidget *parent);
    ~DlgUserCenter() override;

    void showAccountPage();

signals:
    // The user confirmed the log-out.
    void signalExit();

public slots:
    void slotRadiuButton(int id);
    void slotClose();
    void slotExit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::DlgUserCenter> ui;
    WigAccount *m_accountPage = nullptr;
    WigSafety *m_safetyPage = nullptr;
    WigStorage *m_storagePage = nullptr;
    WigUpdateVersions *m_updatePage = nullptr;
    WigExit *m_exitPage = nullptr;
};
