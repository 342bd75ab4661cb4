/*
 * Checks a new password typed twice and sends it with the account, type and code handed over by
 * setAccount(). A refusal leaves the dialog open for another try; success is signalled and closes
 * it.
 */
#include "signin/DlgResetPassword.h"
#include "ui_DlgResetPassword.h"

#include "common/FormScale.h"
#include "common/Global.h"
#include "network/net/UserNetOption.h"

namespace {

// The reply's status is text, so this is a string comparison: "2" succeeds, and another value such
// as "1" shows the service's message as an error.
const QString ResetSucceeded = QStringLiteral("2");

} // namespace

DlgResetPassword::DlgResetPassword(QWidget *parent)
    : CommonDialog(QStringLiteral("找回密码"), parent), ui(std::make_unique<Ui::DlgResetPassword>())
{
    setupForm(*ui);
    scaleFormByDpi(ui->frame);

    m_userNet = new UserNetOption(this);
    connect(m_userNet, &UserNetOption::signalResetPasswordReply, this,
            &DlgResetPassword::slotResetPasswordReply);
}

DlgResetPassword::~DlgResetPassword() = default;

// Call this before the user can submit; otherwise an empty account and code go out with type 1.
void DlgResetPassword::setAccount(const QString &account, int type, const QString &code)
{
    ui->label_userName->setText(account);
    m_account = account;
    m_type = type;
    m_code = code;
}

void DlgResetPassword::on_btn_passwordmodify_clicked()
{
    const QString password = ui->led_newpassword->text();
    const QString confirmation = ui->led_newpassowrdconfirm->text();
    if (password.isEmpty()) {
        Global::showErrorTip(QStringLiteral("新密码不能为空"));
        return;
    }
    // Tested before the comparison, so that a blank confirmation gets its own message instead of
    // the mismatch one.
    if (confirmation.isEmpty()) {
        Global::showErrorTip(QStringLiteral("确认密码不能为空"));
        return;
    }
    if (password != confirmation) {
        Global::showErrorTip(QStringLiteral("两次新密码不一致"));
        return;
    }
    m_userNet->resetPassWord(m_account, confirmation, m_type, m_code);
}

void DlgResetPassword::slotResetPasswordReply(UserNet::ResetPasswordReply reply, QString userData)
{
    Q_UNUSED(userData)
    if (reply.status != ResetSucceeded) {
        Global::showErrorTip(reply.msg);
        return;
    }
    Global::showInfoTip(reply.msg);
    // Emitted before close(), so directly connected receivers run while the dialog is still open.
    emit signalResetSucced();
    close();
}
