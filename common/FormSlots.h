#pragma once

class QWidget;

// Connects the window's "on_<object>_<signal>" slots to its own objects by
// name, as QMetaObject::connectSlotsByName does, but leaves out everything
// inside another window: a child dialog's "pushButton_ok" must not also
// press this window's OK.
void connectFormSlotsByName(QWidget *window);
