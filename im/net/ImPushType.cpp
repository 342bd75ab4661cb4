/*
 * Converts push type numbers to text and checks such texts by parsing them and comparing with what
 * code() gives back.
 */
#include "im/net/ImPushType.h"

namespace ImPushType {

QString code(int number)
{
    return number >= First && number <= Last ? QString::number(number) : QString();
}

bool isDefined(const QString &pushType)
{
    bool ok = false;
    const int number = pushType.toInt(&ok);
    // "051" parses as 51, but code() gives "51", so it is refused.
    return ok && code(number) == pushType;
}

bool isOrderChange(const QString &pushType)
{
    bool ok = false;
    const int number = pushType.toInt(&ok);
    return ok && number >= 56 && number <= 61 && code(number) == pushType;
}

} // namespace ImPushType
