#include "case/WigCaseManager.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigCaseManager::WigCaseManager(QWidget *parent, bool embedded) : QWidget(parent), m_embedded(embedded)
{
    setObjectName(QStringLiteral("WigCaseManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("案件管理"), this));
}

void WigCaseManager::setCaseManage(const QString &value)
{
    m_caseManage = value;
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
