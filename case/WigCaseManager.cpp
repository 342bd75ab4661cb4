#include "case/WigCaseManager.h"

#include <QLabel>
#include <QVBoxLayout>

WigCaseManager::WigCaseManager(QWidget *parent, bool embedded) : QWidget(parent), m_embedded(embedded)
{
    setObjectName(QStringLiteral("WigCaseManager"));
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("案件管理"), this);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), this);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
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
