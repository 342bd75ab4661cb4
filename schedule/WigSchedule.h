#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QStringList>
#include <QWidget>

class WidScheduleListShow;

namespace Ui {
class WigSchedule;
}

// A group of schedule rows under an optional header with the date, its
// weekday and the number of entries. It forwards the rows' signals.
class WigSchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSchedule)

public:
    WigSchedule(QWidget *parent, bool showHeader);
    ~WigSchedule() override;

    void setDate(const QString &date);
    // Replaces all rows.
    void setSchedules(const QVector<ScheduleNet::AgendaItem> &items);
    // Appends rows after the present ones.
    void appendSchedules(const QVector<ScheduleNet::AgendaItem> &items);
    void clear();
    void removeSchedule(const QString &id);
    int rowCount() const;
    bool containsSchedule(const QString &id) const;
    // The row showing id, or null.
    WidScheduleListShow *row(const QString &id) const;

signals:
    void signalEditSchedule(QString id);
    void signalDeleteSchedule(QString id);
    void signalFinishedSchedule(QString id, bool finished);

private:
    void updateCount();

    Ui::WigSchedule *ui;
    bool m_showHeader;
    QStringList m_ids;
};
