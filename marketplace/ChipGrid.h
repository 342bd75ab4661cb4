#pragma once

class QGridLayout;
class QWidget;

// Tag chips laid out row by row in a grid. A removed chip leaves its cell
// empty and the others keep theirs, so a new chip goes after the last cell
// in use.
namespace ChipGrid {

// The number (row * perRow + column) of the cell after the last one in use.
int nextFreeCell(const QGridLayout *grid, int perRow);
// Takes the chip out of the grid and deletes it later.
void removeChip(QGridLayout *grid, QWidget *chip);

} // namespace ChipGrid
