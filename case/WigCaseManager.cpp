#include "case/WigCaseManager.h"

#include "case/WigCaseList.h"

#include <QVBoxLayout>

WigCaseManager::WigCaseManager(QWidget *parent, bool embedded) : QWidget(parent), m_embedded(embedded)
{
    setObjectName(QStringLiteral("WigCaseManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caseList = new WigCaseList(this);
    layout->addWidget(m_caseList);
    connect(m_caseList, &WigCaseList::signalCaseBaseInfo, this, &WigCaseManager::slotCaseBaseInfo);
}

void WigCaseManager::setCaseManage(const QString &value)
{
    m_caseManage = value;
    m_caseList->setCaseManage(value);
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
