/*
 * Sends the signed-in user's privacy, daily article, password, phone and e-mail changes to the
 * service and applies the answers in reply slots. showEvent copies the user from Global into
 * m_user, and the requests take the user id and the old contacts from that copy. A new password,
 * phone or e-mail waits in an m_sent member until its reply, because the input fields are cleared
 * or may be edited by then. Accepted contact and article changes are written to both Global and
 * m_user, so the two agree without showing the page again.
 */
#include "usercenter/WigSafety.h"
#include "ui_WigSafety.h"

#include "common/CodeCountdown.h"
#include "common/Constants.h"
#include "common/CredentialStore.h"
#include "common/Global.h"
#include "home/net/MessageOption.h"
#include "network/net/UserNetOption.h"

#include <QRegExpValidator>
#include <QRegularExpression>

namespace {

// Also the status that accepts a phone or e-mail change, not only a sent code; an accepted
// password change answers "2" instead, so the two constants cannot be swapped.
const QString kSafetyCodeSent = QStringLiteral("3");
const QString kSafetyPasswordChanged = QStringLiteral("2");
const QString kPrivacySet = QStringLiteral("1");
const QString kPrivacyUnset = QStringLiteral("0");

// toInt() gives 0 for empty or non-numeric text, so a flag the service left out counts as not set.
bool privacyFlagSet(const QString &flag)
{
    return flag.toInt() == 1;
}

} // namespace

WigSafety::WigSafety(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigSafety>()), m_userNet(new UserNetOption(this)),
      m_messageNet(new MessageOption(this)), m_credentials(new CredentialStore(this))
{
    ui->setupUi(this);
    ui->tabWidget->setCurrentIndex(0);
    m_phoneCountdown = new CodeCountdown(ui->pushButton_getPhoneCode);
    m_emailCountdown = new CodeCountdown(ui->pushButton_getEmailCode);

    // These validators filter while the user types. The new e-mail has none here; slotEmailModify
    // matches it when the button is pressed.
    ui->led_newphone->setValidator(new QRegExpValidator(QRegExp(REGEX_MOBILE), ui->led_newphone));
    ui->led_phonecode->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->led_phonecode));
    ui->led_emailcode->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->led_emailcode));

    connect(m_userNet, &UserNetOption::signalUpdatePasswordReply, this, &WigSafety::slotResetPasswordReply);
    connect(m_userNet, &UserNetOption::signalChangePhoneReply, this, &WigSafety::slotChangePhoneReply);
    connect(m_userNet, &UserNetOption::signalChangeEmailReply, this, &WigSafety::slotChangeEmailReply);
    connect(m_userNet, &UserNetOption::signalCodeForChangePhoneReply, this,
            &WigSafety::slotCodeForChangePhoneReply);
    connect(m_userNet, &UserNetOption::signalCodeForChangeEmailReply, this,
            &WigSafety::slotCodeForChangeEmailReply);
    connect(m_userNet, &UserNetOption::signalGetUserPrivacyConfigReply, this,
            &WigSafety::slotGetUserPrivacyConfigReply);
    connect(m_userNet, &UserNetOption::aignalStatusReplay, this, &WigSafety::slotStatusReplay);
    connect(m_messageNet, &MessageOption::signalUpdateLawArticlesShow, this,
            &WigSafety::slotUpdateLawArticlesShow);
    connect(ui->btn_emailmodify, &QPushButton::clicked, this, &WigSafety::slotEmailModify);
    connect(ui->btn_phonemodify, &QPushButton::clicked, this, &WigSafety::slotPhoneModify);
    connect(ui->btn_passwordmodify, &QPushButton::clicked, this, &WigSafety::slotPasswordModify);
}

WigSafety::~WigSafety() = default;

