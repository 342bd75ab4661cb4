#pragma once

#include "network/net/CaseRecordNet.h"
#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

class QVBoxLayout;
class WigUnderConstruction;

// The work-record page; scope 0 is the page of the main navigation, scope 2
// the list inside a stage link's panel. This build shows the module's title
// and, for the records it is handed, one line each with the action that turns
// a record into a schedule; paging and the record dialogs are still being
// written.
class WigWorkRecordManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWorkRecordManager)

public:
    explicit WigWorkRecordManager(int scope, QWidget *parent = nullptr);

    void showWorkRecord(const QString &id);

    // The case of a case-scoped list; paging starts again.
    void setLawCaseId(const QString &lawCaseId);
    // The case and stage link new records are written for.
    void setLawCaseAndStageLink(const QString &lawCaseId, const QString &stageLinkId);
    void clearRecordList();
    // The people the list can be narrowed to; "全部" is selected.
    void resetRecordPerson(const QVector<Network::LawyerInfo> &persons);
    // Shows or hides the title bar above the list (a panel hides it).
    void setTopBarVisible(bool visible);
    // One line per record, in the given order.
    void showRecordList(const QVector<CaseRecordNet::CaseRecordData> &records);
    // Asks for the new-record dialog of the case and stage link set last.
    void addWorkRecord();
    QVector<CaseRecordNet::CaseRecordData> recordList() const { return m_records; }
    int addRequests() const { return m_addRequests; }

    int scope() const { return m_scope; }
    // The work record opened last.
    QString shownWorkRecordId() const { return m_shownWorkRecordId; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString recordCaseId() const { return m_recordCaseId; }
    QString stageLinkId() const { return m_stageLinkId; }
    QVector<Network::LawyerInfo> recordPersons() const { return m_persons; }
    int clears() const { return m_clears; }

signals:
    // A record's schedule action: the host opens its own schedule form.
    void signalSettingSchedule(CaseRecordNet::CaseRecordData record);

private:
    const int m_scope;
    QString m_shownWorkRecordId;
    QString m_lawCaseId;
    QString m_recordCaseId;
    QString m_stageLinkId;
    QVector<Network::LawyerInfo> m_persons;
    int m_clears = 0;
    int m_addRequests = 0;
    QVector<CaseRecordNet::CaseRecordData> m_records;
    WigUnderConstruction *m_topBar;
    QVBoxLayout *m_recordLayout;
};
