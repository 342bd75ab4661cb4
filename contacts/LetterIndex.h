#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The index letters of the address book and the people pickers: "A" to "Z"
// and "#" for names that start with neither. Lists that offer a letter bar
// keep their rows sorted by letter with the "#" rows last; firstRow finds
// where a letter's rows begin.
namespace LetterIndex {

const QString OtherLetter = QStringLiteral("#");

// "A" to "Z", then "#": the buttons of a letter bar, top to bottom.
QStringList letters();

// The first of rowCount sorted rows whose letter (letterAt(row)) is letter,
// found by halving the range; -1 when no row has it. "#" gives the first row
// of the trailing "#" block, or 0 when no row has "#" (so the bar's last
// button always shows the list's end or start).
int firstRow(int rowCount, const std::function<QString(int)> &letterAt, const QString &letter);

} // namespace LetterIndex
