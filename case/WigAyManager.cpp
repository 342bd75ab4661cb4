/*
 * Keeps a column of cause rows whose layout is also the only list of them: rowCount and row read
 * m_layout directly. The first row's label adds a row at the end, and a further row's label
 * removes that row. Setting the case type empties the rows, so a caller that fills the form sets
 * the type before the names.
 */
#include "case/WigAyManager.h"

#include "case/WigAnYouEdit.h"
#include "common/UiUtils.h"

#include <QVBoxLayout>

WigAyManager::WigAyManager(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout_ay"));
    m_layout->setContentsMargins(0, 0, 0, 0);
}

WigAyManager::~WigAyManager() = default;

void WigAyManager::clearAy()
{
    clearLayout(m_layout);
    // This first row waits for the next case type.
    addFirstRow()->setCauseNatureId(QString());
}

void WigAyManager::setCauseNatureId(const QString &causeNatureId)
{
    m_causeNatureId = causeNatureId;
    for (int i = 0; i < rowCount(); ++i)
        row(i)->setCauseNatureId(causeNatureId);
}

// The form is never left without a row: an empty list still gives one empty first row.
void WigAyManager::setAyList(const QStringList &names)
{
    clearLayout(m_layout);
    if (names.isEmpty()) {
        addFirstRow();
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        WigAnYouEdit *edit = i == 0 ? addFirstRow() : addFurtherRow();
        // The text goes in after the row is made, because addFirstRow and addFurtherRow set the
        // case type, which clears the edit.
        edit->setText(names.at(i));
    }
}

QStringList WigAyManager::getAyList() const
{
    QStringList names;
    for (int i = 0; i < rowCount(); ++i) {
        // Empty rows are skipped, so the texts "a", "", "b" give a list of two.
        const QString text = row(i)->text();
        if (!text.isEmpty())
            names << text;
    }
    return names;
}

int WigAyManager::rowCount() const
{
    return m_layout->count();
}

WigAnYouEdit *WigAyManager::row(int index) const
{
    QLayoutItem *item = m_layout->itemAt(index);
    return item ? qobject_cast<WigAnYouEdit *>(item->widget()) : nullptr;
}

void WigAyManager::slotAddAyWidget()
{
    addFurtherRow();
}

void WigAyManager::slotDeleteAy()
{
    auto *edit = qobject_cast<WigAnYouEdit *>(sender());
    const int index = edit ? m_layout->indexOf(edit) : -1;
    if (index < 0)
        return;
    // takeAt hands over the layout item but not its widget, so the item is deleted here and the
    // row separately.
    delete m_layout->takeAt(index);
    edit->hide();
    // The signal is emitted from the row's own event filter, which is still running. Deleting the
    // row at once would destroy it under that call.
    edit->deleteLater();
}

WigAnYouEdit *WigAyManager::addFirstRow()
{
    auto *edit = new WigAnYouEdit(this);
    edit->setCauseNatureId(m_causeNatureId);
    edit->setFirst(true);
    connect(edit, &WigAnYouEdit::signalAddAy, this, &WigAyManager::slotAddAyWidget);
    m_layout->addWidget(edit);
    return edit;
}

WigAnYouEdit *WigAyManager::addFurtherRow()
{
    auto *edit = new WigAnYouEdit(this);
    edit->setCauseNatureId(m_causeNatureId);
    connect(edit, &WigAnYouEdit::signalDeleteAy, this, &WigAyManager::slotDeleteAy);
    m_layout->addWidget(edit);
    return edit;
}
