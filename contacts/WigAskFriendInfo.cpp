/*
 * Manages the address rows of one invitation list. m_rows and the layout hold the rows in the same
 * order, with a stretch after them, so both must change together. Confirming only emits a signal;
 * the owner then reads entries().
 */
#include "contacts/WigAskFriendInfo.h"
#include "ui_WigAskFriendInfo.h"

#include "contacts/WigAskFriendItem.h"

#include <QStyle>

WigAskFriendInfo::WigAskFriendInfo(QWidget *parent, bool emailMode)
    : QWidget(parent), ui(std::make_unique<Ui::WigAskFriendInfo>()), m_emailMode(emailMode)
{
    ui->setupUi(this);
    ui->label_askIcon->setProperty("bPhone", !emailMode);
    // Qt does not evaluate style sheet rules again when a dynamic property changes; unpolish and
    // polish force it.
    ui->label_askIcon->style()->unpolish(ui->label_askIcon);
    ui->label_askIcon->style()->polish(ui->label_askIcon);
    ui->label_sjyq->setText(emailMode ? QStringLiteral("使用邮箱邀请") : QStringLiteral("手机短信邀请"));
    reset();
}

WigAskFriendInfo::~WigAskFriendInfo() = default;

void WigAskFriendInfo::reset()
{
    for (WigAskFriendItem *row : qAsConst(m_rows)) {
        ui->verticalLayout_list->removeWidget(row);
        row->setParent(nullptr);
        row->deleteLater();
    }
    m_rows.clear();
    // takeAt hands over ownership, so each leftover item is deleted here. If the old stretch
    // stayed, every reset would add one more.
    while (QLayoutItem *item = ui->verticalLayout_list->takeAt(0))
        delete item;
    addRow(false);
    ui->verticalLayout_list->addStretch();
}

WigAskFriendItem *WigAskFriendInfo::addRow(bool closable)
{
    auto *row = new WigAskFriendItem(ui->scrollAreaWidgetContents, m_emailMode);
    row->setClosable(closable);
    connect(row, &WigAskFriendItem::signalDelete, this, &WigAskFriendInfo::slotDeleteAskFriendItem);
    // Rows go before the trailing stretch.
    ui->verticalLayout_list->insertWidget(m_rows.size(), row);
    // Appended after the insertion, which needs the old size: with two rows the new one goes in at
    // index 2 and pushes the stretch to 3.
    m_rows.append(row);
    return row;
}

QStringList WigAskFriendInfo::entries() const
{
    QStringList texts;
    for (const WigAskFriendItem *row : m_rows) {
        if (!row->text().isEmpty())
            texts << row->text();
    }
    return texts;
}

void WigAskFriendInfo::on_pushButton_askFriendAdd_clicked()
{
    addRow(true);
}

void WigAskFriendInfo::slotDeleteAskFriendItem()
{
    auto *row = qobject_cast<WigAskFriendItem *>(sender());
    if (!row || !m_rows.removeOne(row))
        return;
    ui->verticalLayout_list->removeWidget(row);
    row->setParent(nullptr);
    // The row is the signal's sender and still inside its click handler, so it must outlive this
    // call; deleteLater waits for the event loop.
    row->deleteLater();
}

void WigAskFriendInfo::on_pushButton_ok_clicked()
{
    emit signalPushButtonOk();
}
