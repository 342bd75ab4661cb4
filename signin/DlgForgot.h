#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserNetDefine.h"

#include <memory>

namespace Ui {
class DlgForgot;
}

class CodeCountdown;
class DlgResetPassword;
class UserNetOption;

// "找回密码": finds the account by its registered e-mail address or mobile
// number, has the service send a verification code there and check it, then
// opens the reset dialog for that account. The e-mail and phone code buttons
// count down independently.
class DlgForgot final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgForgot)

public:
    explicit DlgForgot(QWidget *parent = nullptr);
    ~DlgForgot() override;

private slots:
    void on_pushButton_getEmailCode_clicked();
    void on_pushButton_getCodePhone_clicked();
    void slotEmailNext();
    void slotPhoneNext();
    void slotFindPasswordByEmailReply(UserNet::FindPassowrdByEmailReply reply, QString userData);
    void slotFindPasswordByPhoneReply(UserNet::FindPasswordByPhoneReply reply, QString userData);
    void slotCheckVerificationCode(QString msg, QString status);
    void resetWidget();
    void slotCheckFinished(QString fileId, bool succeeded);

private:
    void checkCode(const QString &account, const QString &code, int type);
    void setChecking(bool checking);

    std::unique_ptr<Ui::DlgForgot> ui;
    UserNetOption *m_userNet = nullptr;
    // Code checks go one at a time through their own object, so that each
    // answer, or the failure of its request, belongs to the check in flight.
    UserNetOption *m_checkNet = nullptr;
    CodeCountdown *m_emailCountdown = nullptr;
    CodeCountdown *m_phoneCountdown = nullptr;
    QString m_account;
    int m_type = 1;
    QString m_code;
    DlgResetPassword *m_resetPassword = nullptr;
};
