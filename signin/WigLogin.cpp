#include "signin/WigLogin.h"
#include "common/FormScale.h"
#include "im/ChatReceivedFiles.h"
#include "ui_WigLogin.h"

#include "common/CodeCountdown.h"
#include "common/Constants.h"
#include "common/CredentialStore.h"
#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "im/net/IMServerObject.h"
#include "network/net/UserNetOption.h"
#include "signin/DialogWeixinLogin.h"
#include "signin/DlgForgot.h"
#include "signin/DlgPolicy.h"
#include "signin/DlgRegister.h"

#include <QDebug>
#include <QEvent>
#include <QMovie>
#include <QRegExpValidator>

namespace {

constexpr int LoginSucceeded = 3;
constexpr int LoginNoAnswer = -5;

} // namespace

WigLogin::WigLogin(QWidget *parent) : QWidget(parent), ui(new Ui::WigLogin)
{
    ui->setupUi(this);
    scaleFormByDpi(this);
    ui->frame_loginWidget->setMouseTracking(true);

    m_userNet = new UserNetOption(this);
    connect(m_userNet, &UserNetOption::signalLoginReply, this, &WigLogin::slotLoginReply);
    connect(m_userNet, &UserNetOption::signlaSendCodeByLogin, this, &WigLogin::slotSendCodeByLogin);

    // Queued: an IM login refused at once must not complete the login (and
    // swap the main window's page) while the login reply is still handled.
    m_imServer = new IMServerObject(this);
    connect(m_imServer, &IMServerObject::signalLogin, this, &WigLogin::slotIMServerLogin,
            Qt::QueuedConnection);

    ui->label_logProgress->setFixedSize(scaleByDpi(70), scaleByDpi(8));
    installEventFilter(this);

    m_credentials = new CredentialStore(this);
    connect(m_credentials, &CredentialStore::loaded, this, &WigLogin::prefillRemembered);
    ui->led_name->setText(CredentialStore::rememberedAccount());
    m_credentials->load();

    connect(ui->btn_login, &QPushButton::clicked, this, &WigLogin::slotLogin);
    connect(ui->led_name, &QLineEdit::returnPressed, this, &WigLogin::slotLogin);
    connect(ui->led_password, &QLineEdit::returnPressed, this, &WigLogin::slotLogin);
    connect(ui->led_code, &QLineEdit::returnPressed, this, &WigLogin::on_btn_loginCode_clicked);

    m_busyMovie = new QMovie(QStringLiteral(":/images/login/netWorkLoad.gif"), QByteArray(), this);
    m_busyMovie->setScaledSize(ui->label_logProgress->size());
    ui->label_logProgress->setMovie(m_busyMovie);
    ui->label_logProgress->setAttribute(Qt::WA_TranslucentBackground);
    ui->label_logProgress->setAutoFillBackground(false);
    ui->label_logProgress->hide();

    connect(ui->btn_register, &QPushButton::clicked, this, &WigLogin::slotRegister);
    connect(ui->btn_forgot, &QPushButton::clicked, this, &WigLogin::slotForgot);

    ui->page_password->layout()->setSpacing(scaleByDpi(20));
    ui->page_code->layout()->setSpacing(scaleByDpi(20));

    m_codeCountdown = new CodeCountdown(ui->pushButton_getLogCode);

    ui->led_teltephone->setValidator(new QRegExpValidator(QRegExp(REGEX_MOBILE), ui->led_teltephone));
    ui->led_code->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->led_code));
    ui->stackedWidget->setCurrentIndex(0);
}

WigLogin::~WigLogin()
{
    delete ui;
}

bool WigLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show)
        m_busyMovie->setScaledSize(ui->label_logProgress->size());
    return QWidget::eventFilter(watched, event);
}

void WigLogin::prefillRemembered(const QString &account, const QString &password)
{
    // The keychain answers late; what the user typed meanwhile wins.
    if (password.isEmpty() || account != ui->led_name->text() || !ui->led_password->text().isEmpty())
        return;
    ui->led_password->setText(password);
    ui->checkBox_remindPwd->setChecked(true);
}

void WigLogin::slotLogin()
{
    const QString account = ui->led_name->text();
    const QString password = ui->led_password->text();
    if (account.isEmpty()) {
        Global::showErrorTip(QStringLiteral("用户名不能为空"));
        return;
    }
    if (password.isEmpty()) {
        Global::showErrorTip(QStringLiteral("密码不能为空"));
        return;
    }
    showBusy();
    m_pendingPasswordLogin = true;
    m_pendingAccount = account;
    m_pendingPassword = password;
    m_userNet->login(account, password);
}

void WigLogin::on_pushButton_zhdl_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void WigLogin::on_pushButton_dtmm_clicked()
{
    ui->stackedWidget->setCurrentIndex(1);
}

void WigLogin::on_pushButton_getLogCode_clicked()
{
    const QString phone = ui->led_teltephone->text();
    if (phone.isEmpty()) {
        Global::showErrorTip(QStringLiteral("手机号不能为空"));
        return;
    }
    m_userNet->sendCodeByLogin(phone);
}

