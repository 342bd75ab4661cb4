#pragma once

class QFrame;

// Lights a week row's frame while the pointer is over either half of the row.
void setWeekRowHover(QFrame *frame, bool hover);
