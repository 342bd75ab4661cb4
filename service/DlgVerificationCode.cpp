/*
 * Links the account to a phone number or e-mail address in two steps: the first button asks the
 * service for a code, the second sends the typed code back. Both requests carry m_type and the
 * text of lineEdit, so setType() has to run before either button is used. The answers return
 * through ServiceOption's signals, and only a successful binding closes the dialog and emits
 * signalBindAccountSuccess().
 */
#include "service/DlgVerificationCode.h"

#include "common/CodeCountdown.h"
#include "common/Global.h"
#include "service/net/ServiceOption.h"
#include "ui_DlgVerificationCode.h"

namespace {

constexpr int kLinkByPhone = 1;
constexpr int kLinkByEmail = 2;

} // namespace

DlgVerificationCode::DlgVerificationCode(QWidget *parent)
    : CommonDialog(QStringLiteral("关联账号"), parent), ui(new Ui::DlgVerificationCode),
      m_option(new ServiceOption(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("DlgVerificationCode"));
    m_countdown = new CodeCountdown(ui->pushButton, QStringLiteral("%1"), true);
    connect(m_option, &ServiceOption::signalSendCodeByRelationAccount, this,
            &DlgVerificationCode::OnSendCodeByRelationAccount);
    connect(m_option, &ServiceOption::signalBindingAccountByCode, this,
            &DlgVerificationCode::OnBindingAccountByCode);
}

DlgVerificationCode::~DlgVerificationCode() = default;

// The contact is read from the user record during this call, so a later change of the record shows
// only after another call. A type other than 1 or 2 is stored but leaves the label and field
// unchanged.
void DlgVerificationCode::setType(int type)
{
    m_type = type;
    const UserNet::UserInfo user = Global::instance()->userInfo();
    if (type == kLinkByPhone) {
        ui->label_type->setText(QStringLiteral("电话号码:"));
        ui->lineEdit->setText(user.phone);
    } else if (type == kLinkByEmail) {
        ui->label_type->setText(QStringLiteral("邮箱:"));
        ui->lineEdit->setText(user.email);
    }
}

// The button waits its 60 seconds whatever the service answers.
void DlgVerificationCode::on_pushButton_clicked()
{
    m_option->sendCodeByRelationAccount(m_type, ui->lineEdit->text());
    m_countdown->start();
}

void DlgVerificationCode::on_pushButton_2_clicked()
{
    m_option->bindingAccountByCode(m_type, ui->lineEdit->text(), ui->lineEdit_2->text());
}

// The status is compared as text: "3" shows the message as information, and every other value
// shows it as an error.
void DlgVerificationCode::OnSendCodeByRelationAccount(QString status, QString msg)
{
    if (status == QLatin1String("3"))
        Global::showInfoTip(msg);
    else
        Global::showErrorTip(msg);
}

// A refusal returns early, which keeps the dialog and the typed code in place for another try.
void DlgVerificationCode::OnBindingAccountByCode(bool result, QString msg)
{
    if (!result) {
        Global::showErrorTip(msg);
        return;
    }
    Global::showInfoTip(msg);
    close();
    emit signalBindAccountSuccess();
}
