/*
 * Stacks the detail rows of one contact type in a vertical layout and keeps the widget exactly as
 * tall as its rows. setType has to run first: it makes the row that addDetailItem fills and
 * measures the row height that sizes the group. The layout is the only record of the rows, so
 * reading, adding and removing all go through it.
 */
#include "contacts/WigContactItemMananger.h"

#include "contacts/WigContactInfoItem.h"

#include <QVBoxLayout>

WigContactItemMananger::WigContactItemMananger(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WigContactItemMananger"));
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(10);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

WigContactItemMananger::~WigContactItemMananger() = default;

void WigContactItemMananger::setType(const QString &type, const QStringList &labels)
{
    m_type = type;
    m_labels = labels;
    auto *first = new WigContactInfoItem(true, this);
    connect(first, &WigContactInfoItem::signalAddContactItem, this,
            &WigContactItemMananger::slotAddContactItem);
    first->setLabels(type, labels);
    m_layout->addWidget(first);
    m_rowHeight = first->height();
    updateHeight();
}

void WigContactItemMananger::addDetailItem(const ContactDetailItem &item)
{
    // Without setType there is no row at index 0, and the item would be dropped while m_filled
    // still turns true.
    if (!m_filled) {
        if (QLayoutItem *first = m_layout->itemAt(0)) {
            if (auto *row = qobject_cast<WigContactInfoItem *>(first->widget()))
                row->setDetailItem(item);
        }
    } else {
        appendRow()->setDetailItem(item);
    }
    m_filled = true;
}

QVector<ContactDetailItem> WigContactItemMananger::detailItems() const
{
    QVector<ContactDetailItem> items;
    for (int i = 0; i < m_layout->count(); ++i) {
        auto *row = qobject_cast<WigContactInfoItem *>(m_layout->itemAt(i)->widget());
        if (!row)
            continue;
        const ContactDetailItem item = row->detailItem();
        // A row whose label is empty is left out; an empty value is kept.
        if (!item.typeName.isEmpty())
            items << item;
    }
    return items;
}

void WigContactItemMananger::slotAddContactItem()
{
    appendRow();
}

void WigContactItemMananger::slotDeleteContactItem()
{
    auto *row = qobject_cast<WigContactInfoItem *>(sender());
    if (!row)
        return;
    m_layout->removeWidget(row);
    row->hide();
    // The row is still emitting the signal that led here, so its deletion waits for the event
    // loop.
    row->deleteLater();
    updateHeight();
}

WigContactInfoItem *WigContactItemMananger::appendRow()
{
    auto *row = new WigContactInfoItem(false, this);
    connect(row, &WigContactInfoItem::signalDeleteContactItem, this,
            &WigContactItemMananger::slotDeleteContactItem);
    row->setLabels(m_type, m_labels);
    m_layout->addWidget(row);
    updateHeight();
    return row;
}

// The spacing between the lines is not counted, as the lines' own margins
// leave room enough.
void WigContactItemMananger::updateHeight()
{
    // Three rows at a height of 32 give 96.
    setFixedHeight(m_layout->count() * m_rowHeight);
}
