/*
 * Finds the cell for a new chip from the chips' grid positions and takes chips out again.
 */
#include "marketplace/ChipGrid.h"

#include <QGridLayout>
#include <QWidget>

int ChipGrid::nextFreeCell(const QGridLayout *grid, int perRow)
{
    int next = 0;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // With perRow 4, a chip at row 1, column 2 gives 1 * 4 + 2 + 1 = 7; an empty grid gives 0.
        next = qMax(next, row * perRow + column + 1);
    }
    return next;
}

void ChipGrid::removeChip(QGridLayout *grid, QWidget *chip)
{
    const int index = grid->indexOf(chip);
    // Deletes only the layout item; the widget itself goes below.
    if (index >= 0)
        delete grid->takeAt(index);
    chip->hide();
    chip->deleteLater();
}
