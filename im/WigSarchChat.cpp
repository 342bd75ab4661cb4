/*
 * Lists the friends and groups whose names answer a keyword and hands the chosen one on as a
 * conversation. A search empties the list, takes a new generation and sends it along with the
 * request; a reply is listed only if it carries the newest generation. The hits become records of
 * the row view, friends before groups, and the type stored in a record is what later tells the two
 * apart. A click comes in through the event filter, is turned into a row and ends in a signal and
 * the closing of the pop-up.
 */
#include "im/WigSarchChat.h"

#include "common/Global.h"
#include "common/PersonAvatar.h"
#include "common/RowWidgetView.h"
#include "common/RowsFirstDrawn.h"
#include "common/UiUtils.h"
#include "im/WigSarchChatItem.h"
#include "team/net/FriendOption.h"
#include "ui_WigSarchChat.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

// Anything that is not a Friend is read as a FriendGroup by the callers, so a third kind of record
// would need its own test in each of them.
bool isFriendHit(const QVariant &record)
{
    return record.userType() == qMetaTypeId<FriendNet::Friend>();
}

} // namespace

WigSarchChat::WigSarchChat(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigSarchChat), m_option(new FriendOption(this))
{
    ui->setupUi(this);
    RowWidgetView *rows = ui->tableWidget;
    rows->setObjectName(QStringLiteral("WigTeamManagerTableWidget"));
    // A click on a row's widget (the one under the mouse) chooses its hit.
    rows->setRowWidgets(
        [this](QWidget *parent) {
            auto *item = new WigSarchChatItem(parent);
            if (parent)
                item->installEventFilter(this);
            return item;
        },
        [](QWidget *row, const QVariant &record) {
            auto *item = static_cast<WigSarchChatItem *>(row);
            if (isFriendHit(record))
                item->setFriend(record.value<FriendNet::Friend>());
            else
                item->setGroup(record.value<FriendNet::FriendGroup>());
        });
    // A picture not in the cache yet is fetched when its row is first drawn.
    new RowsFirstDrawn(rows, [rows](int row) {
        const QVariant record = rows->record(row);
        // The row number is not kept for the answer: by the time a picture arrives another keyword
        // may have filled the rows, so the whole view is refreshed.
        const auto refresh = [rows](QString) {
            rows->refreshRows();
        };
        if (isFriendHit(record)) {
            const auto person = record.value<FriendNet::Friend>();
            PersonAvatar::fetchMissing(person.memberAccount, person.headUrl, rows, refresh);
        } else {
            const auto group = record.value<FriendNet::FriendGroup>();
            PersonAvatar::fetchMissing(group.groupId, group.headUrl, rows, refresh);
        }
    });
    // An answer to an older keyword is dropped: typing quickly must not
    // list another keyword's hits.
    connect(m_option, &FriendOption::signalSearchChat, this,
            [this](QVector<FriendNet::Friend> friends, QVector<FriendNet::FriendGroup> groups) {
                if (m_generation.isCurrent(m_option->replyUserData()))
                    slotSearchChat(friends, groups);
            });
    installEventFilter(this);
}

// Defined here, where the Ui type is complete, because the unique_ptr has to delete it.
WigSarchChat::~WigSarchChat() = default;

RowWidgetView *WigSarchChat::table() const
{
    return ui->tableWidget;
}

void WigSarchChat::clearRows()
{
    ui->tableWidget->clearRecords();
}

void WigSarchChat::search(const QString &keyword)
{
    clearRows();
    setEmptyShown(false);
    // A newer generation also retires the answer to a keyword now cleared.
    const QString generation = m_generation.next();
    if (keyword.isEmpty())
        return;
    m_option->searchChat(Global::instance()->userInfo().allUserId, keyword, generation);
}

void WigSarchChat::slotSearchChat(QVector<FriendNet::Friend> friendList,
                                  QVector<FriendNet::FriendGroup> groupList)
{
    // The slot is public and can run without a search before it, so it empties the list itself;
    // otherwise the hits would be added to the earlier ones.
    clearRows();
    QVector<QVariant> records;
    records.reserve(friendList.size() + groupList.size());
    for (const FriendNet::Friend &person : qAsConst(friendList))
        records.append(QVariant::fromValue(person));
    for (const FriendNet::FriendGroup &group : qAsConst(groupList))
        records.append(QVariant::fromValue(group));
    ui->tableWidget->appendRecords(records);
    setEmptyShown(records.isEmpty());
}

void WigSarchChat::setEmptyShown(bool empty)
{
    // The style sheet shows the empty picture while no row answers the keyword.
    ui->tableWidget->setProperty("empty", empty);
    // A style sheet looks at a dynamic property only when the widget is polished, so a changed
    // value shows only after this.
    repolishWidget(ui->tableWidget);
}

void WigSarchChat::choose(int row)
{
    // A click that lies over no row arrives here as -1.
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    const QVariant record = ui->tableWidget->record(row);
    if (isFriendHit(record)) {
        const auto person = record.value<FriendNet::Friend>();
        emit signalConvInfo(person.memberAccount, person.name, WigSarchChatItem::FriendKind);
    } else {
        const auto group = record.value<FriendNet::FriendGroup>();
        emit signalConvInfo(group.groupId, group.name, WigSarchChatItem::GroupKind);
    }
    close();
}

bool WigSarchChat::eventFilter(QObject *watched, QEvent *event)
{
    auto *item = qobject_cast<WigSarchChatItem *>(watched);
    // The release goes to the widget that was pressed, wherever the mouse is by then, so dragging
    // off the item before letting go chooses nothing.
    if (item && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        item->rect().contains(static_cast<QMouseEvent *>(event)->pos())) {
        // The item holds no row number; its present place in the view tells which row it stands
        // for.
        choose(ui->tableWidget->indexAt(item->geometry().center()).row());
        return true;
    }
    // Activation changes are reported on gaining and on losing the focus window; only the loss
    // closes the pop-up.
    if (watched == this && event->type() == QEvent::ActivationChange && !isActiveWindow())
        close();
    return QWidget::eventFilter(watched, event);
}
