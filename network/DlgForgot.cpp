/*
 * Runs the two password recovery forms, one by email and one by phone. Each form asks the server
 * for a code, and a positive reply locks its code button for a countdown driven by its own timer.
 * The Next buttons send account and code for checking; the account, its type and the code stay in
 * members until the answer comes. An accepted code hands them to the reset dialog, whose success
 * signal clears both forms.
 */
#include "network/DlgForgot.h"
#include "ui_DlgForgot.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "network/DlgResetPassword.h"
#include "network/WigLogin.h"
#include "network/net/UserNetOption.h"

#include <QRegExpValidator>
#include <QTimer>

namespace {

constexpr qint8 CountdownStart = 60;
// The email and phone replies confirm a sent code with different status texts. EmailCodeSent and
// CodeAccepted share a value but are compared with different answers, so a change to one must not
// carry over to the other.
const QString EmailCodeSent = QStringLiteral("2");
const QString PhoneCodeSent = QStringLiteral("3");
const QString CodeAccepted = QStringLiteral("2");
const QString CodeButtonText = QStringLiteral("获取验证码");
constexpr int PhoneAccount = 1;
constexpr int EmailAccount = 2;

} // namespace

DlgForgot::DlgForgot(QWidget *parent)
    : CommonDialog(QStringLiteral("找回密码"), parent), ui(std::make_unique<Ui::DlgForgot>())
{
    setupForm(*ui);

    ui->le_phone->setValidator(new QRegExpValidator(QRegExp(REGEX_MOBILE), ui->le_phone));
    ui->le_emailcode->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->le_emailcode));
    ui->le_phonecode->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->le_phonecode));
    ui->tabWidget->setCurrentWidget(ui->tabEmail);

    m_userNet = new UserNetOption(this);
    connect(m_userNet, &UserNetOption::signalFindPasswordByEmailReply, this,
            &DlgForgot::slotFindPasswordByEmailReply);
    connect(m_userNet, &UserNetOption::signalFindPasswordByPhoneReply, this,
            &DlgForgot::slotFindPasswordByPhoneReply);
    m_checkNet = new UserNetOption(this);
    connect(m_checkNet, &UserNetOption::signalCheckVerificationCode, this,
            &DlgForgot::slotCheckVerificationCode);
    // Transfer results are taken from m_checkNet alone. Listening to m_userNet as well would let a
    // failed code request unlock the Next buttons in the middle of a check.
    connect(m_checkNet, &UserNetOption::signalTransferFinished, this, &DlgForgot::slotCheckFinished);

    m_emailTimer = new QTimer(this);
    m_phoneTimer = new QTimer(this);
    connect(m_emailTimer, &QTimer::timeout, this, &DlgForgot::slotEmialTimeout);
    connect(m_phoneTimer, &QTimer::timeout, this, &DlgForgot::slotPhoneTimeout);

    connect(ui->btn_email, &QPushButton::clicked, this, &DlgForgot::slotEmailNext);
    connect(ui->btn_phone, &QPushButton::clicked, this, &DlgForgot::slotPhoneNext);
}

DlgForgot::~DlgForgot() = default;

// The name follows Qt's automatic connection pattern of object name and signal, and the
// constructor makes no connection for it, so the slot and the button must be renamed together.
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
    startCountdown(ui->pushButton_getEmailCode, m_emailTimer, m_emailCount);
    Global::showInfoTip(reply.msg);
}

void DlgForgot::slotFindPasswordByPhoneReply(UserNet::FindPasswordByPhoneReply reply, QString userData)
{
    Q_UNUSED(userData)
    if (reply.status != PhoneCodeSent) {
        Global::showErrorTip(reply.msg);
        return;
    }
    startCountdown(ui->pushButton_getCodePhone, m_phoneTimer, m_phoneCount);
    Global::showInfoTip(reply.msg);
}

// Serves both forms: the caller passes its own button, timer and counter, and count is a reference
// so that later ticks go on from the value set here. The button keeps its normal text until the
// first tick.
void DlgForgot::startCountdown(QPushButton *button, QTimer *timer, qint8 &count)
{
    button->setEnabled(false);
    count = CountdownStart;
    timer->start(WigLogin::codeStepMs());
}

void DlgForgot::slotEmialTimeout()
{
    tickCountdown(ui->pushButton_getEmailCode, m_emailTimer, m_emailCount);
}

void DlgForgot::slotPhoneTimeout()
{
    tickCountdown(ui->pushButton_getCodePhone, m_phoneTimer, m_phoneCount);
}

// From 60, the first tick shows 59S and the 59th shows 1S. The 60th brings count to 0, so the
// timer stops and the normal text returns in the same call, before 0S can be painted.
void DlgForgot::tickCountdown(QPushButton *button, QTimer *timer, qint8 &count)
{
    --count;
    button->setText(QStringLiteral("%1S").arg(count));
    if (count > 0)
        return;
    timer->stop();
    button->setText(CodeButtonText);
    button->setEnabled(true);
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

// Remembers what was sent, since the answer carries only a message and a status. The fields stay
// editable during the check, so reading them again later could pair the accepted code with another
// account.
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
    setChecking(false);
    if (status != CodeAccepted) {
        Global::showErrorTip(msg);
        return;
    }
    // The dialog is built once and reused; connecting inside this block keeps resetWidget from
    // running several times per reset.
    if (!m_resetPassword) {
        m_resetPassword = new DlgResetPassword(this);
        connect(m_resetPassword, &DlgResetPassword::signalResetSucced, this, &DlgForgot::resetWidget);
    }
    m_resetPassword->setAccount(m_account, m_type, m_code);
    m_resetPassword->show();
}

// The timers stop first, so that no later tick writes over the restored button texts. The Next
// buttons need nothing here, as slotCheckVerificationCode unlocked them before showing the reset
// dialog.
void DlgForgot::resetWidget()
{
    m_emailTimer->stop();
    m_phoneTimer->stop();
    m_emailCount = CountdownStart;
    m_phoneCount = CountdownStart;
    ui->le_email->clear();
    ui->le_phone->clear();
    ui->le_emailcode->clear();
    ui->le_phonecode->clear();
    ui->pushButton_getEmailCode->setText(CodeButtonText);
    ui->pushButton_getEmailCode->setEnabled(true);
    ui->pushButton_getCodePhone->setText(CodeButtonText);
    ui->pushButton_getCodePhone->setEnabled(true);
}
