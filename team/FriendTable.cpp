#include "team/FriendTable.h"

#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "team/WigMyFriendItem.h"

namespace FriendTable {

void prepare(RowWidgetView *table, int mode, const std::function<void(WigMyFriendItem *)> &connectRow)
{
    table->setObjectName(QStringLiteral("FriendBold"));
    table->setRowWidgets(
        [connectRow](QWidget *parent) {
            auto *row = new WigMyFriendItem(parent);
            connectRow(row);
            return row;
        },
        [mode](QWidget *row, const QVariant &record) {
            static_cast<WigMyFriendItem *>(row)->setFriendInfo(record.value<FriendNet::Friend>(), mode);
        });
}

void clear(RowWidgetView *table)
{
    table->clearRecords();
    table->hide();
}

void append(RowWidgetView *table, const QVector<FriendNet::Friend> &friends)
{
    QVector<QVariant> records;
    records.reserve(friends.size());
    for (const FriendNet::Friend &info : friends) {
        records.append(QVariant::fromValue(info));
        const QString path = PersonAvatar::cachePath(info.friendUserId);
        if (!info.headUrl.isEmpty() && !path.isEmpty()) {
            PersonAvatar::fetch(info.headUrl, path, table, [table](QString) { table->refreshRows(); });
        }
    }
    table->appendRecords(records);
    if (!records.isEmpty())
        table->show();
}

WigMyFriendItem *rowAt(RowWidgetView *table, int row)
{
    return qobject_cast<WigMyFriendItem *>(table->rowWidget(row));
}

} // namespace FriendTable
