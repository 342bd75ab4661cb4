/*
 * Keeps a stacked widget switching between the case home page and a case workspace, and carries
 * messages between the two. Filter settings pass straight through to the home page. Opening a case
 * there brings the workspace forward; its updates go back to the home page, and the home page's
 * updates reach it in turn.
 */
#include "case/WigCaseManager.h"

#include "ui_WigCaseManager.h"

#include "case/WigCaseBaseInfo.h"
#include "case/WigCaseHomePage.h"

WigCaseManager::WigCaseManager(QWidget *parent, bool embedded)
    : QWidget(parent), ui(new Ui::WigCaseManager), m_homePage(nullptr)
{
    ui->setupUi(this);
    m_homePage = new WigCaseHomePage(this, embedded);
    connect(m_homePage, &WigCaseHomePage::signalCaseBaseInfo, this, &WigCaseManager::slotCaseBaseInfo);
    connect(m_homePage, &WigCaseHomePage::signalUnitRelevanceCase, this,
            &WigCaseManager::signalUnitRelevanceCase);
    connect(m_homePage, &WigCaseHomePage::signalFanhui, this, &WigCaseManager::signalFanhui);
    connect(m_homePage, &WigCaseHomePage::signalUpdateCaseInfo, this, &WigCaseManager::slotUpdateCaseInfo);
    ui->stackedWidget->addWidget(m_homePage);
    ui->stackedWidget->setCurrentIndex(0);
}

// Defined here, where the form class is complete, because the unique_ptr must be able to delete
// it.
WigCaseManager::~WigCaseManager() = default;

QStackedWidget *WigCaseManager::pages() const
{
    return ui->stackedWidget;
}

void WigCaseManager::filterCaseList(const QString &status, const QString &parameter, bool request)
{
    m_homePage->filterCaseList(status, parameter, request);
}

// Also leaves an open case and returns to the first page.
void WigCaseManager::setAdvisoryUnitId(const QString &advisoryUnitId)
{
    m_homePage->setAdvisoryUnitId(advisoryUnitId);
    ui->stackedWidget->setCurrentIndex(0);
}

void WigCaseManager::setCaseManage(const QString &caseManage)
{
    m_homePage->setCaseManage(caseManage);
}

void WigCaseManager::updateCaseList()
{
    m_homePage->updateCaseList();
}

void WigCaseManager::gotoCaseListHomePage()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void WigCaseManager::slotCaseBaseInfo(QString caseId, Common::ShowCasePage showType, bool bAdd)
{
    if (!m_workspace) {
        // The connections are made together with the workspace, once; repeated on each opening,
        // they would deliver every signal several times.
        m_workspace = new WigCaseBaseInfo(this);
        connect(m_workspace, &WigCaseBaseInfo::signalGoHome, this, &WigCaseManager::slotGoHome);
        connect(m_workspace, &WigCaseBaseInfo::signalUpdateCase, m_homePage,
                &WigCaseHomePage::slotGetLawCaseInfo);
        ui->stackedWidget->addWidget(m_workspace);
    }
    // The case is opened before its page comes forward.
    m_workspace->openCase(caseId, showType, bAdd);
    ui->stackedWidget->setCurrentWidget(m_workspace);
}

void WigCaseManager::slotGoHome()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void WigCaseManager::slotUpdateCaseInfo(LawCaseNet::CaseDetailTwo info)
{
    // Until a case has been opened there is no workspace to update.
    if (m_workspace)
        m_workspace->slotGetLawCaseInfo(info);
}
