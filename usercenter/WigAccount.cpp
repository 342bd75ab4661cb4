/*
 * Shows the user's record from Global and sends edits to the service. A showing starts
 * getLawyerInfo, a save starts updateUserInfo on m_userNet; both answers end in
 * WigAccount::updateUserInfo, which refreshes the record first and then fills the fields from it.
 * The head image takes its own way, through the cache file and again after signalModifyHead.
 */
#include "usercenter/WigAccount.h"
#include "im/ChatReceivedFiles.h"
#include "ui_WigAccount.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "network/net/UserNet.h"
#include "network/net/UserNetOption.h"
#include "usercenter/DlgChangeOffice.h"
#include "usercenter/DlgModifyHeader.h"

#include <QEvent>

WigAccount::WigAccount(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigAccount>()), m_userNet(new UserNetOption(this))
{
    ui->setupUi(this);
    // Sized before a picture is loaded, since setHeadPixmap scales to the label's size.
    ui->lb_header->setFixedSize(scaledAvatarSize47());
    m_headEditor = new DlgModifyHeader(this);

    connect(m_userNet, &UserNetOption::signalUpdateUserInfo, this, &WigAccount::slotUpdateUserInfo);
    connect(m_userNet, &UserNetOption::signalGetLawyerInfo, this, &WigAccount::updateUserInfo);
    connect(Global::instance(), &Global::signalModifyHead, this, &WigAccount::slotModifyHead);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &WigAccount::slotCancel);
    connect(ui->btn_law, &QPushButton::clicked, this, &WigAccount::slotSelectLawOffice);

    // The page filters its own events to notice its Show; the two labels are filtered for mouse
    // presses, as a plain label has no clicked signal.
    installEventFilter(this);
    ui->lb_header->installEventFilter(this);
    ui->lb_choose->installEventFilter(this);
}

WigAccount::~WigAccount() = default;

bool WigAccount::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        // The answer arrives later in updateUserInfo and overwrites the fields, edits typed in the
        // meantime included.
        m_userNet->getLawyerInfo(Global::instance()->userInfo().allUserId);
        qCDebug(lcApp) << "account size ==" << size();
    } else if ((watched == ui->lb_header || watched == ui->lb_choose) &&
               event->type() == QEvent::MouseButtonPress) {
        const UserNet::UserInfo user = Global::instance()->userInfo();
        m_headEditor->loadHeadImage(user.headUrl, user.allUserId);
        m_headEditor->show();
    }
    // The base filter returns false, so the watched widgets still get their events.
    return QWidget::eventFilter(watched, event);
}

void WigAccount::updateUserInfo(UserNet::UpdateUserInfoReply result)
{
    Global *hub = Global::instance();
    UserNet::UserInfo user = hub->userInfo();
    // user is a local copy: a change reaches Global only through setUserInfo, and only when
    // refreshUserRecord returns true. The fields below are filled from the copy in both cases.
    if (UserNet::refreshUserRecord(user, result)) {
        hub->setUserInfo(user);
        // A new realname is a new folder for the user's received files.
        ChatReceivedFiles::recordFirstUse();
    }

    // Must follow setUserInfo, because it reads the head image's URL from Global again and not
    // from the copy here.
    refreshHeadImage();
    ui->led_UserCenterName->setText(user.realname);
    ui->led_lawoffice->setText(user.allOfficeName);
    // The field shows the office's name and carries its id as the "What's This" text, from where
    // on_btn_save_clicked takes it.
    ui->led_lawoffice->setWhatsThis(user.allOfficeId);
    ui->led_lawcode->setText(user.lawyerLicense);
    ui->led_address->setText(user.address);
    ui->led_UserCenterPhone->setText(user.phone);
    ui->led_email->setText(user.email);
    emit hub->signalModifyName();
}

void WigAccount::refreshHeadImage()
{
    const UserNet::UserInfo user = Global::instance()->userInfo();
    const QString path = PersonAvatar::cachePath(user.allUserId);
    // The cached picture shows first, so the label needn't wait for the fetch; without a URL it
    // stays at that.
    setHeadPixmap(path);
    if (path.isEmpty() || user.headUrl.isEmpty())
        return;
    PersonAvatar::fetch(user.headUrl, path, this, [this](QString done) { setHeadPixmap(done); });
}

void WigAccount::setHeadPixmap(QString path)
{
    ui->lb_header->setPixmap(loadAvatarPixmap(path, ui->lb_header->size(), 8));
}

void WigAccount::slotModifyHead()
{
    refreshHeadImage();
}

void WigAccount::slotCancel()
{
    emit signalCancel();
}

// Each change starts with nothing picked.
void WigAccount::slotSelectLawOffice()
{
    auto *dialog = new DlgChangeOffice(this);
    // A new dialog for each change, deleted once closed. Its OK emits the pick before closing, so
    // slotOfficeInfo still gets it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFormerOffice(Global::instance()->userInfo().allOfficeName);
    connect(dialog, &DlgChangeOffice::signalOfficeInfo, this, &WigAccount::slotOfficeInfo);
    dialog->show();
}

// Changes the field alone: the pick reaches the service with the next save, and a refresh before
// that replaces it. Name and id must be set together, or a save would send the id of another
// office than the one shown.
void WigAccount::slotOfficeInfo(QString name, QString id)
{
    ui->led_lawoffice->setText(name);
    ui->led_lawoffice->setWhatsThis(id);
}

void WigAccount::on_btn_save_clicked()
{
    m_userNet->updateUserInfo(ui->led_lawcode->text(), Global::instance()->userInfo().allUserId,
                              ui->led_UserCenterName->text(), ui->led_lawoffice->whatsThis(),
                              ui->led_address->text());
}

void WigAccount::slotUpdateUserInfo(UserNet::UpdateUserInfoReply result)
{
    // An answer counts as success when it names the current user. The test for an empty id is
    // needed because two empty ids would compare equal.
    if (result.allUserId != Global::instance()->userInfo().allUserId || result.allUserId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("修改信息失败"));
        return;
    }
    updateUserInfo(result);
    Global::showInfoTip(QStringLiteral("修改信息成功"));
}