void WigLogin::slotSendCodeByLogin(UserNet::StatusReply reply)
{
    if (reply.status != UserNet::CodeSentStatus) {
        Global::showErrorTip(reply.msg);
        return;
    }
    m_codeCountdown->start();
}

void WigLogin::on_btn_loginCode_clicked()
{
    const QString phone = ui->led_teltephone->text();
    const QString code = ui->led_code->text();
    if (phone.isEmpty()) {
        Global::showErrorTip(QStringLiteral("手机号不能为空"));
        return;
    }
    if (code.isEmpty()) {
        Global::showErrorTip(QStringLiteral("验证码不能为空"));
        return;
    }
    clearPendingCredentials();
    m_userNet->phoneCodeLogin(phone, code);
    showBusy();
}

void WigLogin::on_pushButton_weixlog_clicked()
{
    // The sign-in page needs the web engine: start it only when asked for.
    if (!m_weixinDialog) {
        m_weixinDialog = new DialogWeixinLogin(this);
        connect(m_weixinDialog, &DialogWeixinLogin::signalWeixinLogin, this, &WigLogin::slotWeixinLogin);
        connect(m_weixinDialog, &DialogWeixinLogin::signalRegister, this, &WigLogin::slotWeixinRegister);
    }
    m_weixinDialog->show();
}

void WigLogin::closeWeixinDialog()
{
    if (m_weixinDialog)
        m_weixinDialog->on_pushButton_weixinClose_clicked();
}

void WigLogin::slotWeixinLogin(QString unionid)
{
    closeWeixinDialog();
    clearPendingCredentials();
    showBusy();
    m_userNet->weixinLogin(unionid);
}

void WigLogin::slotWeixinRegister(QString unionid)
{
    closeWeixinDialog();
    registerDialog()->setUnionid(unionid);
    policyDialog()->show();
}

void WigLogin::slotRegister()
{
    registerDialog()->setUnionid(QString());
    policyDialog()->show();
}

void WigLogin::slotUserRegister()
{
    registerDialog()->show();
}

// The policy text and the registration form are built on first use: most
// starts never open them, and laying out the policy's long text is a large
// part of what the login window would otherwise cost to show.
DlgPolicy *WigLogin::policyDialog()
{
    if (!m_policy) {
        m_policy = new DlgPolicy(this);
        connect(m_policy, &DlgPolicy::signalAccept, this, &WigLogin::slotUserRegister);
    }
    return m_policy;
}

DlgRegister *WigLogin::registerDialog()
{
    if (!m_register)
        m_register = new DlgRegister(this);
    return m_register;
}

void WigLogin::slotForgot()
{
    auto *forgot = new DlgForgot(this);
    // Each press opens a fresh recovery; a closed one has no further use.
    forgot->setAttribute(Qt::WA_DeleteOnClose);
    forgot->show();
}

void WigLogin::slotLoginReply(UserNet::LoginReply reply, UserNet::UserInfo user, QString err)
{
    Q_UNUSED(err)
    if (reply.result != LoginSucceeded) {
        hideBusy();
        Global::showErrorTip(reply.result == LoginNoAnswer ? QStringLiteral("服务器连接失败") : reply.msg);
        return;
    }
    Global::instance()->setUserInfo(user);
    // The user's folder is known from here on, and the user's messages may
    // arrive as soon as the IM login below has answered.
    ChatReceivedFiles::recordFirstUse();
    keepCredentials();
    // The busy indicator runs on until the IM login has answered.
    m_imServer->login(user.memberAccount, reply.userSig);
    m_codeCountdown->reset();
}

void WigLogin::keepCredentials()
{
    if (!ui->checkBox_remindPwd->isChecked()) {
        m_credentials->forget();
        return;
    }
    // Only a password login has credentials worth keeping; the texts left on
    // the password page by an earlier attempt are not what signed in.
    if (m_pendingPasswordLogin)
        m_credentials->remember(m_pendingAccount, m_pendingPassword);
}

void WigLogin::slotIMServerLogin(bool bSucceed)
{
    // A failed IM login has shown its own tip; the work area opens without
    // instant messaging.
    Q_UNUSED(bSucceed)
    emit signalLogin();
    hideBusy();
}

void WigLogin::logout()
{
    qCDebug(lcLogin) << "WigLogin::logout()";
    m_imServer->logout();
    m_userNet->loginout(Global::instance()->userInfo().allUserId);
    clearPendingCredentials();
    if (!CredentialStore::isRemembered())
        ui->led_password->clear();
    ui->led_teltephone->clear();
    ui->led_code->clear();
}

void WigLogin::clearPendingCredentials()
{
    m_pendingPasswordLogin = false;
    m_pendingAccount.clear();
    m_pendingPassword.clear();
}

void WigLogin::showBusy()
{
    ui->label_logProgress->show();
    m_busyMovie->start();
}

void WigLogin::hideBusy()
{
    ui->label_logProgress->hide();
    m_busyMovie->stop();
}
