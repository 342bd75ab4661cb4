#pragma once

#include "network/net/NetworkDefine.h"

#include <QObject>
#include <QVector>

#include <functional>

class RowWidgetView;
class RowsFirstDrawn;
class WigAddFriendInfo;

// The person list of the add-friend dialog. One hidden card draws every row
// and one live card stands under the mouse (RowWidgetView), so a reply fills
// in time that grows with its own size, whatever the list already holds.
// A row's picture is fetched when the row first shows in a listing rather
// than for every person a reply brings: a whole office, sent again on every
// keystroke of a search, asks only for the pictures that come into sight.
class AddFriendRows final : public QObject
{
public:
    // Every card the view makes for a row goes through connectCard.
    AddFriendRows(RowWidgetView *view, const std::function<void(WigAddFriendInfo *)> &connectCard);

    // Replaces the rows (a new listing) or appends a page to them.
    void fill(const QVector<Network::LawyerInfo> &persons, bool replace);
    // Makes the first row of the letter's block the current row, at the top
    // of the view; an absent letter changes nothing, "#" without rows of its
    // own goes to the start.
    void showLetter(const QString &letter);

private:
    // Fetches the picture of a row first drawn in this listing.
    void fetchPicture(int row);

    RowWidgetView *m_view;
    RowsFirstDrawn *m_drawn;
};
