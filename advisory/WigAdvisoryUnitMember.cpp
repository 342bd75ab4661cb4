/*
 * Loads one unit's members into a table and turns the row buttons and the member form into
 * requests. setAdvisoryUnitId stores the id and asks for the list; the reply fills m_model. The
 * delegate and the table report row numbers, which are looked up in m_model when the signal
 * arrives. A saved form or a successful deletion ends in updateMembers, which tells the host and
 * asks for the list of the stored unit again.
 */
#include "advisory/WigAdvisoryUnitMember.h"
#include "ui_WigAdvisoryUnitMember.h"

#include "advisory/DlgEditUnitMember.h"
#include "advisory/net/AdvisoryUnitOption.h"
#include "common/Global.h"
#include "common/ModifyDeleteDelegate.h"
#include "common/UiUtils.h"
#include "pickers/AdvisoryUnitMemberModel.h"

#include <QHeaderView>

namespace {

// Counted from 0, so this is the fifth column. It has to agree with the column that
// AdvisoryUnitMemberModel sets aside for the buttons in EditMode.
constexpr int kMemberButtonColumn = 4;

} // namespace

WigAdvisoryUnitMember::WigAdvisoryUnitMember(QWidget *parent, bool editable)
    : QWidget(parent), ui(std::make_unique<Ui::WigAdvisoryUnitMember>()),
      m_option(new AdvisoryUnitOption(this)), m_form(new DlgEditUnitMember(this)), m_model(nullptr)
{
    ui->setupUi(this);
    ui->pushButton_addAdvsUnitMember->setVisible(editable);
    XTableView *table = ui->tableView;
    // Created only after setupUi, because the table that becomes its parent does not exist before;
    // this is why the initializer list sets m_model to null first.
    m_model = new AdvisoryUnitMemberModel(
        editable ? AdvisoryUnitMemberModel::EditMode : AdvisoryUnitMemberModel::ViewMode, table);
    table->setModel(m_model);
    table->horizontalHeader()->setObjectName(QStringLiteral("WigCaseDetailsThird"));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt delivers mouse moves to a widget only while a button is held, and
    // hovering over a row would go unnoticed.
    table->setMouseTracking(true);
    // In view mode m_delegate stays null, so delegate() returns null and callers have to check it.
    if (editable) {
        m_delegate = new ModifyDeleteDelegate(table);
        table->setItemDelegateForColumn(kMemberButtonColumn, m_delegate);
        connect(m_delegate, &ModifyDeleteDelegate::signalModify, this,
                &WigAdvisoryUnitMember::slotModifyMemberInfo);
        connect(m_delegate, &ModifyDeleteDelegate::signalDelete, this,
                &WigAdvisoryUnitMember::slotDeleteMemberInfo);
    }
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryunitMemberList, this,
            &WigAdvisoryUnitMember::slotGetAdvisoryunitMemberList);
    connect(m_option, &AdvisoryUnitOption::signalDeleteAdvisoryUnitMember, this,
            &WigAdvisoryUnitMember::slotDeleteAdvisoryUnitMember);
    connect(table, &XTableView::sigHoverRow, this, &WigAdvisoryUnitMember::slotHoverRow);
    connect(m_form, &DlgEditUnitMember::signalUpdateMembers, this, &WigAdvisoryUnitMember::updateMembers);
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigAdvisoryUnitMember::signalFanhui);
}

WigAdvisoryUnitMember::~WigAdvisoryUnitMember() = default;

void WigAdvisoryUnitMember::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    m_option->getAdvisoryunitMemberList(advisoryUnitId);
}

void WigAdvisoryUnitMember::on_pushButton_addAdvsUnitMember_clicked()
{
    // One form serves both adding and modifying, so it is loaded before each show: here with just
    // the unit's id, in slotModifyMemberInfo with the member of the row.
    m_form->newMember(m_advisoryUnitId);
    m_form->show();
}

void WigAdvisoryUnitMember::slotGetAdvisoryunitMemberList(
    QVector<AdvisoryUnitNet::AdvisoryUnitMember> members)
{
    m_model->setMembers(members);
    // Asked after setMembers so that the count is that of the new list. With no members the whole
    // table goes, header included.
    ui->tableView->setVisible(m_model->rowCount() > 0);
}

void WigAdvisoryUnitMember::slotModifyMemberInfo(int row)
{
    m_form->setMemberInfo(m_model->memberAt(row));
    m_form->show();
}

void WigAdvisoryUnitMember::slotDeleteMemberInfo(int row)
{
    // The row is not removed here. It stays in the table until the service confirms and the
    // reloaded list arrives.
    m_option->deleteAdvisoryUnitMember(Global::instance()->userInfo().allUserId,
                                       m_model->memberAt(row).memberId);
}

void WigAdvisoryUnitMember::slotDeleteAdvisoryUnitMember(bool result)
{
    // A refused deletion changed nothing, so the table is kept and the host is not told.
    if (!result) {
        Global::showErrorTip(QStringLiteral("删除成员失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除成员成功"));
    updateMembers();
}

void WigAdvisoryUnitMember::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}

void WigAdvisoryUnitMember::updateMembers()
{
    // A directly connected host runs before the new list is asked for, so at this moment m_model
    // still holds the old members.
    emit signalUpdateAdvisoryIndex();
    m_option->getAdvisoryunitMemberList(m_advisoryUnitId);
}
