#include "marketplace/WidSaleContract.h"
#include "ui_WidSaleContract.h"

#include "common/UiUtils.h"
#include "marketplace/SelvardAvatar.h"
#include "marketplace/UploadContractModel.h"

#include <QFileInfo>
#include <QHeaderView>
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
    // Styled by its new name, not the one it was first polished under.
    repolishWidget(table->horizontalHeader());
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

QString WidSaleContract::resetPaging()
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
    for (const SelvardNet::ContractItem &item : list.list)
        fetchAvatar(item.headimgurl);
    m_pager.received(list.pageNum, list.totalPage);
    if (m_replaceRows)
        m_model->resetRows(list);
    else
        m_model->appendRows(list);
    m_replaceRows = false;
    // Without a scroll bar the later pages could never be reached.
    if (isVisible() && SelvardPager::fitsWithoutScrolling(ui->tableView))
        requestNextPage();
}

void WidSaleContract::fetchAvatar(const QString &url)
{
    // The model reads the cached file when it paints; a buyer without an
    // address keeps the default head.
    if (url.isEmpty() || m_fetching.contains(url) || QFileInfo::exists(SelvardAvatar::cachePath(url)))
        return;
    m_fetching.insert(url);
    SelvardAvatar::load(url, this, [this, url](const QString &path) {
        m_fetching.remove(url);
        slotFinishImage(path);
    });
}

void WidSaleContract::slotFinishImage(const QString &)
{
    ui->tableView->viewport()->update();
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
