#include "team/GroupMemberGrid.h"

#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/RowsFirstDrawn.h"
#include "team/WigGroupMember.h"

#include <QHBoxLayout>

namespace {

using GroupMemberTiles = QVector<FriendNet::FriendGroupMember>;

// One row of the grid: its tiles from the left, those without a member hidden.
class GroupMemberTileRow final : public QWidget
{
public:
    GroupMemberTileRow(QWidget *parent, int columns) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int column = 0; column < columns; ++column) {
            auto *tile = new WigGroupMember(this);
            layout->addWidget(tile, 0, Qt::AlignLeft | Qt::AlignTop);
            m_tiles.append(tile);
        }
        layout->addStretch(1);
    }

    void showMembers(const GroupMemberTiles &members)
    {
        for (int column = 0; column < m_tiles.size(); ++column) {
            WigGroupMember *tile = m_tiles.at(column);
            if (column < members.size())
                tile->setMember(members.at(column));
            tile->setVisible(column < members.size());
        }
    }

private:
    QVector<WigGroupMember *> m_tiles;
};

} // namespace

GroupMemberGrid::GroupMemberGrid(RowWidgetView *view, int columns)
    : QObject(view), m_view(view), m_columns(columns)
{
    new RowsFirstDrawn(view, [this](int row) { fetchAvatars(row); });
    m_view->setFitsRows(true);
    m_view->setRowWidgets([columns](QWidget *parent) { return new GroupMemberTileRow(parent, columns); },
                          [](QWidget *row, const QVariant &record) {
                              static_cast<GroupMemberTileRow *>(row)->showMembers(
                                  record.value<GroupMemberTiles>());
                          });
}

void GroupMemberGrid::clear()
{
    m_view->clearRecords();
}

void GroupMemberGrid::setMembers(const QVector<FriendNet::FriendGroupMember> &members)
{
    clear();
    QVector<QVariant> rows;
    for (int first = 0; first < members.size(); first += m_columns)
        rows.append(QVariant::fromValue(members.mid(first, m_columns)));
    m_view->appendRecords(rows);
}

void GroupMemberGrid::fetchAvatars(int row)
{
    // Fetched again in every listing, so that a changed picture replaces the
    // cached one; the rows are drawn again when it arrives.
    const GroupMemberTiles members = m_view->record(row).value<GroupMemberTiles>();
    for (const FriendNet::FriendGroupMember &member : members)
        PersonAvatar::fetchAgain(member.allUserId, member.headUrl, m_view,
                                 [view = m_view](QString) { view->refreshRows(); });
}
