#include "team/WigGroupChatDetail.h"

#include "ui_WigGroupChatDetail.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "common/MessageBox.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/ScreenPlacement.h"
#include "common/SelvardFolders.h"
#include "common/UiUtils.h"
#include "common/WidAddFile.h"
#include "contacts/DlgAddPerson.h"
#include "im/net/IMServerObject.h"
#include "im/net/msgTaskGlobal.h"
#include "network/net/UserNet.h"
#include "team/DlgModifyGroupAffiche.h"
#include "team/DlgUpdateMsgFlag.h"
#include "team/GroupMemberGrid.h"
#include "team/GroupMsgFlag.h"
#include "team/net/FriendOption.h"

#include <QCursor>
#include <QEvent>
#include <QFileDialog>

namespace {

constexpr uint32_t kGroupConversation = 2;

bool isTeam(const FriendNet::FriendGroup &group)
{
    return group.teamType == QLatin1String("organization");
}

// Case and task groups take their members from the case or task.
bool hasFixedMembers(const FriendNet::FriendGroup &group)
{
    return group.teamType == QLatin1String("lawcase") || group.teamType == QLatin1String("task");
}

} // namespace

WigGroupChatDetail::WigGroupChatDetail(QWidget *parent)
    : CommonDialog(tr("群设置"), parent), ui(new Ui::WigGroupChatDetail), m_option(new FriendOption(this)),
      m_imObject(new IMServerObject(this))
{
    setupForm(*ui);
    setObjectName(QStringLiteral("WigGroupChatDetail"));
    m_files = new WidAddFile(getOtherFileDir(), this, true);
    ui->verticalLayout_file->addWidget(m_files);
    m_memberView = new RowWidgetView(ui->frame_3);
    m_memberView->setObjectName(QStringLiteral("listView_groupMember"));
    m_memberView->setFrameShape(QFrame::NoFrame);
    ui->gridLayout_member->addWidget(m_memberView, 0, 0);
    m_members = new GroupMemberGrid(m_memberView, kColumns);
    m_notice = new DlgModifyGroupAffiche(this);
    m_picker = new DlgAddPerson(this);
    m_msgFlagPopup = new DlgUpdateMsgFlag(this);

    ui->label_groupDetailHead->setFixedSize(scaledAvatarSize47());
    ui->label_modifyGroupName->setFixedSize(scaleByDpi(18), scaleByDpi(18));
    setFixedSize(scaleByDpi(500), scaleByDpi(550));
    setWindowModality(Qt::NonModal);
    // A click anywhere on the panel takes the focus, which ends a rename.
    setFocusPolicy(Qt::WheelFocus);

    connect(m_imObject, &IMServerObject::signalDeleteConv, this, &WigGroupChatDetail::OnDeleteConvReply);
    connect(m_option, &FriendOption::signalDeleteTeamGroupReply, this,
            &WigGroupChatDetail::slotDeleteTeamGroupReply);
    connect(m_option, &FriendOption::signalQuitTeamGroupReply, this,
            &WigGroupChatDetail::slotQuitTeamGroupReply);
    connect(m_option, &FriendOption::signalGetTeamDetailReply, this,
            &WigGroupChatDetail::slotGetTeamDetailReply);
    connect(m_option, &FriendOption::signalUpdateTeamNameReply, this,
            &WigGroupChatDetail::slotUpdateTeamNameReply);
    connect(m_option, &FriendOption::signalUpdateMsgFlag, this, &WigGroupChatDetail::slotUpdateMsgFlag);
    connect(m_option, &FriendOption::signalUpdateTeamMemberReply, this,
            &WigGroupChatDetail::OnUpdateTeamMemberReply);
    connect(m_option, &FriendOption::signalUpdateTeamFile, this, &WigGroupChatDetail::slotUpdateTeamFile);
    connect(m_option, &FriendOption::signalUpdateTeamNoticeReply, this,
            &WigGroupChatDetail::slotUpdateTeamNoticeReply);
    connect(m_notice, &DlgModifyGroupAffiche::signalChangeAffiche, this,
            &WigGroupChatDetail::slotChangeAffiche);
    connect(m_picker, &DlgAddPerson::signalChossePerson, this, &WigGroupChatDetail::slotAddPerson);
    connect(m_msgFlagPopup, &DlgUpdateMsgFlag::signalMsgFlag, this, &WigGroupChatDetail::slotMsgFlag);

    ui->lineEdit_groupNameTitle->installEventFilter(this);
    ui->label_modifyGroupName->installEventFilter(this);
    ui->label_modifyGroupAffiche->installEventFilter(this);
    ui->label_groupNoNoticeText->installEventFilter(this);
}

