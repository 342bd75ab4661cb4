/*
 * Keeps the stretch last in a card column: openForCards() takes it out, the caller adds cards, and
 * showEmptyState() puts it back.
 */
#include "marketplace/CardColumn.h"

#include "common/UiUtils.h"

namespace CardColumn {

void openForCards(QVBoxLayout *column)
{
    if (column->count() > 0 && column->itemAt(column->count() - 1)->spacerItem())
        delete column->takeAt(column->count() - 1);
}

void showEmptyState(QVBoxLayout *column, QWidget *content, bool empty)
{
    if (empty)
        clearLayout(column);
    else if (!column->itemAt(column->count() - 1)->spacerItem())
        column->addStretch(1);
    content->setProperty("empty", empty);
    // Setting a property does not by itself re-evaluate the style sheet rules that depend on it.
    repolishWidget(content);
}

} // namespace CardColumn
