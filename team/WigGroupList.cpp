#include "team/WigGroupList.h"

#include "ui_WigGroupList.h"

#include "common/Global.h"
#include "network/net/UserNet.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupItem.h"
#include "team/net/FriendOption.h"

WigGroupList::WigGroupList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigGroupList), m_option(new FriendOption(this)),
      m_detail(new WigGroupChatDetail(this))
{
    ui->setupUi(this);
    connect(m_option, &FriendOption::signalGetTeamGroupListReply, this,
            [this](QVector<FriendNet::FriendGroup> list) {
                if (m_generation.isCurrent(m_option->replyUserData()))
                    slotGetTeamGroupListReply(list);
            });
    connect(m_option, &FriendOption::signalAddTeamGroupReply, this, &WigGroupList::slotAddTeamGroupReply);
    connect(m_detail, &WigGroupChatDetail::signalUpdateGroup, this, &WigGroupList::slotUpDateGroupList);
    connect(m_detail, &WigGroupChatDetail::signalRenameGroup, this, &WigGroupList::slotRenameGroup);
    connect(m_detail, &WigGroupChatDetail::signalUpdateMsgFlag, this, &WigGroupList::signalUpdateMsgFlag);
    connect(m_detail, &WigGroupChatDetail::signalSendMsg, this, &WigGroupList::signalSendMsg);
}

WigGroupList::~WigGroupList() = default;

QTableWidget *WigGroupList::table() const
{
    return ui->FriendBold;
}

WigGroupItem *WigGroupList::itemAt(int row) const
{
    return qobject_cast<WigGroupItem *>(ui->FriendBold->cellWidget(row, 0));
}

void WigGroupList::setGroupType(const QString &type, const QString &title)
{
    ui->label_friendNameTitle->setText(title);
    m_groupType = type;
    refresh();
}

void WigGroupList::refresh()
{
    removeAllRows();
    Global::showProgress(mapToGlobal(rect().center()));
    m_option->getTeamGroupList(Global::instance()->userInfo().allUserId, m_groupType, QString(), QString(),
                               m_generation.next());
}

void WigGroupList::slotUpDateGroupList()
{
    refresh();
}

void WigGroupList::removeAllRows()
{
    while (ui->FriendBold->rowCount() > 0) {
        if (QWidget *item = ui->FriendBold->cellWidget(0, 0))
            item->deleteLater();
        ui->FriendBold->removeRow(0);
    }
}

void WigGroupList::slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list)
{
    Global::hideProgress();
    removeAllRows();
    ui->FriendBold->setRowCount(list.size());
    for (int row = 0; row < list.size(); ++row)
        fillRow(row, list.at(row));
    showTableIfFilled();
}

void WigGroupList::slotAddTeamGroupReply(FriendNet::FriendGroup group)
{
    // A refused creation carries no group: nothing was created.
    if (group.teamId.isEmpty() || group.groupId.isEmpty()) {
        Global::showErrorTip(tr("创建失败"));
        return;
    }
    const int row = ui->FriendBold->rowCount();
    ui->FriendBold->insertRow(row);
    fillRow(row, group);
    showTableIfFilled();
}

void WigGroupList::fillRow(int row, const FriendNet::FriendGroup &group)
{
    auto *item = new WigGroupItem(this);
    connect(item, &WigGroupItem::signalShowGroupDetail, this, &WigGroupList::slotShowGroupDetail);
    connect(item, &WigGroupItem::signalSendMsg, this, &WigGroupList::signalSendMsg);
    item->setGroup(group);
    ui->FriendBold->setCellWidget(row, 0, item);
    ui->FriendBold->setRowHeight(row, item->height());
}

void WigGroupList::showTableIfFilled()
{
    ui->FriendBold->setVisible(ui->FriendBold->rowCount() > 0);
}

void WigGroupList::addGroup(const QString &name, const QString &type, const QStringList &memberIds,
                            const QStringList &filePaths)
{
    m_option->addTeamGroup(Global::instance()->userInfo().allUserId, name, type, memberIds.toVector(),
                           filePaths.toVector());
}

void WigGroupList::showGroupDetail(const QString &groupId)
{
    m_detail->showGroup(groupId);
    m_detail->show();
}

void WigGroupList::slotShowGroupDetail(FriendNet::FriendGroup group)
{
    showGroupDetail(group.groupId);
}

void WigGroupList::slotRenameGroup(QString groupId, QString name)
{
    emit signalRenameGroup(groupId, name);
    for (int row = 0; row < ui->FriendBold->rowCount(); ++row) {
        WigGroupItem *item = itemAt(row);
        if (item && item->groupId() == groupId) {
            item->rename(name);
            break;
        }
    }
}

void WigGroupList::updateGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> list)
{
    for (int row = 0; row < ui->FriendBold->rowCount(); ++row) {
        WigGroupItem *item = itemAt(row);
        if (!item)
            continue;
        for (const ImServerDefine::GroupsInfoResult &info : qAsConst(list)) {
            if (info.group_detial_info_group_id == item->groupId())
                item->setHeadUrl(info.group_detial_info_face_url);
        }
    }
}

void WigGroupList::on_pushButton_AddFriendGroup_clicked()
{
    emit signalAddClicked(m_groupType);
}
