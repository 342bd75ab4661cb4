#include "signin/DlgRegister.h"
#include "ui_DlgRegister.h"

#include "common/CodeCountdown.h"
#include "common/Constants.h"
#include "common/FormScale.h"
#include "common/Global.h"
#include "network/net/UserNetOption.h"
#include "pickers/DlgLawOffice.h"

#include <QLineEdit>
#include <QRegExpValidator>
#include <QSizePolicy>

namespace {

constexpr int RegisterSucceeded = 1;

} // namespace

DlgRegister::DlgRegister(QWidget *parent)
    : CommonDialog(QStringLiteral("用户注册"), parent), ui(std::make_unique<Ui::DlgRegister>())
{
    setupForm(*ui);
    scaleFormByDpi(ui->frame);
    // The login window stays usable while the user registers.
    setWindowModality(Qt::NonModal);

    ui->le_phone->setValidator(new QRegExpValidator(QRegExp(REGEX_MOBILE), ui->le_phone));
    ui->le_code->setValidator(new QRegExpValidator(QRegExp(REGEX_DIGITS), ui->le_code));

    m_userNet = new UserNetOption(this);
    connect(m_userNet, &UserNetOption::signalCodeRegisterReply, this, &DlgRegister::slotCodeRegisterReply);
    connect(m_userNet, &UserNetOption::signalRegisterReply, this, &DlgRegister::slotRegisterReply);

    m_countdown = new CodeCountdown(ui->pushButton_getCode);
    connect(ui->btn_registerWidget, &QPushButton::clicked, this, &DlgRegister::slotRegister);

    // A password field keeps nine characters and drops what is typed past
    // them without a word, so a longer password would be registered as one
    // the user never chose. The notice says so while a field is full; its
    // line stays reserved, so the form does not jump when it appears.
    QSizePolicy notice = ui->label_passwordLimit->sizePolicy();
    notice.setRetainSizeWhenHidden(true);
    ui->label_passwordLimit->setSizePolicy(notice);
    for (QLineEdit *field : {ui->le_password, ui->le_passwordconfirm})
        connect(field, &QLineEdit::textChanged, this, &DlgRegister::showPasswordLimit);
    showPasswordLimit();
}

DlgRegister::~DlgRegister() = default;

void DlgRegister::setUnionid(const QString &unionid)
{
    this->unionid = unionid;
}

void DlgRegister::showEvent(QShowEvent *event)
{
    ui->le_code->clear();
    ui->le_name->clear();
    ui->le_email->clear();
    ui->le_phone->clear();
    ui->le_lawcase->clear();
    ui->le_password->clear();
    ui->le_passwordconfirm->clear();
    // The office field is empty again, so the office chosen for an earlier
    // registration must not be sent unseen with this one.
    officeId.clear();
    CommonDialog::showEvent(event);
}

void DlgRegister::on_pushButton_getCode_clicked()
{
    const QString phone = ui->le_phone->text();
    if (phone.isEmpty()) {
        Global::showErrorTip(QStringLiteral("手机号码不能为空!"));
        return;
    }
    m_userNet->sendCodeByPhoneForRegister(phone);
}

void DlgRegister::slotCodeRegisterReply(UserNet::CodeRegisterReply reply, QString userData)
{
    Q_UNUSED(userData)
    if (reply.status != UserNet::CodeSentStatus) {
        Global::showErrorTip(reply.msg);
        return;
    }
    m_countdown->start();
}

void DlgRegister::on_pushButton_choose_clicked()
{
    auto *lawOffice = new DlgLawOffice(this);
    // Each choice gets a fresh dialog; a closed one has no further use.
    lawOffice->setAttribute(Qt::WA_DeleteOnClose);
    connect(lawOffice, &DlgLawOffice::getInput, this, &DlgRegister::slotGetLawOffice);
    lawOffice->show();
}

void DlgRegister::slotGetLawOffice(QString name, QString id)
{
    ui->le_lawcase->setText(name);
    officeId = id;
}

void DlgRegister::slotRegister()
{
    const QString phone = ui->le_phone->text();
    const QString code = ui->le_code->text();
    const QString email = ui->le_email->text();
    const QString name = ui->le_name->text();
    const QString password = ui->le_password->text();
    if (phone.isEmpty() || code.isEmpty() || email.isEmpty() || name.isEmpty() || password.isEmpty() ||
        officeId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("信息没填写完整"));
        return;
    }
    if (ui->le_passwordconfirm->text() != password) {
        Global::showErrorTip(QStringLiteral("两次密码输入不一样"));
        return;
    }
    m_userNet->registerUser(phone, name, password, email, code, officeId, unionid);
}

void DlgRegister::showPasswordLimit()
{
    const auto full = [](const QLineEdit *field) {
        return field->text().size() >= field->maxLength();
    };
    ui->label_passwordLimit->setVisible(full(ui->le_password) || full(ui->le_passwordconfirm));
}

void DlgRegister::slotRegisterReply(UserNet::RegisterReply reply, QString userData)
{
    Q_UNUSED(userData)
    if (reply.result == RegisterSucceeded) {
        Global::showInfoTip(reply.msg);
        // The WeChat account is bound now; a correction after a refusal
        // still registers with it.
        unionid.clear();
        close();
    } else {
        Global::showErrorTip(reply.msg);
    }
    m_countdown->reset();
}