WigGroupChatDetail::~WigGroupChatDetail() = default;

QString WigGroupChatDetail::currentUserId() const
{
    return Global::instance()->userInfo().allUserId;
}

bool WigGroupChatDetail::hasGroup() const
{
    return !m_teamInfo.teamId.isEmpty() && !m_teamInfo.groupId.isEmpty();
}

void WigGroupChatDetail::showGroup(const QString &groupId)
{
    m_groupId = groupId;
    reload();
}

void WigGroupChatDetail::clearPanel()
{
    ui->label_groupDetailHead->clear();
    ui->lineEdit_groupNameTitle->setEnabled(false);
    ui->lineEdit_groupNameTitle->clear();
    m_members->clear();
    m_notice->clearNotice();
    ui->label_groupNoNoticeText->clear();
    m_files->clear(true);
    // Until the service answers, nothing on the panel acts on the group
    // shown before.
    m_teamInfo = FriendNet::FriendGroup();
    m_msgFlag.clear();
    m_isOwner = false;
}

void WigGroupChatDetail::reload()
{
    clearPanel();
    m_option->getTeamDetail(currentUserId(), m_groupId);
}

void WigGroupChatDetail::slotGetTeamDetailReply(FriendNet::GroupDetailInfo info)
{
    // An answer about a group asked for before the current one is stale.
    if (!info.teamInfo.groupId.isEmpty() && info.teamInfo.groupId != m_groupId)
        return;
    m_teamInfo = info.teamInfo;
    m_msgFlag = info.msgFlag;
    if (hasGroup())
        fillPanel();
}

void WigGroupChatDetail::fillPanel()
{
    const bool team = isTeam(m_teamInfo);
    ui->label_qcy->setText(team ? tr("团队成员") : tr("群成员"));
    ui->label_qgg->setText(team ? tr("团队公告") : tr("群公告"));
    setTitle(team ? tr("团队设置") : tr("群设置"));

    PersonAvatar::load(m_teamInfo.groupId, m_teamInfo.headUrl, this, &WigGroupChatDetail::setHeadPixmap);

    m_members->setMembers(m_teamInfo.memberList);
    ui->label_groupPersonCount->setText(tr("%1人").arg(m_teamInfo.memberList.size()));
    ui->lineEdit_groupNameTitle->setText(m_teamInfo.name);

    const QString me = currentUserId();
    m_isOwner = !me.isEmpty() && m_teamInfo.allUserId == me;
    ui->label_modifyGroupName->setVisible(m_isOwner);
    ui->pushButton_quitFroupChat->setText(m_isOwner ? tr("解散群组") : tr("退出群组"));
    ui->pushButton_quitFroupChat->setVisible(!hasFixedMembers(m_teamInfo));
    ui->pushButton_groupChatAddPerson->setVisible(m_isOwner || !hasFixedMembers(m_teamInfo));

    m_msgFlagPopup->setMsgFlag(m_msgFlag);
    ui->label_groupNoNoticeText->setText(GroupMsgFlag::text(m_msgFlag) + QStringLiteral(" >"));
    m_files->setFileList(m_teamInfo.fileList, true, false);
}

void WigGroupChatDetail::setHeadPixmap(QString path)
{
    ui->label_groupDetailHead->setPixmap(loadAvatarPixmap(path, ui->label_groupDetailHead->size(), 8));
}

