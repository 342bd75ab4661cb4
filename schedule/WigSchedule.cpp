/*
 * Flattens days into one run of ScheduleRow records, each either a header or an entry, and leaves
 * them in the RowWidgetView as the only store. Lookups walk those records from the top, and a
 * change is made on a copy that must be written back with setRecord. m_entries is counted
 * alongside, so whatever adds or removes entries has to adjust it too. Actions in a row widget
 * leave as this widget's own signals, a finished change being recorded before it is passed on.
 */
#include "schedule/WigSchedule.h"

#include "common/RowWidgetView.h"
#include "schedule/WidScheduleListShow.h"
#include "schedule/WigScheduleRow.h"

#include <QVBoxLayout>

namespace {

QVector<QVariant> scheduleEntryRows(const QVector<ScheduleNet::AgendaItem> &items)
{
    QVector<QVariant> rows;
    rows.reserve(items.size());
    ScheduleRow row;
    for (const ScheduleNet::AgendaItem &item : items) {
        row.item = item;
        // fromValue copies the row, so reusing one object for all items is fine.
        rows.append(QVariant::fromValue(row));
    }
    return rows;
}

} // namespace

WigSchedule::WigSchedule(QWidget *parent, bool showHeader)
    : QWidget(parent), m_view(new RowWidgetView(this)), m_showHeader(showHeader)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("listView_schedule"));
    m_view->setFrameShape(QFrame::NoFrame);
    // Contents wrap: an entry is as tall as its lines at the list's width.
    m_view->setRowHeightsVary(0);
    // The cast in the second function relies on makeRow creating nothing but WigScheduleRow.
    m_view->setRowWidgets([this](QWidget *rowParent) { return makeRow(rowParent); },
                          [](QWidget *row, const QVariant &record) {
                              static_cast<WigScheduleRow *>(row)->showRow(record.value<ScheduleRow>());
                          });
}

WigSchedule::~WigSchedule() = default;

QWidget *WigSchedule::makeRow(QWidget *parent)
{
    auto *row = new WigScheduleRow(parent);
    WidScheduleListShow *entry = row->entry();
    connect(entry, &WidScheduleListShow::signalEditSchedule, this, &WigSchedule::signalEditSchedule);
    connect(entry, &WidScheduleListShow::signalDeleteSchedule, this, &WigSchedule::signalDeleteSchedule);
    connect(entry, &WidScheduleListShow::signalFinishedSchedule, this, [this](QString id, bool finished) {
        // The record takes the new state before the signal goes out, since undoFinish works by
        // flipping whatever the record holds.
        keepFinished(id, finished);
        emit signalFinishedSchedule(id, finished);
    });
    return row;
}

void WigSchedule::setSchedules(const QVector<ScheduleNet::AgendaItem> &items)
{
    clear();
    appendSchedules(items);
}

void WigSchedule::appendSchedules(const QVector<ScheduleNet::AgendaItem> &items)
{
    m_view->appendRecords(scheduleEntryRows(items));
    m_entries += items.size();
}

void WigSchedule::appendDays(const QVector<ScheduleNet::EverySchedule> &days)
{
    insertDays(m_view->rowCount(), days);
}

void WigSchedule::prependDays(const QVector<ScheduleNet::EverySchedule> &days)
{
    insertDays(0, days);
}

void WigSchedule::insertDays(int row, const QVector<ScheduleNet::EverySchedule> &days)
{
    QVector<QVariant> rows;
    for (const ScheduleNet::EverySchedule &day : days) {
        if (m_showHeader) {
            ScheduleRow header;
            header.header = true;
            header.date = day.date;
            header.count = day.agendaList.size();
            rows.append(QVariant::fromValue(header));
        }
        rows += scheduleEntryRows(day.agendaList);
        m_entries += day.agendaList.size();
    }
    // All days go in as one block, which keeps their order at the top as well; inserting them one
    // at a time at row 0 would reverse them.
    m_view->insertRecords(row, rows);
}

void WigSchedule::clear()
{
    m_view->clearRecords();
    m_entries = 0;
}

int WigSchedule::rowOf(const QString &id) const
{
    for (int row = 0; row < m_view->rowCount(); ++row) {
        const auto shown = m_view->record(row).value<ScheduleRow>();
        // A header's item is never filled in, so it must not be compared. If an id occurs twice,
        // the upper row is found.
        if (!shown.header && shown.item.id == id)
            return row;
    }
    return -1;
}

int WigSchedule::headerOf(int row) const
{
    for (int above = row - 1; above >= 0; --above) {
        if (m_view->record(above).value<ScheduleRow>().header)
            return above;
    }
    return -1;
}

void WigSchedule::removeSchedule(const QString &id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    // The header lies above the entry, so its index stays valid after the entry's row is removed.
    // With a header at row 3 counting 1 and its entry at row 4, row 4 goes first, the count falls
    // to 0 and row 3 follows.
    const int header = headerOf(row);
    m_view->removeRecord(row);
    --m_entries;
    if (header < 0)
        return;
    auto day = m_view->record(header).value<ScheduleRow>();
    if (--day.count > 0)
        m_view->setRecord(header, QVariant::fromValue(day));
    else
        m_view->removeRecord(header);
}

void WigSchedule::keepFinished(const QString &id, bool finished)
{
    // The row is drawn so once the mouse has moved on.
    const int row = rowOf(id);
    if (row < 0)
        return;
    auto shown = m_view->record(row).value<ScheduleRow>();
    shown.item.finish = finished ? 1 : 0;
    m_view->setRecord(row, QVariant::fromValue(shown));
}

void WigSchedule::undoFinish(const QString &id)
{
    const int row = rowOf(id);
    // A stored 1 is turned back to 0, and any other value to 1.
    if (row >= 0)
        keepFinished(id, m_view->record(row).value<ScheduleRow>().item.finish != 1);
}

int WigSchedule::rowCount() const
{
    return m_entries;
}

bool WigSchedule::isEmpty() const
{
    // This asks for rows of either kind: a day header without entries makes the list not empty
    // although rowCount() returns 0.
    return m_view->rowCount() == 0;
}

bool WigSchedule::containsSchedule(const QString &id) const
{
    return rowOf(id) >= 0;
}

QStringList WigSchedule::dates() const
{
    QStringList found;
    for (int row = 0; row < m_view->rowCount(); ++row) {
        const auto shown = m_view->record(row).value<ScheduleRow>();
        if (shown.header)
            found.append(shown.date);
    }
    return found;
}
