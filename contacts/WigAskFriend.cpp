/*
 * Offers two ways to invite: copying a text with the download address, and sending to a list of
 * addresses. Both address lists signal their confirm button to this dialog, which passes the list
 * to invite; there the entries are checked and handed to UserFeedbackOption with the user's id.
 * Its result signal comes back to slotInviteFriend, which only shows a tip. Each show event resets
 * the lists.
 */
#include "contacts/WigAskFriend.h"
#include "ui_WigAskFriend.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "contacts/WigAskFriendInfo.h"
#include "network/net/ServerSetting.h"
#include "network/net/UserFeedbackOption.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QRegularExpression>

namespace {

const QString kInviteText = QStringLiteral(
    "这是律师专属的云端办公案协作平台，使用Corvath软件和您的同事沟通协作，分享案件文档、问答、图片等，"
    "并可使用苹果、安卓、平板实时同步相关材料。\n请点击下面的链接进行下载注册");

} // namespace

WigAskFriend::WigAskFriend(QWidget *parent)
    : CommonDialog(QString(), parent), ui(std::make_unique<Ui::WigAskFriend>())
{
    setupForm(*ui);
    // The bar stays without a title; the window lists still name it.
    setWindowTitle(QStringLiteral("邀请好友"));
    ui->label_text1->setText(kInviteText);
    ui->label_text2->setText(downloadAddress());
    m_option = new UserFeedbackOption(this);
    connect(m_option, &UserFeedbackOption::signalInviteFriend, this, &WigAskFriend::slotInviteFriend);
    // The dialog filters its own events, so eventFilter sees the show event before the dialog
    // handles it.
    installEventFilter(this);
    m_phoneList = new WigAskFriendInfo(ui->tab, false);
    ui->verticalLayout_phone->addWidget(m_phoneList);
    connect(m_phoneList, &WigAskFriendInfo::signalPushButtonOk, this, &WigAskFriend::slotInviteSendPhone);
    m_mailList = new WigAskFriendInfo(ui->tab_2, true);
    ui->verticalLayout_mail->addWidget(m_mailList);
    connect(m_mailList, &WigAskFriendInfo::signalPushButtonOk, this, &WigAskFriend::slotInviteSendEmail);
    // removeTab takes the page out without deleting it, so m_phoneList stays valid for the reset
    // at each showing. The pages after it move down by one, which is why index 0 in eventFilter
    // means the e-mail tab.
    ui->tabWidget->removeTab(0);
}

WigAskFriend::~WigAskFriend() = default;

QString WigAskFriend::downloadAddress()
{
    return ServerSetting::webBase() + QStringLiteral("quorbel/download");
}

bool WigAskFriend::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        ui->tabWidget->setCurrentIndex(0);
        m_phoneList->reset();
        m_mailList->reset();
    }
    return CommonDialog::eventFilter(watched, event);
}

void WigAskFriend::invite(const WigAskFriendInfo *list)
{
    const bool email = list->isEmailMode();
    const QStringList entries = list->entries();
    // entries() leaves out empty rows, so the list is empty when no row has any text.
    if (entries.isEmpty()) {
        Global::showErrorTip(email ? QStringLiteral("邮箱不能为空") : QStringLiteral("手机不能为空"));
        return;
    }
    const QRegularExpression pattern(email ? REGEX_EMAIL : REGEX_MOBILE);
    // All entries are checked before sending: with three addresses and a bad second one, the tip
    // appears and none of the three is sent.
    for (const QString &entry : entries) {
        if (!pattern.match(entry).hasMatch()) {
            Global::showErrorTip(email ? QStringLiteral("邮箱格式不正确")
                                       : QStringLiteral("手机号码格式不正确"));
            return;
        }
    }
    const QString allUserId = Global::instance()->userInfo().allUserId;
    if (email)
        m_option->inviteSendEmail(allUserId, entries);
    else
        m_option->inviteSendPhone(allUserId, entries);
}

void WigAskFriend::slotInviteSendPhone()
{
    invite(m_phoneList);
}

void WigAskFriend::slotInviteSendEmail()
{
    invite(m_mailList);
}

void WigAskFriend::slotInviteFriend(bool result)
{
    if (result)
        Global::showInfoTip(QStringLiteral("邀请成功"));
    else
        Global::showErrorTip(QStringLiteral("邀请失败"));
}

void WigAskFriend::on_pushButton_copy_clicked()
{
    QApplication::clipboard()->setText(ui->label_text1->text() + QLatin1Char('\n') + ui->label_text2->text());
    Global::showInfoTip(QStringLiteral("复制成功"));
}