bool WigGroupChatDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_modifyGroupName) {
            ui->lineEdit_groupNameTitle->setEnabled(true);
            ui->lineEdit_groupNameTitle->setFocus();
            ui->lineEdit_groupNameTitle->selectAll();
        } else if (watched == ui->label_modifyGroupAffiche) {
            m_notice->setNotice(m_teamInfo.introduction, m_isOwner);
            m_notice->show();
        } else if (watched == ui->label_groupNoNoticeText) {
            const QPoint cursor = QCursor::pos();
            showOnScreen(m_msgFlagPopup,
                         QPoint(cursor.x() - sizeWhenShown(m_msgFlagPopup).width() / 2, cursor.y()), cursor);
        }
    } else if (event->type() == QEvent::FocusOut && watched == ui->lineEdit_groupNameTitle) {
        finishRename();
    }
    return CommonDialog::eventFilter(watched, event);
}

void WigGroupChatDetail::finishRename()
{
    if (!ui->lineEdit_groupNameTitle->isEnabled())
        return;
    ui->lineEdit_groupNameTitle->setEnabled(false);
    const QString name = ui->lineEdit_groupNameTitle->text().trimmed();
    // A blank or unchanged name is not sent: the field shows the name again.
    if (!hasGroup() || name.isEmpty() || name == m_teamInfo.name) {
        ui->lineEdit_groupNameTitle->setText(m_teamInfo.name);
        return;
    }
    m_pendingName = name;
    m_pendingNameGroupId = m_teamInfo.groupId;
    ui->lineEdit_groupNameTitle->setText(name);
    m_option->updateTeamName(m_teamInfo.teamId, name);
}

void WigGroupChatDetail::slotUpdateTeamNameReply(bool result)
{
    const bool sameGroup = m_pendingNameGroupId == m_teamInfo.groupId;
    if (!result) {
        Global::showErrorTip(tr("修改失败"));
        if (sameGroup)
            ui->lineEdit_groupNameTitle->setText(m_teamInfo.name);
        return;
    }
    if (sameGroup) {
        m_teamInfo.name = m_pendingName;
        ui->lineEdit_groupNameTitle->setText(m_pendingName);
    }
    emit signalRenameGroup(m_pendingNameGroupId, m_pendingName);
}

void WigGroupChatDetail::slotChangeAffiche(QString groupAffiche)
{
    if (!hasGroup())
        return;
    m_pendingNotice = groupAffiche;
    m_pendingNoticeGroupId = m_teamInfo.groupId;
    m_option->updateTeamNotice(m_teamInfo.teamId, groupAffiche);
}

void WigGroupChatDetail::slotUpdateTeamNoticeReply(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("修改群公告失败"));
        return;
    }
    Global::showInfoTip(tr("修改群公告成功"));
    // The notice dialog shows the saved notice from now on.
    if (m_pendingNoticeGroupId == m_teamInfo.groupId)
        m_teamInfo.introduction = m_pendingNotice;
}

void WigGroupChatDetail::on_pushButton_groupChatAddPerson_clicked()
{
    if (!hasGroup())
        return;
    QVector<Network::LawyerInfo> persons;
    for (const FriendNet::FriendGroupMember &member : qAsConst(m_teamInfo.memberList)) {
        Network::LawyerInfo person;
        person.allUserId = member.allUserId;
        person.realname = member.name;
        person.headUrl = member.headUrl;
        person.memberAccount = member.memberAccount;
        persons.append(person);
    }
    m_picker->setSelectedPersons(persons, QString());
    m_picker->show();
}

void WigGroupChatDetail::slotAddPerson(QVector<Network::LawyerInfo> person)
{
    if (!hasGroup())
        return;
    QVector<QString> ids;
    for (const Network::LawyerInfo &info : qAsConst(person))
        ids.append(info.allUserId);
    m_option->updateTeamMember(currentUserId(), m_teamInfo.teamId, ids);
}

void WigGroupChatDetail::OnUpdateTeamMemberReply(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("修改失败"));
        return;
    }
    Global::showInfoTip(tr("修改成功"));
    reload();
}