void WigSafety::showEvent(QShowEvent *event)
{
    // Runs each time the page is shown, so passwords and codes typed on an earlier visit do not
    // come back.
    for (QLineEdit *field : {ui->led_newphone, ui->led_phonecode, ui->led_newpassword, ui->led_oldpassword,
                             ui->led_newpassowrdconfirm, ui->led_newemail, ui->led_emailcode})
        field->clear();
    m_user = Global::instance()->userInfo();
    ui->lb_oldphone->setText(m_user.phone);
    ui->lb_oldemail->setText(m_user.email);
    m_userNet->getUserPrivacyConfig(m_user.allUserId);
    // The value is inverted: 0 means the article is on and 1 that it is off. setChecked does not
    // emit clicked, so loading the state sends no request.
    ui->radioButton_article->setChecked(m_user.lawArticles == 0);
    QWidget::showEvent(event);
}

// Privacy as the service has it: the first rule that applies sets the boxes.
void WigSafety::slotGetUserPrivacyConfigReply(UserNet::UserPrivacyConfig config, QString)
{
    // Kept whole, because a later click on the office or team box changes only some flags and
    // sends the others back as they were received.
    m_privacy = config;
    if (privacyFlagSet(config.allowAll)) {
        ui->cbo_none->setChecked(false);
        ui->cbo_team->setChecked(false);
        ui->cbo_office->setChecked(false);
        ui->cbo_all->setChecked(true);
    } else if (privacyFlagSet(config.allowNone)) {
        ui->cbo_all->setChecked(false);
        ui->cbo_team->setChecked(false);
        ui->cbo_office->setChecked(false);
        ui->cbo_none->setChecked(true);
    } else {
        // Office and team do not exclude each other, so these are two separate tests: with both
        // flags "1", both boxes end up ticked while all and none are cleared.
        if (privacyFlagSet(config.allowOffice)) {
            ui->cbo_none->setChecked(false);
            ui->cbo_all->setChecked(false);
            ui->cbo_office->setChecked(true);
        }
        if (privacyFlagSet(config.allowTeam)) {
            ui->cbo_none->setChecked(false);
            ui->cbo_all->setChecked(false);
            ui->cbo_team->setChecked(true);
        }
    }
}

void WigSafety::clearPrivacy()
{
    // A fresh config loses the user id as well as the flags; slotCheckBtn fills the id in again
    // before sending.
    m_privacy = UserNet::UserPrivacyConfig();
}

void WigSafety::on_cbo_all_clicked(bool checked)
{
    // Starting from an empty config drops office and team together. With both set, ticking this
    // box sends allowAll "1" as the only flag; unticking it sends a config with no flag set.
    clearPrivacy();
    if (checked) {
        ui->cbo_none->setChecked(false);
        ui->cbo_team->setChecked(false);
        ui->cbo_office->setChecked(false);
        m_privacy.allowAll = kPrivacySet;
    }
    slotCheckBtn();
}

void WigSafety::on_cbo_none_clicked(bool checked)
{
    clearPrivacy();
    if (checked) {
        ui->cbo_all->setChecked(false);
        ui->cbo_team->setChecked(false);
        ui->cbo_office->setChecked(false);
        m_privacy.allowNone = kPrivacySet;
    }
    slotCheckBtn();
}

void WigSafety::on_cbo_office_clicked(bool checked)
{
    // No clearPrivacy here, since the team choice has to survive. With allowTeam "1", ticking
    // office gives allowAll "0", allowNone "0", allowOffice "1" and leaves allowTeam at "1".
    // Unticking changes allowOffice alone.
    if (checked) {
        ui->cbo_none->setChecked(false);
        ui->cbo_all->setChecked(false);
        m_privacy.allowAll = kPrivacyUnset;
        m_privacy.allowNone = kPrivacyUnset;
    }
    m_privacy.allowOffice = checked ? kPrivacySet : kPrivacyUnset;
    slotCheckBtn();
}

