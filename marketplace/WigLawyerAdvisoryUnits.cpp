/*
 * Keeps a table of names in step with the service. Loading, adding and deleting each send a
 * request through the base class's option(), and each answer returns to a slot here. A load reply
 * becomes pairs of text and id for showEntries(); add and delete replies go to changed() with the
 * text for a failure.
 */
#include "marketplace/WigLawyerAdvisoryUnits.h"
#include "ui_WigLawyerAdvisoryUnits.h"

#include "common/Global.h"
#include "common/InputDialog.h"
#include "marketplace/net/SelvardOption.h"

WigLawyerAdvisoryUnits::WigLawyerAdvisoryUnits(QWidget *parent)
    : LawyerHomePageList(parent), ui(std::make_unique<Ui::WigLawyerAdvisoryUnits>())
{
    ui->setupUi(this);
    connect(option(), &SelvardOption::signalGetLawyerAdvisoryUnits, this,
            &WigLawyerAdvisoryUnits::slotGetLawyerAdvisoryUnits);
    connect(option(), &SelvardOption::signalAddLawyerUnit, this, &WigLawyerAdvisoryUnits::slotAddLawyerUnit);
    connect(option(), &SelvardOption::signalDelLawyerUnit, this, &WigLawyerAdvisoryUnits::slotDelLawyerUnit);
    setUpTable(ui->tableView);
}

// Defaulted here, where the Ui class is complete: the header only declares it, and unique_ptr must
// see the full type to delete it.
WigLawyerAdvisoryUnits::~WigLawyerAdvisoryUnits() = default;

void WigLawyerAdvisoryUnits::requestLoad()
{
    option()->getLawyerAdvisoryUnits();
}

void WigLawyerAdvisoryUnits::requestDelete(const QString &id)
{
    option()->delLawyerUnit(id);
}

void WigLawyerAdvisoryUnits::slotGetLawyerAdvisoryUnits(bool result,
                                                        const QVector<SelvardNet::ContractAdvisUnit> &units)
{
    QVector<Entry> entries;
    for (const SelvardNet::ContractAdvisUnit &unit : units)
        entries.append({unit.content, unit.id});
    showEntries(result, entries);
}

void WigLawyerAdvisoryUnits::on_pushButton_addfg_clicked()
{
    InputDialog input(tr("新增法顾"), tr("请输入法顾名称"), this);
    if (input.exec() != QDialog::Accepted)
        return;
    // exec() has returned by now, so after an empty name nothing is sent and the user starts again
    // from the button.
    if (input.text().isEmpty())
        Global::showErrorTip(tr("法顾名称不能为空"));
    else
        option()->addLawyerUnit(input.text());
}

void WigLawyerAdvisoryUnits::slotAddLawyerUnit(bool result)
{
    changed(result, tr("添加失败"));
}

void WigLawyerAdvisoryUnits::slotDelLawyerUnit(bool result)
{
    changed(result, tr("删除失败"));
}