void WigGroupChatDetail::on_pushButton_groupAddFile_clicked()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("附件"), QString(), QString(), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    if (!paths.isEmpty())
        m_files->addLocalFiles(paths);
}

void WigGroupChatDetail::on_pushButton_OK_clicked()
{
    if (!hasGroup())
        return;
    m_option->updateTeamFile(currentUserId(), m_teamInfo.teamId, m_files->addedFilePaths().toVector(),
                             m_files->deletedFileIds().toVector());
}

void WigGroupChatDetail::slotUpdateTeamFile(bool res)
{
    if (!res) {
        Global::showErrorTip(tr("修改失败"));
        return;
    }
    Global::showInfoTip(tr("修改成功"));
    // The reload lists the files as the service now holds them and forgets
    // what was added and removed, so a second OK sends nothing again.
    reload();
}

void WigGroupChatDetail::slotMsgFlag(QString msgFlag)
{
    qCDebug(lcApp) << "msgflag == " << msgFlag;
    if (!hasGroup())
        return;
    m_pendingMsgFlag = msgFlag;
    m_pendingMsgFlagGroupId = m_teamInfo.groupId;
    m_option->updateMsgFlag(Global::instance()->userInfo().memberAccount, m_teamInfo.groupId, msgFlag);
}

void WigGroupChatDetail::slotUpdateMsgFlag(bool result)
{
    const bool sameGroup = m_pendingMsgFlagGroupId == m_teamInfo.groupId;
    if (!result) {
        Global::showErrorTip(tr("设置失败"));
        // The pop-up offers the option that is stored, not the refused one.
        if (sameGroup)
            m_msgFlagPopup->setMsgFlag(m_msgFlag);
        return;
    }
    Global::showInfoTip(tr("设置成功"));
    if (sameGroup) {
        m_msgFlag = m_pendingMsgFlag;
        ui->label_groupNoNoticeText->setText(GroupMsgFlag::text(m_msgFlag) + QStringLiteral(" >"));
    }
    emit signalUpdateMsgFlag(m_pendingMsgFlagGroupId, m_pendingMsgFlag);
}

void WigGroupChatDetail::on_pushButton_clicked()
{
    if (hasGroup())
        emit signalSendMsg(m_teamInfo.groupId, m_teamInfo.name, kGroupConversation);
    close();
}

void WigGroupChatDetail::on_pushButton_quitFroupChat_clicked()
{
    if (!hasGroup())
        return;
    const QString me = currentUserId();
    const bool owner = !me.isEmpty() && m_teamInfo.allUserId == me;
    MessageBox box(this);
    box.setText(owner ? tr("确定要解散该群吗?") : tr("确定要退出该群吗?"), owner ? tr("解散") : tr("退出"));
    if (box.exec() != 1 || !hasGroup())
        return;
    m_leavingGroupId = m_teamInfo.groupId;
    if (owner)
        m_option->deleteTeamGroup(me, m_teamInfo.teamId);
    else
        m_option->quitTeamGroup(me, m_teamInfo.teamId);
}

void WigGroupChatDetail::slotDeleteTeamGroupReply(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("删除群聊失败"));
        return;
    }
    Global::showInfoTip(tr("删除群聊成功"));
    m_imObject->deleteConv(m_leavingGroupId, kGroupConversation);
    emit msgTaskGlobal::instance()->sigDeleteGroup(m_leavingGroupId);
    emit signalUpdateGroup();
    close();
}

void WigGroupChatDetail::OnDeleteConvReply(QString convId)
{
    Q_UNUSED(convId)
}

void WigGroupChatDetail::slotQuitTeamGroupReply(bool result)
{
    if (!result) {
        Global::showErrorTip(tr("退出群聊失败"));
        return;
    }
    Global::showInfoTip(tr("退出群聊成功"));
    close();
    emit msgTaskGlobal::instance()->sigDeleteGroup(m_leavingGroupId);
    emit signalUpdateGroup();
}
