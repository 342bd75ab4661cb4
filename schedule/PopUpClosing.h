#pragma once

class QDialog;
class QEvent;

// Closes a pop-up whose activation changed while another window became
// active: a click elsewhere dismisses it.
void closeWhenDeactivated(QDialog *popUp, const QEvent *event);
