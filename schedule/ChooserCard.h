#pragma once

class QWidget;

// The white rounded card of the schedule's day and month choosers, drawn on
// their see-through window with a strip left free above and below.
void paintChooserCard(QWidget *chooser);
