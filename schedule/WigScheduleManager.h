#pragma once

#include <QWidget>

class QStackedWidget;
class WigDaySchedule;

// The schedule page of the main navigation. It holds the calendar views in
// a stack, the day view first. The schedule editor joins it with the page's
// title row; until then an entry asked for is only remembered.
class WigScheduleManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigScheduleManager)

public:
    explicit WigScheduleManager(QWidget *parent = nullptr);

    void showDayView();

    WigDaySchedule *dayView() const { return m_dayView; }
    // The entry the user asked to edit last.
    QString editedScheduleId() const { return m_editedScheduleId; }

public slots:
    void slotEditSchedule(const QString &id);

private:
    QStackedWidget *m_views;
    WigDaySchedule *m_dayView;
    QString m_editedScheduleId;
};
