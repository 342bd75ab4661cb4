#include "marketplace/ContractAdvisoryUnitList.h"
#include "ui_ContractAdvisoryUnitList.h"

#include "marketplace/ContractTable.h"
#include "marketplace/PackageOrderModel.h"
#include "marketplace/SelvardGlobal.h"

ContractAdvisoryUnitList::ContractAdvisoryUnitList(QWidget *parent, bool fullPage)
    : QWidget(parent), ui(std::make_unique<Ui::ContractAdvisoryUnitList>()),
      m_model(new PackageOrderModel(this)), m_fullPage(fullPage)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    ui->frame_background->setVisible(fullPage);
    ui->frame_contractUnitTitle->setVisible(!fullPage);
    ui->frame_fgdw_nodata->hide();
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &ContractAdvisoryUnitList::signalFanhui);
    ui->tableView_contractUnit->setModel(m_model);
    setUpContractTable(ui->tableView_contractUnit);
    connect(ui->tableView_contractUnit, &XTableView::sigHoverRow, this,
            &ContractAdvisoryUnitList::slotHoverRow);
}

ContractAdvisoryUnitList::~ContractAdvisoryUnitList() = default;

void ContractAdvisoryUnitList::setPackageOrders(const QVector<SelvardNet::PackageOrderInfo> &packageOrders)
{
    m_model->setRows(packageOrders);
    const bool empty = packageOrders.isEmpty() && m_fullPage;
    ui->frame_fgdw_nodata->setVisible(empty);
    ui->tableView_contractUnit->setVisible(!empty);
}

void ContractAdvisoryUnitList::on_pushButton_serviceMore_clicked()
{
    emit signalMoreUnitList();
}

void ContractAdvisoryUnitList::on_tableView_contractUnit_doubleClicked(const QModelIndex &index)
{
    const SelvardNet::PackageOrderInfo order = m_model->packageOrderAt(index.row());
    emit SelvardGlobal::instance()->signalShowAdvisBench(order.advisoryUnitId, order.packageOrderId);
}

void ContractAdvisoryUnitList::slotHoverRow(int row)
{
    m_model->setHoverRow(row);
}
