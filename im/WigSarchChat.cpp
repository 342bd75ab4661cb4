#include "im/WigSarchChat.h"

#include "common/Global.h"
#include "common/ItemTips.h"
#include "common/UiUtils.h"
#include "im/WigSarchChatItem.h"
#include "team/net/FriendOption.h"
#include "ui_WigSarchChat.h"

#include <QEvent>
#include <QHeaderView>

WigSarchChat::WigSarchChat(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigSarchChat), m_option(new FriendOption(this))
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget;
    table->setObjectName(QStringLiteral("WigTeamManagerTableWidget"));
    table->setColumnCount(1);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    keepRowWidgetTips(table);
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // An answer to an older keyword is dropped: typing quickly must not
    // list another keyword's hits.
    connect(m_option, &FriendOption::signalSearchChat, this,
            [this](QVector<FriendNet::Friend> friends, QVector<FriendNet::FriendGroup> groups) {
                if (m_generation.isCurrent(m_option->replyUserData()))
                    slotSearchChat(friends, groups);
            });
    installEventFilter(this);
}

WigSarchChat::~WigSarchChat() = default;

QTableWidget *WigSarchChat::table() const
{
    return ui->tableWidget;
}

void WigSarchChat::clearRows()
{
    QTableWidget *table = ui->tableWidget;
    while (table->rowCount() > 0) {
        if (QWidget *row = table->cellWidget(0, 0))
            row->deleteLater();
        table->removeRow(0);
    }
    table->setRowCount(0);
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
    QTableWidget *table = ui->tableWidget;
    clearRows();
    table->setRowCount(friendList.size() + groupList.size());
    int row = 0;
    for (const FriendNet::Friend &person : qAsConst(friendList)) {
        auto *item = new WigSarchChatItem(this);
        item->setFriend(person);
        table->setCellWidget(row, 0, item);
        table->setRowHeight(row, item->height());
        ++row;
    }
    for (const FriendNet::FriendGroup &group : qAsConst(groupList)) {
        auto *item = new WigSarchChatItem(this);
        item->setGroup(group);
        table->setCellWidget(row, 0, item);
        table->setRowHeight(row, item->height());
        ++row;
    }
    table->setColumnWidth(0, table->width());
    setEmptyShown(row == 0);
}

void WigSarchChat::setEmptyShown(bool empty)
{
    // The style sheet shows the empty picture while no row answers the keyword.
    ui->tableWidget->setProperty("empty", empty);
    repolishWidget(ui->tableWidget);
}

void WigSarchChat::on_tableWidget_cellClicked(int row, int column)
{
    auto *item = qobject_cast<WigSarchChatItem *>(ui->tableWidget->cellWidget(row, column));
    if (!item)
        return;
    QString id;
    QString name;
    const int kind = item->convInfo(id, name);
    emit signalConvInfo(id, name, kind);
    close();
}

bool WigSarchChat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::ActivationChange && !isActiveWindow())
        close();
    return QWidget::eventFilter(watched, event);
}
