#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QStringList>
#include <QWidget>

class RowWidgetView;

// The entries of a schedule list grouped by day, each day under a header
// with its date, its weekday and the number of its entries (a list of one
// day's entries shows no header). Rows are records drawn by one view: only
// the row under the mouse, and a row the user worked in, is a widget. It
// forwards what the user did in a row.
class WigSchedule final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSchedule)

public:
    WigSchedule(QWidget *parent, bool showHeader);
    ~WigSchedule() override;

    // Replaces all rows with these entries, as one day.
    void setSchedules(const QVector<ScheduleNet::AgendaItem> &items);
    // Appends entries to the last day.
    void appendSchedules(const QVector<ScheduleNet::AgendaItem> &items);
    // Days after those shown, or (earlier days) above them, in the order given.
    void appendDays(const QVector<ScheduleNet::EverySchedule> &days);
    void prependDays(const QVector<ScheduleNet::EverySchedule> &days);
    void clear();
    // Removes the entry; a day left without entries goes with its header.
    void removeSchedule(const QString &id);
    // Shows the entry's finished state turned back, without reporting it:
    // the service refused the change.
    void undoFinish(const QString &id);

    // Entries, headers not counted.
    int rowCount() const;
    bool isEmpty() const;
    bool containsSchedule(const QString &id) const;
    // The days' dates under their headers, top to bottom.
    QStringList dates() const;
    RowWidgetView *view() const { return m_view; }

signals:
    void signalEditSchedule(QString id);
    void signalDeleteSchedule(QString id);
    void signalFinishedSchedule(QString id, bool finished);

private:
    QWidget *makeRow(QWidget *parent);
    // The entry's record takes the state its row's box shows.
    void keepFinished(const QString &id, bool finished);
    void insertDays(int row, const QVector<ScheduleNet::EverySchedule> &days);
    int rowOf(const QString &id) const;
    // The header above an entry's row, or -1.
    int headerOf(int row) const;

    RowWidgetView *m_view;
    bool m_showHeader;
    int m_entries = 0;
};
