#include "team/WigMyFriendItem.h"

#include "ui_WigMyFriendItem.h"

#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/PersonAvatar.h"
#include "common/UiUtils.h"
#include "im/net/IMServerObject.h"
#include "network/net/UserNet.h"
#include "team/net/FriendOption.h"

#include <QEvent>
#include <QPointer>

namespace {

enum Status
{
    Accepted = 1,
    Refused = 2,
    WaitingForOther = 3,
    WaitingForMe = 4,
    RefusedByOther = 5
};

} // namespace

WigMyFriendItem::WigMyFriendItem(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigMyFriendItem), m_option(new FriendOption(this)),
      m_im(new IMServerObject(this))
{
    ui->setupUi(this);
    setFixedHeight(scaleByDpi(58));
    ui->label_myFriendHead->setFixedSize(scaleByDpi(40), scaleByDpi(40));
    connect(m_option, &FriendOption::signalUpdateFriendStatusReply, this,
            &WigMyFriendItem::slotUpdateFriendStatusReply);
    connect(m_option, &FriendOption::signalDeleteFriendReply, this, &WigMyFriendItem::slotDeleteFriendReply);
    connect(m_im, &IMServerObject::signalFriendAddRequest, this, &WigMyFriendItem::slotFriendAddRequest);
    installEventFilter(this);
    ui->label_myFriendHead->installEventFilter(this);
}

WigMyFriendItem::~WigMyFriendItem() = default;

void WigMyFriendItem::showName()
{
    // A list draws its rows from one widget filled before it has the row's
    // width: the name is elided to the room the row leaves it, whole as the
    // tip. A request's text takes what the name leaves, elided the same way.
    const bool request = m_mode == RequestMode;
    ui->label_newFriendDescribe->clear();
    elideInRow(this, ui->label_friendName, m_friend.name);
    ui->label_friendName->setToolTip(m_friend.name);
    if (request)
        elideInRow(this, ui->label_newFriendDescribe, m_friend.describe);
    ui->label_newFriendDescribe->setToolTip(request ? m_friend.describe : QString());
}

void WigMyFriendItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showName();
}

void WigMyFriendItem::setFriendInfo(const FriendNet::Friend &info, int mode)
{
    // The list fetches the avatar when the record arrives; until then the
    // cached file (or the default) is shown.
    setHeadPixmap(info.headUrl.isEmpty() ? QString() : PersonAvatar::cachePath(info.friendUserId));

    m_friend = info;
    m_mode = mode;
    // The texts elided for the record before would hold the row wider than
    // its width once this record's buttons show: a widget without a parent
    // (the list's stamp) would grow to them.
    ui->label_friendName->clear();
    ui->label_newFriendDescribe->clear();
    showStatus(mode);
    // Once the parts beside it show this record's state.
    showName();
}

void WigMyFriendItem::showStatus(int mode)
{
    const FriendNet::Friend &info = m_friend;
    if (mode != RequestMode) {
        ui->pushButton_deleteFriend->show();
        ui->pushButton_updateFriendStatus->hide();
        ui->pushButton_updateStatusRefuse->hide();
        return;
    }
    ui->pushButton_deleteFriend->hide();
    QString stateText;
    switch (info.status) {
    case Accepted:
        stateText = tr("已同意");
        break;
    case Refused:
        stateText = tr("已拒绝");
        break;
    case WaitingForOther:
        stateText = tr("等待对方验证");
        break;
    case RefusedByOther:
        stateText = tr("对方已拒绝");
        break;
    default:
        break;
    }
    if (!stateText.isEmpty()) {
        ui->pushButton_updateFriendStatus->hide();
        ui->pushButton_updateStatusRefuse->setText(stateText);
        ui->pushButton_updateStatusRefuse->setEnabled(false);
        return;
    }
    ui->pushButton_updateFriendStatus->setText(info.status == WaitingForMe ? tr("同意") : tr("添加"));
    ui->pushButton_updateFriendStatus->show();
    ui->pushButton_updateStatusRefuse->setText(tr("拒绝"));
    ui->pushButton_updateStatusRefuse->setEnabled(true);
    ui->pushButton_updateStatusRefuse->show();
}

void WigMyFriendItem::setHeadPixmap(QString path)
{
    ui->label_myFriendHead->setPixmap(loadAvatarPixmap(path, ui->label_myFriendHead->size(), 8));
}

void WigMyFriendItem::on_pushButton_deleteFriend_clicked()
{
    // A reload of the list while the question is open deletes this row and
    // the box with it.
    QPointer<MessageBox> box = new MessageBox(this);
    box->setText(tr("确定要删除该好友吗?"), tr("删除"));
    const int answer = box->exec();
    if (!box)
        return;
    delete box;
    if (answer == 1)
        m_option->deleteFriend(Global::currentUserId(), {m_friend.friendUserId});
}

void WigMyFriendItem::on_pushButton_updateFriendStatus_clicked()
{
    answer(Accepted);
}

void WigMyFriendItem::on_pushButton_updateStatusRefuse_clicked()
{
    answer(Refused);
}

void WigMyFriendItem::answer(int status)
{
    // The IM service has already taken an answer: asking it again would
    // fail, and only the server still has to hear it.
    if (m_imAnswer > 0) {
        m_sendingStatus = m_imAnswer;
        m_option->updateFriendStatus(Global::currentUserId(), m_friend.friendUserId, m_imAnswer);
        return;
    }
    m_sendingStatus = status;
    m_im->handleFriendAddRequest(m_friend.memberAccount, status);
}

void WigMyFriendItem::slotFriendAddRequest(ImServerDefine::FriendResult result)
{
    if (result.friend_result_code != 0) {
        Global::showErrorTip(tr("添加好友失败"));
        return;
    }
    m_imAnswer = m_sendingStatus;
    m_option->updateFriendStatus(Global::currentUserId(), m_friend.friendUserId, m_sendingStatus);
}

void WigMyFriendItem::slotUpdateFriendStatusReply(bool result)
{
    if (result)
        emit signalUpdateMyFriend();
    else
        Global::showErrorTip(tr("添加好友失败"));
}

void WigMyFriendItem::slotDeleteFriendReply(bool result)
{
    if (result) {
        emit signalUpdateMyFriend();
        Global::showInfoTip(tr("删除好友成功"));
    } else {
        Global::showErrorTip(tr("删除好友失败"));
    }
}

bool WigMyFriendItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter)
            ui->frame->setStyleSheet(QStringLiteral("QFrame#frame{background:rgb(248,248,249);}"));
        else if (event->type() == QEvent::Leave)
            ui->frame->setStyleSheet(QStringLiteral("QFrame#frame{background:rgb(255,255,255);}"));
    } else if (watched == ui->label_myFriendHead && event->type() == QEvent::MouseButtonRelease &&
               m_friend.status == Accepted) {
        emit signalShowFriendInfo(m_friend);
    }
    return QWidget::eventFilter(watched, event);
}
