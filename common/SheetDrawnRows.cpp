/*
 * Gives each combo box a list view of its own.
 */
#include "common/SheetDrawnRows.h"

#include <QComboBox>
#include <QListView>

void drawRowsBySheet(std::initializer_list<QComboBox *> combos)
{
    for (QComboBox *combo : combos)
        combo->setView(new QListView(combo));
}
