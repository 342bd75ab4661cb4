/*
 * Supplies the letters of a letter bar and finds a letter's first row: a binary search hits some
 * row of the block, then a walk upwards reaches its start.
 */
#include "contacts/LetterIndex.h"

namespace LetterIndex {

QStringList letters()
{
    QStringList list;
    for (char c = 'A'; c <= 'Z'; ++c)
        list << QString(QLatin1Char(c));
    list << OtherLetter;
    return list;
}

int firstRow(int rowCount, const std::function<QString(int)> &letterAt, const QString &letter)
{
    int row = -1;
    if (letter == OtherLetter) {
        row = rowCount - 1;
    } else {
        int low = 0;
        int high = rowCount - 1;
        while (low <= high) {
            const int mid = (low + high) / 2;
            const QString found = letterAt(mid);
            // By character code "#" sorts before "A", but its rows stand last, so a "#" row also
            // sends the search to the rows above it.
            if (letter < found || found == OtherLetter) {
                high = mid - 1;
            } else if (found < letter) {
                low = mid + 1;
            } else {
                row = mid;
                break;
            }
        }
    }
    // Walk up to the first row of the block.
    while (row > 0) {
        if (letterAt(row) == letter && letterAt(row - 1) != letter)
            return row;
        --row;
    }
    return row;
}

} // namespace LetterIndex
