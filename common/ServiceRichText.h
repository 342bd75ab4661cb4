#pragma once

#include <QString>

class QFont;

// Rich text the service writes for the program to show formatted (a
// service's explanation) as a label may take it: the text keeps its
// formatting, but nothing in it that names a resource outside itself.
// A label's document reads every picture, background or style sheet the
// text names from the file its address points at on this machine (it
// fetches nothing from the network): an address such as /dev/zero would
// read without end on the GUI thread. Links stay as text; the label that
// shows the result takes no clicks on them. Text the markup gives no font
// of its own keeps font, the font of the label that shows it.
QString serviceRichText(const QString &html, const QFont &font);
