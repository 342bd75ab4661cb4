/*
 * Copies leading elements only when the array exceeds count; a zero or negative count yields none.
 */
#include "network/net/JsonHead.h"

namespace JsonRules {

QJsonArray head(const QJsonArray &array, int count)
{
    if (array.size() <= count)
        return array;
    QJsonArray first;
    for (int i = 0; i < count; ++i)
        first.append(array.at(i));
    return first;
}

} // namespace JsonRules
