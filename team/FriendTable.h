#pragma once

#include "team/net/FriendNet.h"

#include <QVector>

#include <functional>

class RowWidgetView;
class WigMyFriendItem;

// The friend and request lists: one WigMyFriendItem per record, drawn by the
// view without a widget per row, the list shown only while it has rows.
namespace FriendTable {

// Object name "FriendBold"; rows in the given WigMyFriendItem mode. A row
// widget the view makes is handed to connectRow for its signals.
void prepare(RowWidgetView *table, int mode, const std::function<void(WigMyFriendItem *)> &connectRow);
// Removes every row; the rows' own widgets are deleted later.
void clear(RowWidgetView *table);
// Appends a page and fetches its avatars (every time: a changed picture
// replaces the cached one).
void append(RowWidgetView *table, const QVector<FriendNet::Friend> &friends);
// The row's own widget (made now when the row has none).
WigMyFriendItem *rowAt(RowWidgetView *table, int row);

} // namespace FriendTable
