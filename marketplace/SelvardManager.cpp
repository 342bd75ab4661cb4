/*
 * Keeps the marketplace shell and the join wizard in one stack and picks between them by the
 * lawyer's join status. A status comes in two ways: as the reply to the check that slotGotoStep()
 * starts, or as a review result pushed through Global. Both ways end in showStatusPage(), which
 * alone decides what is on top once the constructor has put the shell there.
 */
#include "marketplace/SelvardManager.h"

#include "common/Global.h"
#include "marketplace/SelvardGlobal.h"
#include "marketplace/WigJionHomePage.h"
#include "marketplace/WigSelvard.h"
#include "marketplace/net/SelvardOption.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kSelvardJoinedStatus = 1;
}

SelvardManager::SelvardManager(QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_option(new SelvardOption(this))
{
    setObjectName(QStringLiteral("SelvardManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack);
    connect(m_option, &SelvardOption::signalCheckHetongLawyer, this, &SelvardManager::slotCheckHetongLawyer);
    connect(Global::instance(), &Global::signalHetongLawyerCheckResult, this,
            &SelvardManager::slotHetongLawyerCheckResult);
    // gotoPage() and the slots use m_shell without a null check, so it is built here and not on
    // demand like the wizard.
    m_shell = new WigSelvard(this);
    m_stack->addWidget(m_shell);
    m_stack->setCurrentWidget(m_shell);
    connect(SelvardGlobal::instance(), &SelvardGlobal::signalGotoStep, this, &SelvardManager::slotGotoStep);
}

QWidget *SelvardManager::currentPage() const
{
    return m_stack->currentWidget();
}

void SelvardManager::gotoPage(const QString &serviceId, Common::ShowSelvardPage page)
{
    m_shell->gotoPage(serviceId, page);
}

void SelvardManager::slotGotoStep()
{
    m_option->checkHetongLawyer();
}

void SelvardManager::slotCheckHetongLawyer(bool result, int status, int lawyerGrade, const QString &option)
{
    // A failed check leaves the current page standing and sends no signal.
    if (!result)
        return;
    m_shell->setLawyerGrade(lawyerGrade);
    // The flag does not mean "joined": status 3 sends true, yet showStatusPage() then shows the
    // wizard.
    emit signalEnterSelvard(status != 0 && status != 4);
    showStatusPage(status, option);
}

void SelvardManager::slotHetongLawyerCheckResult(bool result, QString content)
{
    if (result) {
        Global::showInfoTip(QStringLiteral("恭喜你已经成为Selvard入驻律师"));
        showStatusPage(kSelvardJoinedStatus, QString());
    } else {
        // The push says only passed or not, so a refusal becomes status 3 with the pushed text as
        // opinion.
        showStatusPage(3, content);
    }
}

void SelvardManager::showStatusPage(int status, const QString &option)
{
    if (status == kSelvardJoinedStatus) {
        m_shell->showWorkbench();
        m_stack->setCurrentWidget(m_shell);
        return;
    }
    if (!m_wizard) {
        m_wizard = new WigJionHomePage(this);
        m_stack->addWidget(m_wizard);
    }
    m_wizard->setLawyerStatus(status, option);
    m_stack->setCurrentWidget(m_wizard);
}
