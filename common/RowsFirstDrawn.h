#pragma once

#include <QObject>
#include <QVector>

#include <functional>

class QRect;
class RowWidgetView;

// Runs a step (a picture fetched) for each row of a list drawn from records
// when the row is first drawn in a listing, rather than for every record a
// reply brings: a group of a thousand members asks only for the pictures of
// the rows that come into sight. Rows scrolled to, uncovered by a larger
// window or shown in an outer scroll area all pass through the viewport's
// paint. A row counts as drawn for the record it shows: a new listing (the
// rows cleared and filled again, even with the same records) or a record
// put in a row's place counts as not drawn yet, and rows added or removed
// above leave the others' marks with their records.
class RowsFirstDrawn final : public QObject
{
public:
    RowsFirstDrawn(RowWidgetView *view, std::function<void(int row)> firstDrawn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawnIn(const QRect &area);

    RowWidgetView *m_view;
    std::function<void(int row)> m_firstDrawn;
    // Per row: drawn since the row took its record.
    QVector<bool> m_drawn;
};