void WigSafety::on_cbo_team_clicked(bool checked)
{
    // Mirrors the office box: all and none give way, while allowOffice keeps its value.
    if (checked) {
        ui->cbo_none->setChecked(false);
        ui->cbo_all->setChecked(false);
        m_privacy.allowAll = kPrivacyUnset;
        m_privacy.allowNone = kPrivacyUnset;
    }
    m_privacy.allowTeam = checked ? kPrivacySet : kPrivacyUnset;
    slotCheckBtn();
}

// The common last step of the four privacy boxes. It sends the complete config rather than the one
// changed flag, so m_privacy must be up to date before the call.
void WigSafety::slotCheckBtn()
{
    m_privacy.allUserId = m_user.allUserId;
    m_userNet->updateUserPrivacyConfig(m_privacy);
}

void WigSafety::slotStatusReplay(QString result, QString err)
{
    // The result arrives as text, and only exactly "true" counts as success.
    if (result == QLatin1String("true"))
        Global::showInfoTip(QStringLiteral("设置成功"));
    else
        Global::showErrorTip(QStringLiteral("设置失败 %1").arg(err));
}

void WigSafety::on_radioButton_article_clicked(bool checked)
{
    m_messageNet->updateLawArticlesShow(m_user.allUserId, checked ? 0 : 1);
}

void WigSafety::slotUpdateLawArticlesShow(bool result)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("设置失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("设置成功"));
    Global *hub = Global::instance();
    // Read again from Global rather than taken from m_user, so fields changed elsewhere since the
    // page was shown are not overwritten with older values.
    UserNet::UserInfo user = hub->userInfo();
    user.lawArticles = ui->radioButton_article->isChecked() ? 0 : 1;
    hub->setUserInfo(user);
    m_user.lawArticles = user.lawArticles;
}

void WigSafety::slotPasswordModify()
{
    const QString oldPassword = ui->led_oldpassword->text();
    const QString newPassword = ui->led_newpassword->text();
    // The checks go from the old password to the new one, its confirmation and then their
    // equality. The first that fails shows its own tip and ends the call before anything is sent.
    if (oldPassword.isEmpty()) {
        Global::showErrorTip(QStringLiteral("原始密码不能为空"));
        return;
    }
    if (newPassword.isEmpty()) {
        Global::showErrorTip(QStringLiteral("新密码不能为空"));
        return;
    }
    if (ui->led_newpassowrdconfirm->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("确认密码不能为空"));
        return;
    }
    if (newPassword != ui->led_newpassowrdconfirm->text()) {
        Global::showErrorTip(QStringLiteral("两次新密码不一致"));
        return;
    }
    // The reply slot clears the password fields before it updates the remembered login, so the new
    // password has to be kept apart from them.
    m_sentPassword = newPassword;
    m_userNet->updatePassWord(m_user.allUserId, oldPassword, newPassword);
}

// A password remembered for this account would fail the next login.
void WigSafety::slotResetPasswordReply(UserNet::ResetPasswordReply reply, QString)
{
    // On refusal the fields keep their text, so the user can correct one entry and try again.
    if (reply.status != kSafetyPasswordChanged) {
        Global::showErrorTip(reply.msg);
        return;
    }
    Global::showInfoTip(reply.msg);
    ui->led_oldpassword->clear();
    ui->led_newpassword->clear();
    ui->led_newpassowrdconfirm->clear();
    // The remembered login may be this user's phone or e-mail, so both are compared; a login
    // remembered for another account stays untouched. The test for an empty account stops it from
    // matching a user who has no phone or no e-mail.
    const QString account = CredentialStore::rememberedAccount();
    if (CredentialStore::isRemembered() && !account.isEmpty() &&
        (account == m_user.phone || account == m_user.email))
        m_credentials->remember(account, m_sentPassword);
    m_sentPassword.clear();
}

void WigSafety::on_pushButton_getPhoneCode_clicked()
{
    // Names the phone on record, not the one typed into led_newphone.
    m_userNet->sendCodeForChangePhone(m_user.phone, m_user.allUserId);
}

void WigSafety::on_pushButton_getEmailCode_clicked()
{
    m_userNet->sendCodeForChangeEmail(m_user.email, m_user.allUserId);
}

