#include "marketplace/WigMyAccount.h"
#include "ui_WigMyAccount.h"

#include "common/LogCategories.h"
#include "common/UiUtils.h"
#include "marketplace/AccountModel.h"
#include "marketplace/net/SelvardOption.h"

#include <QHeaderView>
#include <QScrollBar>

WigMyAccount::WigMyAccount(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigMyAccount>()), m_option(new SelvardOption(this))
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
    connect(ui->tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigMyAccount::slotTableViewBottom);
    connect(m_option, &SelvardOption::signalMoneyRecord, this, &WigMyAccount::slotMoneyRecord);
}

WigMyAccount::~WigMyAccount() = default;

void WigMyAccount::loadFirstPage()
{
    // From the top: page 1 replacing the rows must not look like a scroll to
    // the bottom of the pages loaded before.
    ui->tableView->scrollToTop();
    m_replaceRows = true;
    m_option->moneyRecord(1, m_pager.restart());
}

void WigMyAccount::slotMoneyRecord(bool result, const SelvardNet::AccountList &reply)
{
    if (!m_pager.accept(m_option->replyUserData()) || !result)
        return;
    m_pager.received(reply.pageNum, reply.totalPage);
    qCDebug(lcApp) << "_currentPage = " << m_pager.page() << reply.totalPage << reply.list.size();
    ui->label_myAccount->setText(QString::number(reply.money));
    if (m_replaceRows)
        m_model->setRecords(reply.list);
    else
        m_model->appendRecords(reply.list);
    m_replaceRows = false;
    askNextPageIfAllFits();
}

void WigMyAccount::requestNextPage()
{
    const QString token = m_pager.next();
    if (!token.isEmpty())
        m_option->moneyRecord(m_pager.page(), token);
}

void WigMyAccount::askNextPageIfAllFits()
{
    // Without a scroll bar the lawyer could never reach the later pages.
    if (isVisible() && SelvardPager::fitsWithoutScrolling(ui->tableView))
        requestNextPage();
}

void WigMyAccount::slotTableViewBottom(int value)
{
    if (value == 0 || value != ui->tableView->verticalScrollBar()->maximum())
        return;
    requestNextPage();
}
