#pragma once

#include "network/net/UserNet.h"
#include "network/net/UserNetDefine.h"

#include <QWidget>

class CredentialStore;
class DialogWeixinLogin;
class DlgPolicy;
class DlgRegister;
class IMServerObject;
class QMovie;
class CodeCountdown;
class UserNetOption;

namespace Ui {
class WigLogin;
}

// The sign-in form of the login window: password, phone-code and WeChat
// login, all ending in the same login reply. On success it stores the user
// in Global, remembers the credentials of a password login when asked (in
// the system keychain), logs in to the IM SDK and, once the IM login has
// answered either way, emits signalLogin().
class WigLogin final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLogin)

public:
    explicit WigLogin(QWidget *parent = nullptr);
    ~WigLogin() override;

    // The form's share of logging out: IM SDK and service log-out, and the
    // input fields emptied except a remembered password.
    void logout();

signals:
    void signalLogin();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotLogin();
    void on_pushButton_zhdl_clicked();
    void on_pushButton_dtmm_clicked();
    void on_pushButton_getLogCode_clicked();
    void on_btn_loginCode_clicked();
    void slotSendCodeByLogin(UserNet::StatusReply reply);
    void slotLoginReply(UserNet::LoginReply reply, UserNet::UserInfo user, QString err);
    void slotIMServerLogin(bool bSucceed);
    void slotWeixinLogin(QString unionid);
    void on_pushButton_weixlog_clicked();
    void slotWeixinRegister(QString unionid);
    void slotForgot();
    void slotRegister();
    void slotUserRegister();

private:
    void showBusy();
    void closeWeixinDialog();
    void hideBusy();
    void prefillRemembered(const QString &account, const QString &password);
    DlgPolicy *policyDialog();
    DlgRegister *registerDialog();
    void keepCredentials();
    void clearPendingCredentials();

    Ui::WigLogin *ui;
    UserNetOption *m_userNet = nullptr;
    IMServerObject *m_imServer = nullptr;
    CredentialStore *m_credentials = nullptr;
    DlgPolicy *m_policy = nullptr;
    DlgRegister *m_register = nullptr;
    DialogWeixinLogin *m_weixinDialog = nullptr;
    QMovie *m_busyMovie = nullptr;
    CodeCountdown *m_codeCountdown = nullptr;
    // What the latest password login sent, kept until its reply so that only
    // a password login can be remembered, and with exactly what it sent.
    bool m_pendingPasswordLogin = false;
    QString m_pendingAccount;
    QString m_pendingPassword;
};
