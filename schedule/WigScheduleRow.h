#pragma once

#include "schedule/net/ScheduleNet.h"

#include <QMetaType>
#include <QWidget>

class WidScheduleListShow;

namespace Ui {
class WigScheduleRow;
}

// One row of a schedule list: a day's header, or one entry of that day.
struct ScheduleRow
{
    bool header = false;
    // A header's date as the service sends it ("yyyy-MM-dd"), and the
    // number of entries under it.
    QString date;
    int count = 0;
    // An entry's record.
    ScheduleNet::AgendaItem item;
};
Q_DECLARE_METATYPE(ScheduleRow)

// Shows a schedule list's row: the header with the date, its weekday and the
// number of entries, or the entry's own row. The list draws every row with a
// hidden one of these and puts a live one over the row under the mouse.
class WigScheduleRow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigScheduleRow)

public:
    explicit WigScheduleRow(QWidget *parent);
    ~WigScheduleRow() override;

    void showRow(const ScheduleRow &row);
    WidScheduleListShow *entry() const { return m_entry; }

protected:
    bool event(QEvent *event) override;

private:
    Ui::WigScheduleRow *ui;
    WidScheduleListShow *m_entry;
};
