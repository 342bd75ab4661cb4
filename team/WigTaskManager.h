#pragma once

#include <QWidget>

// The team tasks of a case or advisory unit. This build keeps the scope it is
// handed and returns on its back button; the task list is still being
// written.
class WigTaskManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigTaskManager)

public:
    explicit WigTaskManager(QWidget *parent);

    void setLawCaseId(const QString &lawCaseId);
    void setAdvisoryUnitId(const QString &advisoryUnitId);

    QString lawCaseId() const { return m_lawCaseId; }
    QString advisoryUnitId() const { return m_advisoryUnitId; }

signals:
    void signalReturn();

private:
    QString m_lawCaseId;
    QString m_advisoryUnitId;
};