void WigSafety::slotCodeForChangePhoneReply(UserNet::CodeChangePhoneReply reply, QString)
{
    Global::showInfoTip(reply.msg);
    // The tip appears for every answer, but the countdown starts only when a code was really sent.
    if (reply.status == kSafetyCodeSent)
        m_phoneCountdown->start();
}

void WigSafety::slotCodeForChangeEmailReply(UserNet::CodeChangeEmailReply reply, QString)
{
    Global::showInfoTip(reply.msg);
    if (reply.status == kSafetyCodeSent)
        m_emailCountdown->start();
}

void WigSafety::slotPhoneModify()
{
    if (ui->led_newphone->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("电话号码不能为空"));
        return;
    }
    if (ui->led_phonecode->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("验证码不能为空"));
        return;
    }
    // Kept for slotChangePhoneReply, which empties led_newphone before it stores the new number.
    m_sentPhone = ui->led_newphone->text();
    m_userNet->changePhone(ui->led_phonecode->text(), m_user.phone, m_sentPhone, m_user.allUserId);
}

void WigSafety::slotEmailModify()
{
    const QString email = ui->led_newemail->text();
    if (email.isEmpty()) {
        Global::showErrorTip(QStringLiteral("邮箱地址不能为空"));
        return;
    }
    if (ui->led_emailcode->text().isEmpty()) {
        Global::showErrorTip(QStringLiteral("验证码不能为空"));
        return;
    }
    // hasMatch() accepts a match anywhere in the text, so checking the whole address depends on
    // anchors inside REGEX_EMAIL.
    if (!QRegularExpression(REGEX_EMAIL).match(email).hasMatch()) {
        Global::showErrorTip(QStringLiteral("邮箱格式不正确"));
        return;
    }
    m_sentEmail = email;
    m_userNet->changeEmail(ui->led_emailcode->text(), m_user.email, email, m_user.allUserId);
}

void WigSafety::slotChangePhoneReply(UserNet::ChangePhoneReply reply, QString)
{
    if (reply.status != kSafetyCodeSent) {
        Global::showErrorTip(reply.msg);
        return;
    }
    Global::showInfoTip(reply.msg);
    m_phoneCountdown->reset();
    ui->led_phonecode->clear();
    ui->led_newphone->clear();
    // Passes the current e-mail along with the new phone, so only the phone changes.
    storeContact(m_sentPhone, m_user.email);
    // Emitted last, so that whoever closes the user centre already finds the new phone in Global.
    emit signalCloseDlg();
}

void WigSafety::slotChangeEmailReply(UserNet::ChangeEmailReply reply, QString)
{
    if (reply.status != kSafetyCodeSent) {
        Global::showErrorTip(reply.msg);
        return;
    }
    Global::showInfoTip(reply.msg);
    m_emailCountdown->reset();
    ui->led_emailcode->clear();
    ui->led_newemail->clear();
    // The counterpart of the phone case: the phone is passed on unchanged beside the accepted
    // e-mail.
    storeContact(m_user.phone, m_sentEmail);
    emit signalCloseDlg();
}

// The next code request and the next change must name the new contact, not
// the one just given up.
void WigSafety::storeContact(const QString &phone, const QString &email)
{
    Global *hub = Global::instance();
    UserNet::UserInfo user = hub->userInfo();
    // An empty argument means no change. A new phone with an empty e-mail replaces the phone and
    // keeps the e-mail Global holds, so a user without one contact can still change the other.
    if (!phone.isEmpty())
        user.phone = phone;
    if (!email.isEmpty())
        user.email = email;
    hub->setUserInfo(user);
    // Both values are taken from the merged record, so the page also picks up a contact that was
    // kept from Global.
    m_user.phone = user.phone;
    m_user.email = user.email;
    ui->lb_oldphone->setText(m_user.phone);
    ui->lb_oldemail->setText(m_user.email);
}
