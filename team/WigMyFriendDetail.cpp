/*
 * Shows a small frameless card for one person, with a button that asks for a chat.
 * showMemberDetail empties the card and sends the request; the reply shows the window, fills it
 * and keeps the user for the button. The avatar follows through setHeadPixmap.
 */
#include "team/WigMyFriendDetail.h"

#include "ui_WigMyFriendDetail.h"

#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "platform/WindowFrame.h"
#include "team/net/FriendOption.h"

#include <QApplication>
#include <QEvent>

WigMyFriendDetail::WigMyFriendDetail(QWidget *parent)
    : QDialog(parent), ui(new Ui::WigMyFriendDetail), m_option(new FriendOption(this))
{
    ui->setupUi(this);
    setFixedSize(scaleByDpi(280), scaleByDpi(164));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    WindowFrame::useTranslucency(this, ui->frame_myFriendDetail, scaleByDpi(6));
    installEventFilter(this);
    connect(m_option, &FriendOption::signalGetMemberDetailReply, this,
            &WigMyFriendDetail::slotGetMemberDetailReply);
}

WigMyFriendDetail::~WigMyFriendDetail() = default;

void WigMyFriendDetail::showMemberDetail(const QString &memberAccount)
{
    // No earlier person may show while the request runs.
    ui->label_FriendInfoName->clear();
    ui->label_friendInfoCompany->clear();
    ui->label_FriendInfoHead->clear();
    m_option->getMemberDetail(memberAccount);
}

// The window is opened here and not by showMemberDetail, so a closed card stays closed until an
// answer arrives.
void WigMyFriendDetail::slotGetMemberDetailReply(UserNet::UserInfo user)
{
    show();
    m_user = user;
    ui->label_FriendInfoName->setText(user.realname);
    ui->label_friendInfoCompany->setText(user.allOfficeName);
    PersonAvatar::load(user.allUserId, user.headUrl, this, &WigMyFriendDetail::setHeadPixmap);
}

void WigMyFriendDetail::setHeadPixmap(QString path)
{
    ui->label_FriendInfoHead->setPixmap(loadAvatarPixmap(path, ui->label_FriendInfoHead->size(), 8));
}

void WigMyFriendDetail::on_pushButton_friendSendMsg_clicked()
{
    emit signalSendMsg(m_user.memberAccount, m_user.name, 1);
    close();
}

// Closes the card when the user turns to another window. ActivationChange comes on gaining
// activation as well as on losing it, so without the activeWindow test the card would close as
// soon as it became active.
bool WigMyFriendDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::ActivationChange && QApplication::activeWindow() != this)
        close();
    return QDialog::eventFilter(watched, event);
}
