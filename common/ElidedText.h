#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class QLabel;
class QPushButton;
class QWidget;

// Texts from the service (names, titles) may be of any length; where a form
// has no room for one, it ends in an ellipsis. Names shown this way are read
// back from where they came, never from the widget.

// The text elided at the right end to the room a push button has for it
// inside its border and padding at its widest: the width its rules allow,
// and at most mostWidth pixels. The button is polished first: a button is
// often filled before it is shown.
QString elideButtonText(QPushButton *button, const QString &text, int mostWidth);

// Shows each label's text whole, lets holder lay the labels out (each of
// them free to shrink below its text) and elides each text at the right end
// to the width its label got; an elided label has the whole text as its
// tip, the others none. Call it again when holder is resized.
void elideToLaidOutWidths(QWidget *holder, const QVector<QPair<QLabel *, QString>> &texts);

// Elides each text at the right end to its label's present width (a label
// that ignores its text's width, laid out by its form), with the whole text
// as the tip of a label that shows it shortened. Call it again when the
// labels are resized.
void elideToOwnWidths(const QVector<QPair<QLabel *, QString>> &texts);

// Gives the label the whole text as its tip where it shows the text
// shortened, and no tip where it shows it whole.
void tipWhenElided(QLabel *label, const QString &text);
