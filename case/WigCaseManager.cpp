#include "case/WigCaseManager.h"

#include "case/WigCaseHomePage.h"

#include <QVBoxLayout>

WigCaseManager::WigCaseManager(QWidget *parent, bool embedded) : QWidget(parent), m_embedded(embedded)
{
    setObjectName(QStringLiteral("WigCaseManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_homePage = new WigCaseHomePage(this, embedded);
    layout->addWidget(m_homePage);
    connect(m_homePage, &WigCaseHomePage::signalCaseBaseInfo, this, &WigCaseManager::slotCaseBaseInfo);
}

void WigCaseManager::setCaseManage(const QString &value)
{
    m_caseManage = value;
    m_homePage->setCaseManage(value);
}

void WigCaseManager::gotoCaseListHomePage()
{
    m_requestedPage = 0;
}

void WigCaseManager::slotCaseBaseInfo(QString caseId, Common::ShowCasePage showType, bool)
{
    m_openedCaseId = caseId;
    m_openedCaseTab = showType;
    m_requestedPage = 1;
}
