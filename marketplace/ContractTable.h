#pragma once

class QTableView;

// The look of the marketplace's order and package tables: no row numbers, a
// stretched left-aligned header, whole rows chosen, no grid, no editing.
// Run after the form's slots are connected: the table is renamed for the
// style sheet.
void setUpContractTable(QTableView *table);
