#pragma once

#include "common/CommonDialog.h"

// The user centre. This build shows only its title and the log-out button;
// the account, security and settings pages are still being written.
class DlgUserCenter final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgUserCenter)

public:
    explicit DlgUserCenter(QWidget *parent = nullptr);

    void showAccountPage();

    // How often the account page was asked for.
    int accountPageRequests() const { return m_accountPageRequests; }

signals:
    // The user chose to log out.
    void signalExit();

private:
    int m_accountPageRequests = 0;
};
