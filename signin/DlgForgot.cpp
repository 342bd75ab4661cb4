/*
 * Leads from a forgotten password to the reset dialog, by e-mail or by phone. A code is requested
 * through m_userNet, and the answer that it was sent starts the countdown on that tab's button.
 * The next button passes the account and code to checkCode, which remembers them, locks both next
 * buttons and asks m_checkNet. An accepted code opens the reset dialog with the remembered values,
 * and a successful reset clears this form.
 */
#include "signin/DlgForgot.h"
#include "ui_DlgForgot.h"

#include "common/CodeCountdown.h"
#include "common/Constants.h"
#include "common/FormScale.h"
#include "common/Global.h"
#include "network/net/UserNetOption.h"
#include "signin/DlgResetPassword.h"

#include <QRegExpValidator>

namespace {

// The status for a sent code differs by channel, "2" for e-mail and "3" for phone, so each reply
// slot compares with its own constant. CodeAccepted is also "2" but belongs to the code check.
const QString EmailCodeSent = QStringLiteral("2");
const QString PhoneCodeSent = QStringLiteral("3");
const QString CodeAccepted = QStringLiteral("2");
// These numbers go with the account to the code check and on to the reset dialog.
constexpr int PhoneAccount = 1;
constexpr int EmailAccount = 2;

} // namespace

DlgForgot::DlgForgot(QWidget *parent)
    : CommonDialog(QStringLiteral("找回密码"), parent), ui(std::make_unique<Ui::DlgForgot>())
{
    setupForm(*ui);
    scaleFormByDpi(ui->frame);

    // The validators limit what can be typed; the slots themselves test only for empty fields.
    // Each validator is a child of its line edit and is deleted with it.
    ui->le_phone->setValidator(new QRegExpValidator(QRegExp(REGEX_MOBILE), ui->le_phone));
    ui->le_emailcode->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->le_emailcode));
    ui->le_phonecode->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->le_phonecode));
    ui->tabWidget->setCurrentWidget(ui->tabEmail);

    m_userNet = new UserNetOption(this);
    connect(m_userNet, &UserNetOption::signalFindPasswordByEmailReply, this,
            &DlgForgot::slotFindPasswordByEmailReply);
    connect(m_userNet, &UserNetOption::signalFindPasswordByPhoneReply, this,
            &DlgForgot::slotFindPasswordByPhoneReply);
    // Checks have a request object of their own because slotCheckFinished does not look at which
    // transfer ended. On a shared object, a failed request for a code would unlock the next
    // buttons during a check.
    m_checkNet = new UserNetOption(this);
    connect(m_checkNet, &UserNetOption::signalCheckVerificationCode, this,
            &DlgForgot::slotCheckVerificationCode);
    connect(m_checkNet, &UserNetOption::signalTransferFinished, this, &DlgForgot::slotCheckFinished);

    m_emailCountdown = new CodeCountdown(ui->pushButton_getEmailCode);
    m_phoneCountdown = new CodeCountdown(ui->pushButton_getCodePhone);

    connect(ui->btn_email, &QPushButton::clicked, this, &DlgForgot::slotEmailNext);
    connect(ui->btn_phone, &QPushButton::clicked, this, &DlgForgot::slotPhoneNext);
}

DlgForgot::~DlgForgot() = default;

void DlgForgot::on_pushButton_getEmailCode_clicked()
{
    const QString email = ui->le_email->text();
    if (email.isEmpty()) {
        Global::showErrorTip(QStringLiteral("邮箱不能为空"));
        return;
    }
    m_userNet->findPasswordByEmail(email);
}

void DlgForgot::on_pushButton_getCodePhone_clicked()
{
    const QString phone = ui->le_phone->text();
    if (phone.isEmpty()) {
        Global::showErrorTip(QStringLiteral("电话号码不能为空"));
        return;
    }
    m_userNet->findPasswordByPhone(phone);
}

void DlgForgot::slotFindPasswordByEmailReply(UserNet::FindPassowrdByEmailReply reply, QString userData)
{
    Q_UNUSED(userData)
    if (reply.status != EmailCodeSent) {
        Global::showErrorTip(reply.msg);
        return;
    }
    // The wait starts with the service's confirmation, not with the click, so after a refusal the
    // button can be used again straight away.
    m_emailCountdown->start();
    Global::showInfoTip(reply.msg);
}

void DlgForgot::slotFindPasswordByPhoneReply(UserNet::FindPasswordByPhoneReply reply, QString userData)
{
    Q_UNUSED(userData)
    if (reply.status != PhoneCodeSent) {
        Global::showErrorTip(reply.msg);
        return;
    }
    m_phoneCountdown->start();
    Global::showInfoTip(reply.msg);
}

void DlgForgot::slotEmailNext()
{
    const QString email = ui->le_email->text();
    const QString code = ui->le_emailcode->text();
    if (email.isEmpty()) {
        Global::showErrorTip(QStringLiteral("邮箱不能为空"));
        return;
    }
    if (code.isEmpty()) {
        Global::showErrorTip(QStringLiteral("验证码不能为空"));
        return;
    }
    checkCode(email, code, EmailAccount);
}

void DlgForgot::slotPhoneNext()
{
    const QString phone = ui->le_phone->text();
    const QString code = ui->le_phonecode->text();
    if (phone.isEmpty()) {
        Global::showErrorTip(QStringLiteral("电话号码不能为空"));
        return;
    }
    if (code.isEmpty()) {
        Global::showErrorTip(QStringLiteral("验证码不能为空"));
        return;
    }
    checkCode(phone, code, PhoneAccount);
}

// The answer carries only a message and a status, so the account, type and code are kept here. The
// fields may be edited while the check runs, and the reset must still use the values that were
// checked.
void DlgForgot::checkCode(const QString &account, const QString &code, int type)
{
    m_account = account;
    m_type = type;
    m_code = code;
    setChecking(true);
    m_checkNet->checkVerificationCode(account, code, type);
}

void DlgForgot::setChecking(bool checking)
{
    // While a check is under way no other can start: its answer must open
    // the reset for the account it was about.
    ui->btn_email->setEnabled(!checking);
    ui->btn_phone->setEnabled(!checking);
}

void DlgForgot::slotCheckFinished(QString fileId, bool succeeded)
{
    Q_UNUSED(fileId)
    // A check that failed on the way has had its tip from the request layer
    // and will not be answered.
    if (!succeeded)
        setChecking(false);
}

void DlgForgot::slotCheckVerificationCode(QString msg, QString status)
{
    // The buttons are unlocked before the status is examined, so a rejected code can be corrected
    // and tried again.
    setChecking(false);
    if (status != CodeAccepted) {
        Global::showErrorTip(msg);
        return;
    }
    // The reset dialog is created at the first accepted code and reused afterwards. Connecting
    // inside this branch keeps resetWidget from being connected again at each accepted code.
    if (!m_resetPassword) {
        m_resetPassword = new DlgResetPassword(this);
        connect(m_resetPassword, &DlgResetPassword::signalResetSucced, this, &DlgForgot::resetWidget);
    }
    // Set before every show, since a reused dialog would otherwise still hold the previous account
    // and code.
    m_resetPassword->setAccount(m_account, m_type, m_code);
    m_resetPassword->show();
}

// Runs after a successful reset. Both countdowns are stopped whichever tab was used, so both code
// buttons are enabled again with their own text.
void DlgForgot::resetWidget()
{
    m_emailCountdown->reset();
    m_phoneCountdown->reset();
    ui->le_email->clear();
    ui->le_phone->clear();
    ui->le_emailcode->clear();
    ui->le_phonecode->clear();
}
