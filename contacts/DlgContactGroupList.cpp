/*
 * Offers the user's contact groups in a list, lets a new one be created and reports the group
 * confirmed with OK. loadAndShow requests the groups, and slotGroupList fills the model when they
 * arrive. A successful creation requests them again instead of adding a row locally. m_groupId
 * remembers the last confirmed group across these reloads.
 */
#include "contacts/DlgContactGroupList.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "contacts/net/UserContactOption.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Holds the group's id beside the name that the row displays, so two groups of the same name
// remain distinct.
constexpr int GroupIdRole = Qt::UserRole + 1;

} // namespace

DlgContactGroupList::DlgContactGroupList(QWidget *parent) : CommonDialog(QStringLiteral("选择分组"), parent)
{
    auto *frame = new QFrame(this);
    auto *layout = new QVBoxLayout(frame);
    m_list = new QListView(frame);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setAlternatingRowColors(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_model = new QStandardItemModel(m_list);
    m_list->setModel(m_model);
    layout->addWidget(m_list);
    auto *buttons = new QFrame(frame);
    buttons->setObjectName(QStringLiteral("frame_dlgOkCancle"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(10, 0, 10, 0);
    auto *create = new QPushButton(QStringLiteral("创建分组"), buttons);
    create->setObjectName(QStringLiteral("pushButton_CreateGroup"));
    auto *ok = new QPushButton(QStringLiteral("确定"), buttons);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    buttonLayout->addWidget(create);
    buttonLayout->addStretch();
    buttonLayout->addWidget(ok);
    layout->addWidget(buttons);
    resize(292, 227);
    setContentWidget(frame);

    // The replies are connected here, before loadAndShow or the create button can send a request.
    m_option = new UserContactOption(this);
    connect(m_option, &UserContactOption::signalGroupList, this, &DlgContactGroupList::slotGroupList);
    connect(m_option, &UserContactOption::signalAddGroup, this, &DlgContactGroupList::slotAddGroup);
    connect(ok, &QPushButton::clicked, this, &DlgContactGroupList::on_pushButton_ok_clicked);
    connect(create, &QPushButton::clicked, this, &DlgContactGroupList::on_pushButton_CreateGroup_clicked);
}

DlgContactGroupList::~DlgContactGroupList() = default;

// Shows the chooser without waiting for the reply. Until it arrives, the list holds what an
// earlier load left, or nothing.
void DlgContactGroupList::loadAndShow()
{
    m_option->groupList(Global::currentUserId());
    show();
}

// With no row current, nothing is chosen and the chooser stays open.
void DlgContactGroupList::on_pushButton_ok_clicked()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    // Kept for the next load, which makes this group current again.
    m_groupId = current.data(GroupIdRole).toString();
    emit signalCheckedGroup(m_groupId, current.data().toString());
    close();
}

// Clearing the model also drops the current row, so the confirmed group is looked up again by id.
// If it is no longer in the reply, no row becomes current and OK has no effect until one is
// clicked.
void DlgContactGroupList::slotGroupList(QVector<UserContactNet::ContactGroup> reply)
{
    m_model->clear();
    for (const UserContactNet::ContactGroup &group : reply) {
        auto *item = new QStandardItem(group.name);
        item->setData(group.groupId, GroupIdRole);
        m_model->appendRow(item);
        // Before the first confirmation m_groupId is empty, and no row is preselected.
        if (!m_groupId.isEmpty() && group.groupId == m_groupId)
            m_list->setCurrentIndex(item->index());
    }
}

void DlgContactGroupList::slotAddGroup(UserContactNet::ContactGroup reply)
{
    // A reply without an id counts as a failed creation: the user is told, the list stays as it is
    // and signalAddGroup is not sent.
    if (reply.groupId.isEmpty()) {
        Global::showErrorTip(QStringLiteral("添加分组失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("添加分组成功"));
    emit signalAddGroup();
    // Reloads so that the new group appears. The new group is not selected by this: the row made
    // current is that of the last confirmed group, if there is one.
    m_option->groupList(Global::currentUserId());
}

void DlgContactGroupList::on_pushButton_CreateGroup_clicked()
{
    InputDialog dialog(QStringLiteral("添加新的分组"), QStringLiteral("请输入分组名称:"), this);
    // exec() blocks until the input dialog is closed and returns zero when it is cancelled, in
    // which case nothing is sent. The outcome of the request arrives later in slotAddGroup.
    if (dialog.exec())
        m_option->addGroup(Global::currentUserId(), dialog.text());
}
