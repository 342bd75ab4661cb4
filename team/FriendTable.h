#pragma once

class QTableWidget;
class QWidget;

// The one-column tables of the friend and request lists: a row widget per
// table row, the row as high as its widget, the table shown only while it
// has rows.
namespace FriendTable {

// Object name "FriendBold", headers hidden, no selection, grid or focus,
// the column stretched.
void prepare(QTableWidget *table);
// Removes every row; each row widget is deleted later.
void clear(QTableWidget *table);
void append(QTableWidget *table, QWidget *row);
// True when the shown table's rows leave its view without a scroll bar
// (decided from the row heights, which are known before the view's
// delayed layout has run).
bool fitsInView(const QTableWidget *table);

} // namespace FriendTable
