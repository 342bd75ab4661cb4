/*
 * Lets the user tick members of one advisory unit. The dialog filters its own events: on Show it
 * empties the model and requests the members of the stored unit, and the reply fills the model
 * again. The ticks live in the model, from which OK reads them. The unit must therefore be set
 * before the dialog is shown, as setting it loads nothing by itself.
 */
#include "pickers/DlgAdvisoryUnitMember.h"

#include "ui_DlgAdvisoryUnitMember.h"

#include "advisory/net/AdvisoryUnitOption.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "pickers/AdvisoryUnitMemberModel.h"

#include <QEvent>
#include <QHeaderView>

DlgAdvisoryUnitMember::DlgAdvisoryUnitMember(QWidget *parent)
    : CommonDialog(tr("选择成员"), parent), ui(new Ui::DlgAdvisoryUnitMember),
      m_option(new AdvisoryUnitOption(this))
{
    setupForm(*ui);
    // The view is the model's parent and so deletes it; setModel alone would not take ownership.
    m_model = new AdvisoryUnitMemberModel(AdvisoryUnitMemberModel::PickMode, ui->tableView);
    ui->tableView->setModel(m_model);
    ui->tableView->horizontalHeader()->setObjectName(QStringLiteral("WigCaseDetailsThird"));
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setAlternatingRowColors(true);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableView->setShowGrid(false);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setFocusPolicy(Qt::NoFocus);
    ui->tableView->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    connect(m_option, &AdvisoryUnitOption::signalGetAdvisoryunitMemberList, this,
            &DlgAdvisoryUnitMember::slotGetAdvisoryunitMemberList);
    // A filter on the dialog itself sees each event before the dialog's own handlers do, so the
    // reload is requested ahead of any show handling.
    installEventFilter(this);
}

DlgAdvisoryUnitMember::~DlgAdvisoryUnitMember() = default;

void DlgAdvisoryUnitMember::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_advisoryUnitId = advisoryUnitId;
    qCDebug(lcApp).noquote() << "advisoryUnitId--->" << advisoryUnitId;
}

void DlgAdvisoryUnitMember::setCheckedMembers(const QVector<AdvisoryUnitNet::AdvisoryUnitMember> &members)
{
    m_model->setCheckedMembers(members);
}

bool DlgAdvisoryUnitMember::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        // Emptied before the request, so that rows of the unit shown last do not stand under the
        // new one while the reply is awaited.
        m_model->clear();
        m_option->getAdvisoryunitMemberList(m_advisoryUnitId);
    }
    // Show is passed on as well; the reload is an addition to the base class's handling, not a
    // replacement.
    return CommonDialog::eventFilter(watched, event);
}

void DlgAdvisoryUnitMember::slotGetAdvisoryunitMemberList(
    QVector<AdvisoryUnitNet::AdvisoryUnitMember> members)
{
    m_model->setMembers(members);
}

void DlgAdvisoryUnitMember::on_pushButton_cancle_clicked()
{
    close();
}

void DlgAdvisoryUnitMember::on_pushButton_Ok_clicked()
{
    // Emitted whatever the number of ticks, while cancelling emits nothing: receivers can tell the
    // two apart.
    emit signalCheckedMembers(m_model->checkedMembers());
    close();
}
