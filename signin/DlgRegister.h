#pragma once

#include "common/CommonDialog.h"
#include "network/net/UserNet.h"
#include "network/net/UserNetDefine.h"

#include <memory>

namespace Ui {
class DlgRegister;
}

class CodeCountdown;
class UserNetOption;

// "用户注册": a new account from a mobile number confirmed by an SMS code, a
// password typed twice, the real name, an e-mail address and a law office
// chosen in the law-office dialog. A registration that starts from an unbound
// WeChat scan also sends that WeChat union identifier. Unlike other dialog
// frames it leaves the login window usable.
class DlgRegister final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgRegister)

public:
    explicit DlgRegister(QWidget *parent = nullptr);
    ~DlgRegister() override;

    // The WeChat account to bind with the next registration; empty for none.
    void setUnionid(const QString &unionid);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_getCode_clicked();
    void on_pushButton_choose_clicked();
    void slotRegister();
    void slotGetLawOffice(QString name, QString id);
    void slotCodeRegisterReply(UserNet::CodeRegisterReply reply, QString userData);
    void slotRegisterReply(UserNet::RegisterReply reply, QString userData);

private:
    // Shows the password-length notice while a password field is full.
    void showPasswordLimit();

    std::unique_ptr<Ui::DlgRegister> ui;
    UserNetOption *m_userNet = nullptr;
    QString officeId;
    CodeCountdown *m_countdown = nullptr;
    QString unionid;
};
