#pragma once

#include <QWidget>

// The schedule page of the main navigation. This build shows only the
// module's title; the calendar views are still being written.
class WigScheduleManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigScheduleManager)

public:
    explicit WigScheduleManager(QWidget *parent = nullptr);

    void showDayView();

    // How often the day view was asked for, and the entry opened last.
    int dayViewRequests() const { return m_dayViewRequests; }
    QString editedScheduleId() const { return m_editedScheduleId; }

public slots:
    void slotEditSchedule(const QString &id);

private:
    int m_dayViewRequests = 0;
    QString m_editedScheduleId;
};
