/*
 * Lists the user's groups of one type as table rows and keeps the rows in step with the service.
 * The table holds the records, and row widgets are filled from them, so a change goes to the
 * record and not to a widget. setGroupType stores the type, then refresh asks for the list, and
 * the reply replaces the records. A created or renamed group changes its row alone, while the
 * detail panel's update signal leads to a full reload.
 */
#include "team/WigGroupList.h"

#include "ui_WigGroupList.h"

#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "network/net/UserNet.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupItem.h"
#include "team/net/FriendOption.h"

WigGroupList::WigGroupList(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigGroupList), m_option(new FriendOption(this)),
      m_detail(new WigGroupChatDetail(this))
{
    ui->setupUi(this);
    // The first function makes a row's widget and connects it once, the second fills it from a
    // record. The static_cast holds because the first makes nothing but WigGroupItem, so the two
    // must change together.
    ui->FriendBold->setRowWidgets(
        [this](QWidget *parent) {
            auto *item = new WigGroupItem(parent);
            connect(item, &WigGroupItem::signalShowGroupDetail, this, &WigGroupList::slotShowGroupDetail);
            connect(item, &WigGroupItem::signalSendMsg, this, &WigGroupList::signalSendMsg);
            return item;
        },
        [](QWidget *item, const QVariant &record) {
            static_cast<WigGroupItem *>(item)->setGroup(record.value<FriendNet::FriendGroup>());
        });
    // Switching from chat groups to teams can start a second request while the first still runs.
    // The late first reply carries the older generation and is dropped, so chat groups can't land
    // in the team list.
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

RowWidgetView *WigGroupList::table() const
{
    return ui->FriendBold;
}

WigGroupItem *WigGroupList::itemAt(int row) const
{
    return qobject_cast<WigGroupItem *>(ui->FriendBold->rowWidget(row));
}

void WigGroupList::setGroupType(const QString &type, const QString &title)
{
    ui->label_friendNameTitle->setText(title);
    m_groupType = type;
    refresh();
}

// The progress shown here is hidden by the reply handler, which runs for the newest request alone,
// so it stays up until that answer is in.
void WigGroupList::refresh()
{
    ui->FriendBold->clearRecords();
    Global::showProgress(mapToGlobal(rect().center()));
    m_option->getTeamGroupList(Global::instance()->userInfo().allUserId, m_groupType, QString(), QString(),
                               m_generation.next());
}

void WigGroupList::slotUpDateGroupList()
{
    refresh();
}

void WigGroupList::slotGetTeamGroupListReply(QVector<FriendNet::FriendGroup> list)
{
    Global::hideProgress();
    // Cleared again although refresh did so: a group created while the list was loading has
    // already added its row and would show twice if the answer holds it too.
    ui->FriendBold->clearRecords();
    appendGroups(list);
    showTableIfFilled();
}

void WigGroupList::slotAddTeamGroupReply(FriendNet::FriendGroup group)
{
    // A refused creation carries no group: nothing was created.
    if (group.teamId.isEmpty() || group.groupId.isEmpty()) {
        Global::showErrorTip(tr("创建失败"));
        return;
    }
    appendGroups({group});
    showTableIfFilled();
}

void WigGroupList::appendGroups(const QVector<FriendNet::FriendGroup> &groups)
{
    QVector<QVariant> records;
    records.reserve(groups.size());
    for (const FriendNet::FriendGroup &group : groups) {
        records.append(QVariant::fromValue(group));
        fetchHead(group.groupId, group.headUrl);
    }
    ui->FriendBold->appendRecords(records);
}

// The callback needs no path: setGroup reads the cached picture again when the rows are refreshed.
void WigGroupList::fetchHead(const QString &groupId, const QString &url)
{
    const QString path = PersonAvatar::cachePath(groupId);
    if (url.isEmpty() || path.isEmpty())
        return;
    RowWidgetView *view = ui->FriendBold;
    PersonAvatar::fetch(url, path, view, [view](QString) { view->refreshRows(); });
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

// The signal goes out even when the group has no row here. record yields a copy once converted, so
// the new name reaches the table through setRecord.
void WigGroupList::slotRenameGroup(QString groupId, QString name)
{
    emit signalRenameGroup(groupId, name);
    for (int row = 0; row < ui->FriendBold->rowCount(); ++row) {
        auto group = ui->FriendBold->record(row).value<FriendNet::FriendGroup>();
        if (group.groupId == groupId) {
            group.name = name;
            ui->FriendBold->setRecord(row, QVariant::fromValue(group));
            break;
        }
    }
}

// Entries are matched to rows by group id, so groups not listed here are passed over, and
// fetchHead drops an empty url. The cached picture changes, the record's own headUrl doesn't.
void WigGroupList::updateGroupInfoList(QVector<ImServerDefine::GroupsInfoResult> list)
{
    for (int row = 0; row < ui->FriendBold->rowCount(); ++row) {
        const QString groupId = ui->FriendBold->record(row).value<FriendNet::FriendGroup>().groupId;
        for (const ImServerDefine::GroupsInfoResult &info : qAsConst(list)) {
            if (info.group_detial_info_group_id == groupId)
                fetchHead(groupId, info.group_detial_info_face_url);
        }
    }
}

// Connected by setupUi through its name, so renaming the slot or the button in the form breaks the
// link without a compile error.
void WigGroupList::on_pushButton_AddFriendGroup_clicked()
{
    emit signalAddClicked(m_groupType);
}
