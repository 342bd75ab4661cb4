/*
 * Shows package orders in one table that serves two layouts, chosen for good by fullPage in the
 * constructor. setPackageOrders() fills the model and switches to the no-data frame where the
 * layout has one. In the block layout each resize recomputes the table's height limit, while
 * clicks leave as signals, the double click through SelvardGlobal.
 */
#include "marketplace/ContractAdvisoryUnitList.h"
#include "ui_ContractAdvisoryUnitList.h"

#include "marketplace/ContractTable.h"
#include "marketplace/PackageOrderModel.h"
#include "marketplace/SelvardGlobal.h"

#include <QHeaderView>
#include <QResizeEvent>

#include <algorithm>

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
    // setupUi() has already connected the on_tableView_contractUnit slot by object name, so the
    // renaming done in here does not cost the connection.
    setUpContractTable(ui->tableView_contractUnit);
    connect(ui->tableView_contractUnit, &XTableView::sigHoverRow, this,
            &ContractAdvisoryUnitList::slotHoverRow);
    if (!fullPage) {
        // The block's table shows whole rows: it grows by rows up to the room
        // the bench gives the block, and what is left stays empty below it.
        ui->verticalLayout->setStretchFactor(ui->tableView_contractUnit, 1);
        ui->verticalLayout->addStretch(0);
    }
}

ContractAdvisoryUnitList::~ContractAdvisoryUnitList() = default;

void ContractAdvisoryUnitList::setPackageOrders(const QVector<SelvardNet::PackageOrderInfo> &packageOrders)
{
    m_model->setRows(packageOrders);
    // Only the full page swaps the table for the no-data frame; the block keeps its table even
    // without rows.
    const bool empty = packageOrders.isEmpty() && m_fullPage;
    ui->frame_fgdw_nodata->setVisible(empty);
    ui->tableView_contractUnit->setVisible(!empty);
}

void ContractAdvisoryUnitList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_fullPage)
        fitWholeRows();
}

void ContractAdvisoryUnitList::fitWholeRows()
{
    QTableView *table = ui->tableView_contractUnit;
    // The height the table needs besides its rows: the header and the frame at top and bottom.
    const int chrome = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    // At least 1, since the height is a divisor below.
    const int rowHeight = std::max(1, table->verticalHeader()->defaultSectionSize());
    const int room = height() - ui->frame_contractUnitTitle->sizeHint().height() - chrome;
    // With chrome 32, rows of 40 and a room of 228, 228 / 40 gives 5 whole rows and a limit of 32
    // + 200 = 232. One row is kept even when none fits.
    table->setMaximumHeight(chrome + std::max(1, room / rowHeight) * rowHeight);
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
