#pragma once

#include <initializer_list>

class QComboBox;

// Qt's own drop-down rows ignore the style sheet's row rules: they stay
// cramped, their text 3 px from the frame and the chosen row in Qt's blue.
// A plain list view as the drop-down's list draws its rows as the sheet says
// (QComboBox QAbstractItemView::item). The box's own rule should also keep
// the list under the box (combobox-popup: 0), as Qt's menu-like list is laid
// over it.
void drawRowsBySheet(std::initializer_list<QComboBox *> combos);
