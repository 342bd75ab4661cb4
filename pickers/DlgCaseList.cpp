/*
 * Lists the user's cases page by page and reports the ticked one. Opening the dialog, the search
 * button and each edit of the text all go through startSearch, which restarts the pager; the pager
 * calls back for pages, and replies it accepts are added to the model. The tick is held by the
 * model as an identifier, independent of the pages loaded.
 */
#include "pickers/DlgCaseList.h"
#include "ui_DlgCaseList.h"

#include "case/net/LawCaseOption.h"
#include "common/Global.h"
#include "common/ListPager.h"
#include "pickers/LawCaseModel.h"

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
    m_pager = new ListPager(this);
    // The first request asks for page 0, which the service answers as page 1.
    m_pager->setFirstPage(0);
    m_pager->setRequest(m_caseOption,
                        [this](int page, const QString &token) { requestCasePage(page, token); });
    m_pager->follow(ui->listView);
}

DlgCaseList::~DlgCaseList() = default;

void DlgCaseList::showWithSelectedCase(const QString &caseId)
{
    // The tick can be set before any row exists: the model compares identifiers when a row is
    // drawn.
    m_model->setSelectedCaseId(caseId);
    startSearch();
    show();
}

void DlgCaseList::startSearch()
{
    // Stored before the restart because requestCasePage reads m_searchText, for the first page and
    // for later ones.
    m_searchText = ui->lineEdit_searchCase->text();
    m_pager->restart();
}

void DlgCaseList::requestCasePage(int page, const QString &token)
{
    m_caseOption->getLawCaseList(Global::instance()->userInfo().allUserId, page, QString(), QString(),
                                 QString(), QString(), m_searchText, QString(), QString(), QString(),
                                 PageSize, QString(), token);
}

void DlgCaseList::on_pushButton_search_clicked()
{
    startSearch();
}

void DlgCaseList::on_lineEdit_searchCase_textChanged(const QString &)
{
    startSearch();
}

void DlgCaseList::slotGetLawCaseList(LawCaseNet::LawCaseReply reply)
{
    // Typing can leave several requests under way; a reply the pager refuses must change neither
    // the rows nor the page count.
    if (!m_pager->accept(m_caseOption->replyUserData()))
        return;
    // The old rows go only when the new listing's first reply is here, so they stay visible
    // meanwhile; later pages are appended.
    if (m_pager->firstOfListing())
        m_model->clearCases();
    m_pager->received(reply.pageNum, reply.totalPage);
    m_model->appendCases(reply.list);
}

void DlgCaseList::on_pushButton_OK_clicked()
{
    const QString caseId = m_model->selectedCaseId();
    // The name is looked up among loaded rows only: a case ticked earlier but outside the current
    // results is reported with its identifier and an empty name.
    emit signalCaseInfo(caseId, m_model->caseNameOf(caseId));
    close();
}

void DlgCaseList::on_pushButton_cancle_clicked()
{
    close();
}
