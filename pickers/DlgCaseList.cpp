#include "pickers/DlgCaseList.h"
#include "ui_DlgCaseList.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "pickers/LawCaseModel.h"

#include <QScrollBar>

DlgCaseList::DlgCaseList(QWidget *parent)
    : CommonDialog(QStringLiteral("案件列表"), parent), ui(std::make_unique<Ui::DlgCaseList>())
{
    setupForm(*ui);

    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalGetLawCaseList, this, &DlgCaseList::slotGetLawCaseList);

    ui->listView->setAlternatingRowColors(true);
    ui->listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->listView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->listView->setFocusPolicy(Qt::NoFocus);
    m_model = new LawCaseModel(ui->listView);
    ui->listView->setModel(m_model);
    connect(ui->listView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DlgCaseList::slotTableViewBottom);
}

DlgCaseList::~DlgCaseList() = default;

void DlgCaseList::showWithSelectedCase(const QString &caseId)
{
    m_model->setSelectedCaseId(caseId);
    startSearch();
    show();
}

void DlgCaseList::startSearch()
{
    m_pageNum = 0;
    m_pageCount = 0;
    m_searchText = ui->lineEdit_searchCase->text();
    m_replaceRows = true;
    ++m_generation;
    requestCasePage();
}

void DlgCaseList::requestCasePage()
{
    m_caseOption->getLawCaseList(Global::instance()->userInfo().allUserId, m_pageNum, QString(), QString(),
                                 QString(), QString(), m_searchText, QString(), QString(), QString(),
                                 PageSize, QString(), QString::number(m_generation));
}

void DlgCaseList::on_pushButton_search_clicked()
{
    startSearch();
}

void DlgCaseList::on_lineEdit_searchCase_textChanged(const QString &)
{
    startSearch();
}

void DlgCaseList::slotTableViewBottom(int value)
{
    if (value != ui->listView->verticalScrollBar()->maximum() || m_pageNum >= m_pageCount)
        return;
    m_replaceRows = false;
    ++m_pageNum;
    requestCasePage();
}

void DlgCaseList::slotGetLawCaseList(LawCaseNet::LawCaseReply reply)
{
    if (m_caseOption->replyUserData() != QString::number(m_generation))
        return;
    if (m_replaceRows)
        m_model->clearCases();
    m_pageCount = reply.totalPage;
    m_pageNum = reply.pageNum;
    m_model->appendCases(reply.list);
    fillView();
}

void DlgCaseList::fillView()
{
    const int rows = m_model->rowCount();
    if (m_pageNum >= m_pageCount || rows == 0)
        return;
    if (rows * ui->listView->sizeHintForRow(0) <= ui->listView->viewport()->height()) {
        m_replaceRows = false;
        ++m_pageNum;
        requestCasePage();
    }
}

void DlgCaseList::on_pushButton_OK_clicked()
{
    const QString caseId = m_model->selectedCaseId();
    emit signalCaseInfo(caseId, m_model->caseNameOf(caseId));
    close();
}

void DlgCaseList::on_pushButton_cancle_clicked()
{
    close();
}
