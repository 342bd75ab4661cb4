/*
 * Keeps a table of cases in step with the service. Loading, adding and deleting go out through the
 * base class's option(), and each reply returns to a slot here that passes it to showEntries() or
 * changed(). A new case comes from a modal dialog giving a title and a year, and is sent only if
 * the title is not empty.
 */
#include "marketplace/WigLawyerCases.h"
#include "ui_WigLawyerCases.h"

#include "common/Global.h"
#include "marketplace/DlgAddLawyerCase.h"
#include "marketplace/net/SelvardOption.h"

WigLawyerCases::WigLawyerCases(QWidget *parent)
    : LawyerHomePageList(parent), ui(std::make_unique<Ui::WigLawyerCases>())
{
    ui->setupUi(this);
    connect(option(), &SelvardOption::signalGetLawyerCases, this, &WigLawyerCases::slotGetLawyerCases);
    connect(option(), &SelvardOption::signalAddLawyerCase, this, &WigLawyerCases::slotAddLawyerCase);
    connect(option(), &SelvardOption::signalDelLawyerCase, this, &WigLawyerCases::slotDelLawyerCase);
    setUpTable(ui->tableView);
    // The table takes no keyboard focus, neither by click nor by Tab.
    ui->tableView->setFocusPolicy(Qt::NoFocus);
}

WigLawyerCases::~WigLawyerCases() = default;

void WigLawyerCases::requestLoad()
{
    option()->getLawyerCases();
}

void WigLawyerCases::requestDelete(const QString &id)
{
    option()->delLawyerCase(id);
}

void WigLawyerCases::slotGetLawyerCases(bool result, const QVector<SelvardNet::ContractCases> &cases)
{
    // The table text is the title exactly as the service sent it; the id goes along with it, as
    // requestDelete() needs it to name the case.
    QVector<Entry> entries;
    for (const SelvardNet::ContractCases &entry : cases)
        entries.append({entry.title, entry.id});
    showEntries(result, entries);
}

void WigLawyerCases::on_pushButton_addal_clicked()
{
    DlgAddLawyerCase dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.title().isEmpty())
        Global::showErrorTip(tr("案件名称不能为空"));
    else
        option()->addLawyerCase(dialog.title(), dialog.year());
}

void WigLawyerCases::slotAddLawyerCase(bool result)
{
    changed(result, tr("添加失败"));
}

void WigLawyerCases::slotDelLawyerCase(bool result)
{
    changed(result, tr("删除失败"));
}
