/*
 * Shows money records in a read-only table, with an amount from the same reply in a label above
 * the rows' own data. loadFirstPage() restarts the pager, which calls back with a page and a token
 * for m_option to request; following the table lets it ask for further pages. Each reply is
 * checked with the pager, then replaces the model's rows or is appended to them.
 */
#include "marketplace/WigMyAccount.h"
#include "ui_WigMyAccount.h"

#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "marketplace/AccountModel.h"
#include "marketplace/net/SelvardOption.h"

#include <QHeaderView>

WigMyAccount::WigMyAccount(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigMyAccount>()), m_option(new SelvardOption(this)),
      m_pager(new ListPager(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground, true);
    m_model = new AccountModel(ui->tableView);
    ui->tableView->setModel(m_model);
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setAlternatingRowColors(true);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableView->setShowGrid(false);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    connect(ui->pushButton_fanhui, &QPushButton::clicked, this, &WigMyAccount::signalFanhui);
    // The token travels with the request; the reply slot gives the pager the reply's user data to
    // judge by.
    m_pager->setRequest(m_option,
                        [this](int page, const QString &token) { m_option->moneyRecord(page, token); });
    m_pager->follow(ui->tableView);
    connect(m_option, &SelvardOption::signalMoneyRecord, this, &WigMyAccount::slotMoneyRecord);
}

WigMyAccount::~WigMyAccount() = default;

void WigMyAccount::loadFirstPage()
{
    // From the top: page 1 replacing the rows must not look like a scroll to
    // the bottom of the pages loaded before.
    ui->tableView->scrollToTop();
    m_pager->restart();
}

void WigMyAccount::slotMoneyRecord(bool result, const SelvardNet::AccountList &reply)
{
    // accept() comes first so that the pager sees failed replies as well. A rejected or failed
    // reply changes neither the rows nor the amount.
    if (!m_pager->accept(m_option->replyUserData()) || !result)
        return;
    // Read before received() tells the pager about this page, and kept for the choice between
    // replacing and appending below.
    const bool replaceRows = m_pager->firstOfListing();
    m_pager->received(reply.pageNum, reply.totalPage);
    qCDebug(lcApp) << "_currentPage = " << m_pager->receivedPage() << reply.totalPage << reply.list.size();
    // Set from each accepted page, so the amount is the one in the latest reply.
    ui->label_myAccount->setText(QString::number(reply.money));
    if (replaceRows)
        m_model->setRecords(reply.list);
    else
        m_model->appendRecords(reply.list);
}
