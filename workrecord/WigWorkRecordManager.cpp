#include "workrecord/WigWorkRecordManager.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigWorkRecordManager::WigWorkRecordManager(int scope, QWidget *parent) : QWidget(parent), m_scope(scope)
{
    setObjectName(QStringLiteral("WigWorkRecordManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("工作记录"), this));
}

void WigWorkRecordManager::showWorkRecord(const QString &id)
{
    m_shownWorkRecordId = id;
}

void WigWorkRecordManager::setLawCaseId(const QString &lawCaseId)
{
    m_lawCaseId = lawCaseId;
}

void WigWorkRecordManager::setLawCaseAndStageLink(const QString &lawCaseId, const QString &stageLinkId)
{
    m_recordCaseId = lawCaseId;
    m_stageLinkId = stageLinkId;
}

void WigWorkRecordManager::clearRecordList()
{
    ++m_clears;
}

void WigWorkRecordManager::resetRecordPerson(const QVector<Network::LawyerInfo> &persons)
{
    m_persons = persons;
}
