#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserNetDefine.h"

#include <memory>

namespace Ui {
class DlgResetPassword;
}

class UserNetOption;

// The second step of password recovery: a new password, typed twice, for the
// account whose verification code the service has just accepted.
class DlgResetPassword final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgResetPassword)

public:
    explicit DlgResetPassword(QWidget *parent = nullptr);
    ~DlgResetPassword() override;

    // The account whose code passed the check, its type (1 a mobile number,
    // 2 an e-mail address) and that code, which the service verifies again
    // with the new password.
    void setAccount(const QString &account, int type, const QString &code);

signals:
    void signalResetSucced();

private slots:
    void on_btn_passwordmodify_clicked();
    void slotResetPasswordReply(UserNet::ResetPasswordReply reply, QString userData);

private:
    std::unique_ptr<Ui::DlgResetPassword> ui;
    UserNetOption *m_userNet = nullptr;
    int m_type = 1;
    QString m_account;
    QString m_code;
};
