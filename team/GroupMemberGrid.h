#pragma once

#include "team/net/FriendNet.h"

#include <QObject>
#include <QVector>

class RowWidgetView;

// A group's member grid, drawn from the members (RowWidgetView): each row
// of the view is a row of tiles, so a group of a thousand makes the tiles of
// the rows in sight and of the row under the mouse (whose tiles show the full
// names as tips), not a tile each. Avatars are fetched again at every fill,
// for each row as it is first drawn.
class GroupMemberGrid final : public QObject
{
public:
    GroupMemberGrid(RowWidgetView *view, int columns);

    void setMembers(const QVector<FriendNet::FriendGroupMember> &members);
    void clear();

private:
    void fetchAvatars(int row);

    RowWidgetView *m_view;
    int m_columns;
};
