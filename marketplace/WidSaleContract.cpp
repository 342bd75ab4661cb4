/*
 * Shows contract records in a table that grows page by page. The pager follows the table and asks
 * for more through the callback set in followFailures(), which turns into signalGetNextPage. A
 * reply should pass acceptReply() before setSellRecords() puts its rows into the model. Avatars
 * are loaded beside this and only cause a repaint when they arrive.
 */
#include "marketplace/WidSaleContract.h"
#include "ui_WidSaleContract.h"

#include "common/ListPager.h"
#include "common/UiUtils.h"
#include "marketplace/SelvardAvatar.h"
#include "marketplace/UploadContractModel.h"

#include <QFileInfo>
#include <QHeaderView>

WidSaleContract::WidSaleContract(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidSaleContract>()), m_pager(new ListPager(this))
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
    // Sets the request callback before the pager starts to follow the table; there is no option to
    // watch yet, and a later call sets the callback again with the host's own.
    followFailures(nullptr);
    m_pager->follow(table);
}

WidSaleContract::~WidSaleContract() = default;

QString WidSaleContract::resetPaging()
{
    ui->tableView->scrollToTop();
    // The flag is up only while restart() runs: a request raised inside that call must not also go
    // out as signalGetNextPage, or page 1 would be asked for twice.
    m_resetting = true;
    m_pager->restart();
    m_resetting = false;
    return m_pager->token();
}

int WidSaleContract::currentPage() const
{
    return m_pager->page();
}

QString WidSaleContract::pageToken() const
{
    return m_pager->token();
}

void WidSaleContract::followFailures(NetworkOption *option)
{
    m_pager->setRequest(option, [this](int, const QString &) {
        if (!m_resetting)
            emit signalGetNextPage();
    });
}

bool WidSaleContract::acceptReply(const QString &token)
{
    return m_pager->accept(token);
}

void WidSaleContract::setSellRecords(const SelvardNet::ContractList &list)
{
    for (const SelvardNet::ContractItem &item : list.list)
        fetchAvatar(item.headimgurl);
    // Read before received() gives the pager this reply's page numbers, because the choice between
    // replacing and appending depends on the state before the reply.
    const bool replaceRows = m_pager->firstOfListing();
    m_pager->received(list.pageNum, list.totalPage);
    if (replaceRows)
        m_model->setRows(list);
    else
        m_model->appendRows(list);
}

void WidSaleContract::fetchAvatar(const QString &url)
{
    // The model reads the cached file when it paints; a buyer without an
    // address keeps the default head.
    if (url.isEmpty() || m_fetching.contains(url) || QFileInfo::exists(SelvardAvatar::cachePath(url)))
        return;
    // Entered before load() starts, so the callback finds the address to remove even if it runs at
    // once.
    m_fetching.insert(url);
    SelvardAvatar::load(url, this, [this, url](const QString &path) {
        m_fetching.remove(url);
        slotFinishImage(path);
    });
}

void WidSaleContract::slotFinishImage(const QString &)
{
    // The cells are painted on the viewport, so that is the widget to update.
    ui->tableView->viewport()->update();
}
