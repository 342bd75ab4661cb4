#pragma once

#include "common/CommonDialog.h"

#include <memory>

class CodeCountdown;
class ServiceOption;

namespace Ui {
class DlgVerificationCode;
}

// "关联账号": links the account to the lawyer's phone number or e-mail
// address with a code the service sends there. The wait before the next
// code runs on, also while the dialog is closed.
class DlgVerificationCode final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgVerificationCode)

public:
    explicit DlgVerificationCode(QWidget *parent = nullptr);
    ~DlgVerificationCode() override;

    // 1: the user record's phone number, 2: its e-mail address.
    void setType(int type);
    int type() const { return m_type; }

signals:
    void signalBindAccountSuccess();

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void OnSendCodeByRelationAccount(QString status, QString msg);
    void OnBindingAccountByCode(bool result, QString msg);

private:
    std::unique_ptr<Ui::DlgVerificationCode> ui;
    ServiceOption *m_option;
    CodeCountdown *m_countdown;
    int m_type = 0;
};
