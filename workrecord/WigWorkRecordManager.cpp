#include "workrecord/WigWorkRecordManager.h"

#include "common/UiUtils.h"
#include "common/WigUnderConstruction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WigWorkRecordManager::WigWorkRecordManager(int scope, QWidget *parent)
    : QWidget(parent), m_scope(scope), m_topBar(new WigUnderConstruction(QStringLiteral("工作记录"), this)),
      m_recordLayout(new QVBoxLayout)
{
    setObjectName(QStringLiteral("WigWorkRecordManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_topBar);
    m_recordLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_recordLayout);
}

void WigWorkRecordManager::setTopBarVisible(bool visible)
{
    m_topBar->setVisible(visible);
}

void WigWorkRecordManager::showRecordList(const QVector<CaseRecordNet::CaseRecordData> &records)
{
    m_records = records;
    clearLayout(m_recordLayout);
    for (const CaseRecordNet::CaseRecordData &record : records) {
        auto *row = new QWidget(this);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *text = new QLabel(record.startTime + QLatin1Char(' ') + record.content, row);
        text->setObjectName(QStringLiteral("label_recordContent"));
        text->setWordWrap(true);
        rowLayout->addWidget(text, 1);
        auto *schedule = new QPushButton(QStringLiteral("设置日程"), row);
        schedule->setObjectName(QStringLiteral("pushButton_settingSchedule"));
        connect(schedule, &QPushButton::clicked, this,
                [this, record] { emit signalSettingSchedule(record); });
        rowLayout->addWidget(schedule);
        m_recordLayout->addWidget(row);
    }
}

void WigWorkRecordManager::addWorkRecord()
{
    ++m_addRequests;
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
