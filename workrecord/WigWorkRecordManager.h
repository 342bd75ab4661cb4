#pragma once

#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

// The work-record page; scope 0 is the page of the main navigation. This
// build shows only the module's title; the records are still being written.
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

    int scope() const { return m_scope; }
    // The work record opened last.
    QString shownWorkRecordId() const { return m_shownWorkRecordId; }
    QString lawCaseId() const { return m_lawCaseId; }
    QString recordCaseId() const { return m_recordCaseId; }
    QString stageLinkId() const { return m_stageLinkId; }
    QVector<Network::LawyerInfo> recordPersons() const { return m_persons; }
    int clears() const { return m_clears; }

private:
    const int m_scope;
    QString m_shownWorkRecordId;
    QString m_lawCaseId;
    QString m_recordCaseId;
    QString m_stageLinkId;
    QVector<Network::LawyerInfo> m_persons;
    int m_clears = 0;
};
