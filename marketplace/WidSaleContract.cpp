#include "marketplace/WidSaleContract.h"
#include "ui_WidSaleContract.h"

#include "common/UiUtils.h"
#include "marketplace/SelvardAvatar.h"
#include "marketplace/UploadContractModel.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

WidSaleContract::WidSaleContract(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidSaleContract>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    QTableView *table = ui->tableView;
    m_model = new UploadContractModel(table, true);
    table->setModel(m_model);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setObjectName(QStringLiteral("WigCaseDetailsThird"));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WidSaleContract::signalFanhui);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WidSaleContract::slotTableViewBottom);
}

WidSaleContract::~WidSaleContract() = default;

QString WidSaleContract::reset()
{
    ui->tableView->scrollToTop();
    m_replaceRows = true;
    m_token = m_pager.restart();
    return m_token;
}

int WidSaleContract::currentPage() const
{
    return m_pager.page();
}

bool WidSaleContract::acceptReply(const QString &token)
{
    return m_pager.accept(token);
}

void WidSaleContract::setSellRecords(const SelvardNet::ContractList &list)
{
    QPointer<QWidget> viewport = ui->tableView->viewport();
    for (const SelvardNet::ContractItem &item : list.list) {
        if (item.headimgurl.isEmpty())
            continue;
        SelvardAvatar::load(item.headimgurl, this, [viewport](QString) {
            if (viewport)
                viewport->update();
        });
    }
    m_pager.received(list.pageNum, list.totalPage);
    if (m_replaceRows)
        m_model->setRows(list);
    else
        m_model->appendRows(list);
    m_replaceRows = false;
    // Without a scroll bar the later pages could never be reached.
    if (isVisible() && SelvardPager::fitsWithoutScrolling(ui->tableView))
        requestNextPage();
}

void WidSaleContract::slotTableViewBottom(int value)
{
    if (value == 0 || value != ui->tableView->verticalScrollBar()->maximum())
        return;
    requestNextPage();
}

void WidSaleContract::requestNextPage()
{
    const QString token = m_pager.next();
    if (token.isEmpty())
        return;
    m_token = token;
    m_replaceRows = false;
    emit signalGetNextPage();
}
