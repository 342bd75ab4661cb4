/*
 * Runs the load and delete cycle of a small table, leaving the requests to the subclass. A show
 * event calls requestLoad, whose answer is meant to come back through showEntries; a delete click
 * is turned into an identifier for requestDelete, and changed then starts a new load on success.
 * setUpTable must run before showEntries or idAt, since the model is null until then.
 */
#include "marketplace/LawyerHomePageList.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "marketplace/DeleteDelegate.h"
#include "marketplace/net/SelvardOption.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

LawyerHomePageList::LawyerHomePageList(QWidget *parent) : QWidget(parent), m_option(new SelvardOption(this))
{
    // The object filters its own events, so eventFilter sees its show events.
    installEventFilter(this);
}

LawyerHomePageList::~LawyerHomePageList() = default;

void LawyerHomePageList::setUpTable(QTableView *table)
{
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(scaledTableRowHeight());
    table->setMouseTracking(true);
    // Column 0 holds the text, column 1 the delete button; the table owns the model.
    m_model = new QStandardItemModel(0, 2, table);
    table->setModel(m_model);
    auto *remove = new DeleteDelegate(table);
    connect(remove, &DeleteDelegate::signalDelete, this, [this](int row) {
        // A null identifier means the row has no item, so a signal for such a row is ignored.
        const QString id = idAt(row);
        if (!id.isNull())
            requestDelete(id);
    });
    table->setItemDelegateForColumn(1, remove);
}

bool LawyerHomePageList::eventFilter(QObject *watched, QEvent *event)
{
    // Loading does not consume the event; it goes on to normal handling.
    if (watched == this && event->type() == QEvent::Show)
        requestLoad();
    return QWidget::eventFilter(watched, event);
}

void LawyerHomePageList::showEntries(bool result, const QVector<Entry> &entries)
{
    // A failed load leaves the earlier rows in place.
    if (!result)
        return;
    // clear also drops the columns, so both counts are set again.
    m_model->clear();
    m_model->setColumnCount(2);
    m_model->setRowCount(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        auto *item = new QStandardItem(entries.at(i).text);
        item->setData(entries.at(i).id, Qt::WhatsThisRole);
        // The model takes ownership of the item and deletes it on the next clear.
        m_model->setItem(i, 0, item);
    }
}

QString LawyerHomePageList::idAt(int row) const
{
    const QStandardItem *item = m_model->item(row, 0);
    return item ? item->data(Qt::WhatsThisRole).toString() : QString();
}

void LawyerHomePageList::changed(bool result, const QString &failureText)
{
    if (result)
        requestLoad();
    else
        Global::showErrorTip(failureText);
}
